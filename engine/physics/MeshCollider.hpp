#pragma once
// A collider made from a mesh. The mesh's positions, triangles and first uv set are copied when
// it is set, so later edits of the Mesh do not reach the collider (set it again after posing a
// skinned mesh). Without a mesh it takes the node's renderer mesh when it wakes.
//
// Non-convex (default): exact triangles, for ray casts that report triangle and texture
// coordinate; it collides with convex shapes but not with other non-convex meshes, so keep it
// static or kinematic. Convex: the convex hull of the vertices, for moving bodies (no uv on hits).
#include "engine/physics/Collider.hpp"

#include <cstddef>
#include <memory>

namespace atelier {
class Mesh;
namespace detail {
struct MeshData;
}

class MeshCollider : public Collider {
public:
    explicit MeshCollider(PhysicsWorld& world) : Collider(world) {}
    MeshCollider(PhysicsWorld& world, const Mesh& mesh, bool convex = false);
    ~MeshCollider() override;

    ColliderKind Kind() const override { return ColliderKind::Mesh; }
    void SetMesh(const Mesh& mesh);
    bool HasMesh() const { return m_data != nullptr; }
    std::size_t TriangleCount() const;
    bool IsConvex() const { return m_convex; }
    void SetConvex(bool convex);

    const std::shared_ptr<detail::MeshData>& Data() const { return m_data; }

protected:
    void FitToRenderer() override;

private:
    std::shared_ptr<detail::MeshData> m_data;
    bool m_convex = false;
};
} // namespace atelier
