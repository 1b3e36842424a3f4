#pragma once
// A skeleton: named bones, which are nodes under a character's root ("Bip001 Spine",
// "Bip001 R Hand"), in the order a skinned mesh's bone indices count them, with their rest pose.
// Found by name in an existing hierarchy, or created from definitions (procedural characters).
// A bone node destroyed since reads as null.
#include "engine/core/Math.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class Node;

struct BoneDefinition {
    std::string name;
    std::string parent; // a bone defined earlier, or "" for the skeleton's root node
    Vec3 position{0};   // local
    Quat rotation{1, 0, 0, 0};
    Vec3 scale{1};
};

class Skeleton {
public:
    Skeleton() = default;

    // The named bones, each searched for by name under root; a missing name throws naming it.
    static Skeleton Find(Node& root, const std::vector<std::string>& boneNames);
    // Every node under root (root excluded), depth first, parents before children.
    static Skeleton FromHierarchy(Node& root);
    // Creates the bone nodes under root, in definition order; names must be unique.
    static Skeleton Create(Node& root, const std::vector<BoneDefinition>& bones);

    std::size_t BoneCount() const { return m_bones.size(); }
    Node* Bone(std::size_t index) const;
    Node* FindBone(std::string_view name) const;
    int BoneIndex(std::string_view name) const;
    const std::string& BoneName(std::size_t index) const { return m_names.at(index); }
    // Null entries for bones that are gone.
    std::vector<Node*> Bones() const;
    Node* Root() const;

    // bindPose_i = inverse(boneWorld_i) * meshWorld, the inverse bind matrices a skinned mesh on
    // meshNode takes for the bones' current pose.
    std::vector<Mat4> ComputeBindPoses(const Node& meshNode) const;
    // The local transforms the bones had when the skeleton was made.
    void ResetToRestPose() const;

private:
    struct BoneRef {
        Node* node = nullptr;
        std::weak_ptr<const void> life;
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
        Vec3 scale{1};
    };
    void Add(Node& node);

    Node* m_root = nullptr;
    std::weak_ptr<const void> m_rootLife;
    std::vector<BoneRef> m_bones;
    std::vector<std::string> m_names;
};
} // namespace atelier
