#pragma once
// What every room template is made of: two shared materials (the toon look of the characters over
// vertex colours, and an unlit glow for lamps and glass) and small helpers that hang a built mesh
// or an empty anchor under a node of the template.
#include "engine/core/Math.hpp"
#include "engine/render/Material.hpp"

#include <memory>
#include <string>

namespace atelier {
class Node;
class Scene;
class RoomMeshBuilder;

class RoomKit {
public:
    // The rooms' pastel palette: warm cream, blush, lilac, mint, honey wood and a few accents.
    struct Palette {
        static constexpr Color Cream{0.98f, 0.93f, 0.86f, 1};
        static constexpr Color Blush{0.97f, 0.76f, 0.78f, 1};
        static constexpr Color Rose{0.92f, 0.55f, 0.63f, 1};
        static constexpr Color Lilac{0.78f, 0.71f, 0.92f, 1};
        static constexpr Color Mint{0.70f, 0.89f, 0.80f, 1};
        static constexpr Color Sky{0.72f, 0.85f, 0.96f, 1};
        static constexpr Color Honey{0.89f, 0.72f, 0.52f, 1};
        static constexpr Color Walnut{0.66f, 0.47f, 0.36f, 1};
        static constexpr Color Gold{0.96f, 0.80f, 0.45f, 1};
        static constexpr Color White{0.99f, 0.98f, 0.96f, 1};
        static constexpr Color Plum{0.55f, 0.40f, 0.58f, 1};
        static constexpr Color Leaf{0.52f, 0.74f, 0.54f, 1};
    };

    // Shared by every room piece; vertex colours give each piece its colour.
    static std::shared_ptr<Material> ToonMaterial();
    // Lamps, glass and lit signs: the vertex colour as it is, no shading.
    static std::shared_ptr<Material> GlowMaterial();

    // A child node drawing what the builder holds (the builder is emptied).
    static Node& AddMesh(Scene& scene, Node& parent, std::string name, RoomMeshBuilder& builder,
                         const Vec3& localPosition = Vec3(0), bool glow = false);
    // An empty anchor for a step to hang its objects on.
    static Node& AddPoint(Scene& scene, Node& parent, std::string name, const Vec3& localPosition,
                          const Vec3& localEulerDegrees = Vec3(0));
    // The template's root under parent (or at the scene root), at the local origin.
    static Node& AddRoot(Scene& scene, Node* parent, std::string name);
};
} // namespace atelier
