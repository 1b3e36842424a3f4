#pragma once
// Where a screen point lands on a paintable surface. The painting kit does not cast rays itself: the
// game wires a provider that turns a screen point into a world ray (the camera) and finds the
// renderer, triangle and uv under it (the physics' ray cast, or MeshRaycast on the drawn mesh).
#include "engine/core/Math.hpp"

#include <cstdint>
#include <functional>
#include <optional>

namespace atelier {
class Node;

struct SurfaceHit {
    Node* node = nullptr;       // node of the hit renderer; its Paintable receives the paint
    std::uint32_t triangle = 0; // triangle index in that renderer's drawn mesh
    Vec3 barycentric{1, 0, 0};  // weights of the triangle's three corners
    Vec2 uv{0};                 // first texture coordinate set at the hit
    Vec3 point{0};              // world position
    float distance = 0;         // along the ray
};

// Screen point in pixels (origin top left, y down) and the layers to test; no hit = nullopt.
using SurfaceHitFn = std::function<std::optional<SurfaceHit>(Vec2 screenPoint, std::uint32_t layerMask)>;
// The finger's screen point this frame, or nullopt when no finger is down.
using PointerFn = std::function<std::optional<Vec2>()>;
} // namespace atelier
