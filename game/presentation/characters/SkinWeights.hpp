#pragma once
// Bone weights by distance to bone segments: each vertex takes the four nearest segments of the
// bones allowed for its region, weighted by inverse distance to the fourth power, so a limb moves
// stiffly with its bone and blends only near the joint. Weights sum to 1.
#include "engine/anim/Skeleton.hpp"
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"
#include <string>
#include <vector>

namespace atelier {
class SkinWeights {
public:
    explicit SkinWeights(std::vector<BoneDefinition> bones);
    // Weights the vertices [first, last) to the named bones (each a segment from the bone to its
    // child further down the chain, or a short stub at a chain's end).
    void Assign(Mesh& mesh, std::size_t first, std::size_t last, const std::vector<std::string>& boneNames) const;
    const std::vector<BoneDefinition>& Bones() const { return m_bones; }

private:
    struct Segment {
        int bone = 0;
        Vec3 a{0}, b{0};
    };
    Segment SegmentOf(const std::string& name) const;
    std::vector<BoneDefinition> m_bones;
};
} // namespace atelier
