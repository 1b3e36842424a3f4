#pragma once
// What a ray cast reports. For a (non-convex) mesh collider the triangle and the interpolated
// first texture coordinate are filled in, so a painter can find the texel under the finger.
#include "engine/core/Math.hpp"

namespace atelier {
class Node;
class Collider;
class Rigidbody;

struct RaycastHit {
    Node* node = nullptr;          // the collider's node
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr; // the body the collider moves with, or null
    Vec3 point{0};
    Vec3 normal{0, 1, 0};          // surface normal, facing the ray's origin
    float distance = 0;
    int triangleIndex = -1;         // index into Mesh::indices / 3; -1 unless a mesh collider was hit
    Vec3 barycentric{0};            // weights of the triangle's three corners
    Vec2 textureCoord{0};           // uv at the hit (mesh colliders whose mesh has uv), else 0
};
} // namespace atelier
