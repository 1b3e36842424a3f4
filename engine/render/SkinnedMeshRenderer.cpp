/*
 * Binds a mesh to bone nodes and produces the matrices that deform it. Bones are not owned: each
 * is stored with a life token, which Bones and ComputeSkinMatrices check before using the pointer.
 */
#include "engine/render/SkinnedMeshRenderer.hpp"

#include "engine/scene/Node.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
void SkinnedMeshRenderer::SetBones(std::vector<Node*> bones, std::vector<Mat4> bindPoses) {
    if (bones.size() != bindPoses.size())
        throw std::invalid_argument(
            fmt::format("render: {} bones but {} bind poses", bones.size(), bindPoses.size()));
    if (bones.size() > MaxBones)
        throw std::invalid_argument(
            fmt::format("render: {} bones, a skinned mesh takes at most {}", bones.size(), MaxBones));
    m_bones.clear();
    for (Node* b : bones) {
        if (!b) throw std::invalid_argument(fmt::format("render: bone {} is null", m_bones.size()));
        m_bones.push_back({b, b->LifeToken()});
    }
    m_bindPoses = std::move(bindPoses);
}

// Right after binding, boneWorld * inverse(boneWorld) * self is just self, so the mesh starts
// undeformed. A null bone gets a placeholder pose to keep the counts equal, and SetBones then
// throws.
void SkinnedMeshRenderer::SetBonesBoundHere(std::vector<Node*> bones) {
    std::vector<Mat4> poses;
    poses.reserve(bones.size());
    const Mat4 self = GetNode().LocalToWorld();
    for (Node* b : bones)
        poses.push_back(b ? glm::inverse(b->LocalToWorld()) * self : Mat4(1.0f));
    SetBones(std::move(bones), std::move(poses));
}

// A destroyed bone leaves a null entry, so the other bones keep their indices.
std::vector<Node*> SkinnedMeshRenderer::Bones() const {
    std::vector<Node*> out;
    out.reserve(m_bones.size());
    for (auto& b : m_bones)
        out.push_back(b.life.expired() ? nullptr : b.node);
    return out;
}

// The output is resized to the bone count, so a caller can reuse one vector between calls.
void SkinnedMeshRenderer::ComputeSkinMatrices(std::vector<Mat4>& out) const {
    out.resize(m_bones.size());
    const Mat4 self = GetNode().LocalToWorld();
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        out[i] = m_bones[i].life.expired() ? self : m_bones[i].node->LocalToWorld() * m_bindPoses[i];
}
} // namespace atelier
