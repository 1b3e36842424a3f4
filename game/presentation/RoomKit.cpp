/*
 * Builds the pieces of a room template: nodes carrying a finished mesh and one of two shared
 * materials, or bare nodes that only mark a place. A template starts from a root and hangs meshes
 * and points below it. AddMesh drains the builder it is given, so one builder can serve several
 * pieces in turn.
 */
#include "game/presentation/RoomKit.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/RoomMeshBuilder.hpp"

#include <utility>

namespace atelier {
std::shared_ptr<Material> RoomKit::ToonMaterial() {
    // Made on the first call and then kept; callers share the one object, so a colour changed
    // through the returned pointer changes every piece using it.
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Mat_Room");
        // The characters' ramp, so the rooms and the people on them read as one picture; the room
        // shadow is a touch cooler so the customer stays the warmest thing on screen.
        CharacterMaterials::ApplyToonLook(*m, {1, 1, 1, 1}, {0.80f, 0.70f, 0.82f, 1});
        m->SetColor("_RimColor", {1.0f, 0.95f, 0.9f, 0.06f});
        return m;
    }();
    return material;
}

std::shared_ptr<Material> RoomKit::GlowMaterial() {
    static const std::shared_ptr<Material> material = [] {
        auto m = std::make_shared<Material>("Mat_RoomGlow", "Unlit");
        m->SetColor("_Color", {1, 1, 1, 1});
        return m;
    }();
    return material;
}

Node& RoomKit::AddMesh(Scene& scene, Node& parent, std::string name, RoomMeshBuilder& builder,
                       const Vec3& localPosition, bool glow) {
    // The name is copied, not moved, because the mesh name below still needs it.
    Node& node = scene.CreateNode(name, &parent);
    node.SetLocalPosition(localPosition);
    auto& renderer = node.AddComponent<MeshRenderer>();
    // Take also resets the builder's transform, so set it again before filling the next mesh.
    renderer.SetMesh(builder.Take("Mesh_" + name));
    renderer.SetMaterial(glow ? GlowMaterial() : ToonMaterial());
    if (glow) renderer.SetCastShadows(false);
    return node;
}

Node& RoomKit::AddPoint(Scene& scene, Node& parent, std::string name, const Vec3& localPosition,
                        const Vec3& localEulerDegrees) {
    Node& node = scene.CreateNode(std::move(name), &parent);
    node.SetLocalPosition(localPosition);
    node.SetLocalEulerDegrees(localEulerDegrees);
    return node;
}

Node& RoomKit::AddRoot(Scene& scene, Node* parent, std::string name) {
    Node& root = scene.CreateNode(std::move(name), parent);
    root.SetLocalPosition(Vec3(0));
    return root;
}
} // namespace atelier
