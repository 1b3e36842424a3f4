/*
 * Gives a collider its geometry by copying a mesh's vertices, triangles and uvs into a shared data
 * block. Explicit meshes and the renderer's mesh both pass through the same checked setter, which
 * swaps in the new block and then reports the shape as changed. Switching convexity keeps the
 * block and only reports the change.
 */
#include "engine/physics/MeshCollider.hpp"

#include "engine/physics/PhysicsInternal.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"


#include <stdexcept>
#include <string>

namespace atelier {

MeshCollider::MeshCollider(PhysicsWorld& world, const Mesh& mesh, bool convex) : Collider(world), m_convex(convex) {
    SetMesh(mesh);
}

MeshCollider::~MeshCollider() = default;

// The checks run before m_data is touched, so a throw leaves the previous mesh in use.
void MeshCollider::SetMesh(const Mesh& mesh) {
    if (mesh.indices.size() % 3 != 0)
        throw std::invalid_argument("physics: mesh collider needs whole triangles, mesh '" + mesh.name + "' has " +
                                    std::to_string(mesh.indices.size()) + " indices");
    for (std::uint32_t i : mesh.indices)
        if (i >= mesh.positions.size())
            throw std::invalid_argument("physics: mesh '" + mesh.name + "' has index " + std::to_string(i) +
                                        " past its " + std::to_string(mesh.positions.size()) + " vertices");
    for (const Vec3& p : mesh.positions)
        if (!detail::IsFinite(p))
            throw std::invalid_argument("physics: mesh '" + mesh.name + "' has a vertex that is not finite");
    // A new block replaces the old one, because a collider record may still hold the old arrays
    // for its Bullet shape.
    auto data = std::make_shared<detail::MeshData>();
    data->positions = mesh.positions;
    data->indices.assign(mesh.indices.begin(), mesh.indices.end());
    data->uv = mesh.uv;
    m_data = std::move(data);
    ShapeChanged();
}

std::size_t MeshCollider::TriangleCount() const { return m_data ? m_data->TriangleCount() : 0; }

void MeshCollider::SetConvex(bool convex) {
    if (m_convex == convex) return;
    m_convex = convex;
    ShapeChanged();
}

void MeshCollider::FitToRenderer() {
    if (m_data) return;
    auto* r = GetNode().GetComponent<Renderer>();
    if (const Mesh* mesh = r ? r->DrawnMesh() : nullptr) SetMesh(*mesh);
}
} // namespace atelier
