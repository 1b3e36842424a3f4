#include "game/play/paint/PaintableCloth.hpp"

#include "engine/paint/MaterialCloner.hpp"
#include "engine/paint/Paintable.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/paint/SeamFixer.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Texture.hpp"

#include <algorithm>
#include <cmath>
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

namespace atelier {
std::shared_ptr<Texture> PaintableCloth::BakeTint(Renderer& renderer) {
    if (renderer.Materials().empty() || !renderer.Materials().front())
        throw std::logic_error("paint: garment piece " + renderer.GetNode().Name() + " has no material");
    auto& slot = renderer.Materials().front();
    // The piece's own copy: the shared material stays as it is for every other wearer.
    slot = std::make_shared<Material>(*slot);
    const Color tint = slot->GetColor("_Color");
    const std::shared_ptr<Texture> source = slot->GetTexture("_MainTex");
    auto out = source ? std::make_shared<Texture>(*source) : std::make_shared<Texture>("Tex_Cloth", 256, 256, TextureFormat::RGBA8);
    if (!source) std::fill(out->Pixels().begin(), out->Pixels().end(), std::uint8_t{255});
    const auto channels = static_cast<std::size_t>(out->Channels());
    const float k[3] = {std::clamp(tint.r, 0.0f, 1.0f), std::clamp(tint.g, 0.0f, 1.0f), std::clamp(tint.b, 0.0f, 1.0f)};
    auto& px = out->Pixels();
    for (std::size_t i = 0; i + channels <= px.size(); i += channels)
        for (std::size_t ch = 0; ch < 3; ++ch)
            px[i + ch] = static_cast<std::uint8_t>(std::lround(static_cast<float>(px[i + ch]) * k[ch]));
    out->SetName((source ? source->Name() : std::string("Tex_Cloth")) + "_Tinted");
    slot->SetTexture("_MainTex", out);
    slot->SetColor("_Color", Color(1, 1, 1, tint.a));
    if (renderer.PropertyBlock().Colors().count("_Color")) renderer.PropertyBlock().SetColor("_Color", Color(1, 1, 1, tint.a));
    return out;
}
} // namespace atelier
