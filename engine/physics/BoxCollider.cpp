/*
 * Keeps a box's size and centre in node space and reports changes to the Collider base through
 * ShapeChanged. Values are checked before they are stored, so a setter that throws leaves the old
 * shape in place. A size given by the caller blocks the later fit to the renderer's mesh.
 */
#include "engine/physics/BoxCollider.hpp"

#include "engine/physics/PhysicsInternal.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
void CheckBoxFinite(const Vec3& v, const char* what) {
    if (!detail::IsFinite(v))
        throw std::invalid_argument(std::string("physics: box collider ") + what + " must be finite");
}
} // namespace

BoxCollider::BoxCollider(PhysicsWorld& world, const Vec3& size, const Vec3& center) : Collider(world) {
    SetSize(size);
    SetCenter(center);
}

void BoxCollider::SetSize(const Vec3& size) {
    CheckBoxFinite(size, "size");
    if (size.x < 0 || size.y < 0 || size.z < 0)
        throw std::invalid_argument("physics: box collider size must not be negative, got (" + std::to_string(size.x) +
                                    ", " + std::to_string(size.y) + ", " + std::to_string(size.z) + ")");
    m_size = size;
    m_sizeSet = true;
    ShapeChanged();
}

void BoxCollider::SetCenter(const Vec3& center) {
    CheckBoxFinite(center, "centre");
    m_center = center;
    ShapeChanged();
}

void BoxCollider::FitToRenderer() {
    if (m_sizeSet) return;
    auto* r = GetNode().GetComponent<Renderer>();
    const Mesh* mesh = r ? r->DrawnMesh() : nullptr;
    // With no mesh to measure, the current size and centre stay. A fitted size does not set
    // m_sizeSet, so a later call can fit again.
    if (!mesh || mesh->positions.empty()) return;
    Bounds b = mesh->ComputeBounds();
    m_size = b.Size();
    m_center = b.Center();
    ShapeChanged();
}
} // namespace atelier
