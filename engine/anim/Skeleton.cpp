/*
 * Collects scene nodes into an ordered bone list, by name, by walking a hierarchy or by creating
 * the nodes. Each route ends in Add, which records the node, a token for its lifetime and its
 * local transform as the rest pose. The skeleton does not own its nodes, so access goes through
 * the token and a destroyed bone reads as null. Indices never shift when a bone disappears, which
 * keeps them in step with a mesh's bone indices.
 */
#include "engine/anim/Skeleton.hpp"

#include "engine/anim/AnimationBindings.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
// Both vectors grow together, so one index serves both. The name is a copy: renaming the node
// later does not change what BoneIndex finds, and the rest pose is whatever the node holds at this
// moment.
void Skeleton::Add(Node& node) {
    m_bones.push_back(BoneRef{&node, node.LifeToken(), node.LocalPosition(), node.LocalRotation(), node.LocalScale()});
    m_names.push_back(node.Name());
}

Skeleton Skeleton::Find(Node& root, const std::vector<std::string>& boneNames) {
    Skeleton s;
    s.m_root = &root;
    s.m_rootLife = root.LifeToken();
    for (auto& name : boneNames) {
        Node* bone = AnimationBindings::FindPath(root, name);
        if (!bone) throw std::invalid_argument(fmt::format("anim: skeleton under '{}' has no bone '{}'", root.Name(), name));
        s.Add(*bone);
    }
    return s;
}

Skeleton Skeleton::FromHierarchy(Node& root) {
    Skeleton s;
    s.m_root = &root;
    s.m_rootLife = root.LifeToken();
    std::vector<Node*> stack;
    // Children are pushed in reverse so that the first child is popped first. For children A and
    // B, where A has a child C, the order is A, C, B.
    for (auto it = root.Children().rbegin(); it != root.Children().rend(); ++it) stack.push_back(it->get());
    while (!stack.empty()) {
        Node* n = stack.back();
        stack.pop_back();
        s.Add(*n);
        for (auto it = n->Children().rbegin(); it != n->Children().rend(); ++it) stack.push_back(it->get());
    }
    return s;
}

Skeleton Skeleton::Create(Node& root, const std::vector<BoneDefinition>& bones) {
    Skeleton s;
    s.m_root = &root;
    s.m_rootLife = root.LifeToken();
    for (auto& def : bones) {
        if (def.name.empty()) throw std::invalid_argument(fmt::format("anim: skeleton under '{}': a bone without a name", root.Name()));
        if (s.BoneIndex(def.name) >= 0)
            throw std::invalid_argument(fmt::format("anim: skeleton under '{}': bone '{}' defined twice", root.Name(), def.name));
        Node* parent = &root;
        if (!def.parent.empty()) {
            // Only bones already added are searched, so a parent must come earlier in the list.
            // This also rules out cycles and a bone being its own parent.
            const int p = s.BoneIndex(def.parent);
            if (p < 0)
                throw std::invalid_argument(fmt::format("anim: skeleton under '{}': bone '{}' names parent '{}', not defined before it",
                                                        root.Name(), def.name, def.parent));
            parent = s.m_bones[static_cast<std::size_t>(p)].node;
        }
        Node& bone = root.GetScene().CreateNode(def.name, parent);
        bone.SetLocalPosition(def.position);
        bone.SetLocalRotation(def.rotation);
        bone.SetLocalScale(def.scale);
        // Add comes after the transform is set, because it captures the rest pose from the node.
        s.Add(bone);
    }
    return s;
}

Node* Skeleton::Bone(std::size_t index) const {
    if (index >= m_bones.size()) return nullptr;
    auto& b = m_bones[index];
    // The raw pointer may be handed out only while the token is alive; after that it dangles.
    return b.life.expired() ? nullptr : b.node;
}

int Skeleton::BoneIndex(std::string_view name) const {
    for (std::size_t i = 0; i < m_names.size(); ++i)
        if (m_names[i] == name) return static_cast<int>(i);
    return -1;
}

Node* Skeleton::FindBone(std::string_view name) const {
    const int i = BoneIndex(name);
    return i < 0 ? nullptr : Bone(static_cast<std::size_t>(i));
}

std::vector<Node*> Skeleton::Bones() const {
    std::vector<Node*> out;
    out.reserve(m_bones.size());
    // Missing bones stay in the list as null, since dropping them would shift the index of each
    // bone after them.
    for (std::size_t i = 0; i < m_bones.size(); ++i) out.push_back(Bone(i));
    return out;
}

Node* Skeleton::Root() const { return m_rootLife.expired() ? nullptr : m_root; }

std::vector<Mat4> Skeleton::ComputeBindPoses(const Node& meshNode) const {
    std::vector<Mat4> out;
    out.reserve(m_bones.size());
    const Mat4& mesh = meshNode.LocalToWorld();
    for (std::size_t i = 0; i < m_bones.size(); ++i) {
        Node* bone = Bone(i);
        if (!bone) throw std::invalid_argument(fmt::format("anim: skeleton bone '{}' is gone; no bind pose for it", m_names[i]));
        // The current pose becomes the bind pose: multiplied by the bone's unchanged world matrix,
        // this gives back the mesh's own world matrix, so the mesh appears undeformed.
        out.push_back(glm::inverse(bone->LocalToWorld()) * mesh);
    }
    return out;
}

// It is const because only the nodes change, not the skeleton. Destroyed bones are skipped, and
// nodes keep whatever parent they have now.
void Skeleton::ResetToRestPose() const {
    for (auto& b : m_bones) {
        if (b.life.expired()) continue;
        b.node->SetLocalPosition(b.position);
        b.node->SetLocalRotation(b.rotation);
        b.node->SetLocalScale(b.scale);
    }
}
} // namespace atelier
