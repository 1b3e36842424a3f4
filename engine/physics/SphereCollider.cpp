/*
 * Holds a sphere's radius and centre, taken from the caller or fitted to the node's mesh, and
 * calls ShapeChanged() after each update. An explicit radius, including one passed to the
 * constructor, turns the fitting off.
 */
#include "engine/physics/SphereCollider.hpp"

#include "engine/physics/PhysicsInternal.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {

SphereCollider::SphereCollider(PhysicsWorld& world, float radius, const Vec3& center) : Collider(world) {
    SetRadius(radius);
    SetCenter(center);
}

void SphereCollider::SetRadius(float radius) {
    // Zero is accepted; NaN, infinity and negative values throw before the old radius is touched.
    if (!std::isfinite(radius) || radius < 0)
        throw std::invalid_argument("physics: sphere collider radius must be finite and >= 0, got " +
                                    std::to_string(radius));
    m_radius = radius;
    m_radiusSet = true;
    ShapeChanged();
}

void SphereCollider::SetCenter(const Vec3& center) {
    if (!detail::IsFinite(center)) throw std::invalid_argument("physics: sphere collider centre must be finite");
    m_center = center;
    ShapeChanged();
}

void SphereCollider::FitToRenderer() {
    if (m_radiusSet) return;
    auto* r = GetNode().GetComponent<Renderer>();
    const Mesh* mesh = r ? r->DrawnMesh() : nullptr;
    // With no mesh to measure, the current radius and centre stay.
    if (!mesh || mesh->positions.empty()) return;
    Bounds b = mesh->ComputeBounds();
    Vec3 s = b.Size();
    // A mesh measuring 2 x 1 x 4 gets radius 2.
    m_radius = std::max({s.x, s.y, s.z}) * 0.5f;
    m_center = b.Center();
    ShapeChanged();
}
} // namespace atelier
