#pragma once
// A mesh deformed by bones. Bones are scene nodes (the animation system moves them); each has a
// bind pose, the inverse of the bone's world matrix at binding time expressed against the mesh, so
// a vertex lands at sum(weight_i * boneWorld_i * bindPose_i * vertex) in world space. The node's
// own transform only matters through the bones. Up to four bones a vertex, MaxBones a mesh.
#include "engine/render/MeshRenderer.hpp"

#include <memory>
#include <vector>

namespace atelier {
class Node;

class SkinnedMeshRenderer : public Renderer {
public:
    static constexpr std::size_t MaxBones = 128;

    std::shared_ptr<Mesh> SharedMesh() const { return m_mesh; }
    void SetSharedMesh(std::shared_ptr<Mesh> mesh) { m_mesh = std::move(mesh); }
    const Mesh* DrawnMesh() const override { return m_mesh.get(); }

    // Bones in the order of the mesh's bone indices, with one bind pose each.
    void SetBones(std::vector<Node*> bones, std::vector<Mat4> bindPoses);
    // Binds to the bones' current poses: bindPose_i = inverse(boneWorld_i) * this node's world.
    void SetBonesBoundHere(std::vector<Node*> bones);
    std::vector<Node*> Bones() const;
    const std::vector<Mat4>& BindPoses() const { return m_bindPoses; }
    std::size_t BoneCount() const { return m_bones.size(); }
    Node* RootBone() const { return m_rootBone; }
    void SetRootBone(Node* bone) { m_rootBone = bone; }

    // boneWorld_i * bindPose_i per bone; a destroyed bone keeps the node's own world matrix.
    void ComputeSkinMatrices(std::vector<Mat4>& out) const;

private:
    struct Bone {
        Node* node = nullptr;
        std::weak_ptr<const void> life;
    };
    std::shared_ptr<Mesh> m_mesh;
    std::vector<Bone> m_bones;
    std::vector<Mat4> m_bindPoses;
    Node* m_rootBone = nullptr;
};
} // namespace atelier
