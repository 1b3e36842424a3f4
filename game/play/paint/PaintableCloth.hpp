#pragma once
// Readies one garment piece for the painting steps: a collider on the step's layer so the finger's
// ray finds it, materials of its own, a seam-fixed copy of its skinned mesh (strokes reach the uv
// borders without leaving a dark rim) and the painting kit's components on its main texture.
#include <cstdint>
#include <memory>

namespace atelier {
class Node;
class PaintableTexture;
class PhysicsWorld;
class Renderer;
class Texture;

struct PaintableCloth {
    static constexpr float SeamThreshold = 1e-6f;
    static constexpr float SeamBorder = 0.005f;

    // Moves `piece` to `layer` and returns its activated paintable texture ("_MainTex"). Fails with
    // std::logic_error naming the piece when it has no skinned renderer with a mesh and a texture.
    static PaintableTexture& Prepare(Node& piece, int layer, PhysicsWorld& physics);

    // Moves the material's "_Color" tint into a copy of its main texture and sets the tint to white,
    // so paint and prints show in their own colours instead of multiplied by the garment's. Before
    // Prepare; returns the new texture. The renderer's property block tint goes white too.
    static std::shared_ptr<Texture> BakeTint(Renderer& renderer);
};
} // namespace atelier
