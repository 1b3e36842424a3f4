#include "game/play/paint/PaintableCloth.hpp"

#include "engine/paint/MaterialCloner.hpp"
#include "engine/paint/Paintable.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/paint/SeamFixer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <stdexcept>

namespace atelier {
PaintableTexture& PaintableCloth::Prepare(Node& piece, int layer, PhysicsWorld& physics) {
    auto* renderer = piece.GetComponent<SkinnedMeshRenderer>();
    if (!renderer || !renderer->SharedMesh())
        throw std::logic_error("paint: garment piece " + piece.Name() + " has no skinned mesh to paint");
    piece.SetLayer(layer);
    if (!piece.GetComponent<BoxCollider>()) piece.AddComponent<BoxCollider>(physics);
    if (!piece.GetComponent<Paintable>()) piece.AddComponent<Paintable>();
    if (!piece.GetComponent<MaterialCloner>()) piece.AddComponent<MaterialCloner>();
    // The colour lives in "_MainTex"; an earlier step may have made another slot of the piece
    // paintable (ironing presses its normal map), which is left to it.
    PaintableTexture* texture = nullptr;
    const auto textures = piece.GetComponents<PaintableTexture>();
    for (PaintableTexture* t : textures)
        if (t->SlotName() == "_MainTex") texture = t;
    if (!texture) {
        texture = &piece.AddComponent<PaintableTexture>();
        // The seam-fixed copy is drawn (and masks the counters) from now on; its extra strips have
        // no area in 3D, so the silhouette is unchanged. A piece made paintable before has one.
        if (textures.empty())
            renderer->SetSharedMesh(SeamFixer::Generate(*renderer->SharedMesh(), 0, SeamThreshold, SeamBorder));
    }
    texture->Activate();
    return *texture;
}
} // namespace atelier
