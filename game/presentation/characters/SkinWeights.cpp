/*
 * Computes skin weights from the distance between each vertex and the rest-pose segments of the
 * bones allowed for its region. Assign resolves the bone names through SegmentOf, then ranks,
 * trims and normalises the weights per vertex. It can be called once per region on the same mesh.
 */
#include "game/presentation/characters/SkinWeights.hpp"

#include "game/presentation/characters/BipedSkeleton.hpp"

#include <algorithm>
#include <array>
#include <stdexcept>

namespace atelier {
SkinWeights::SkinWeights(std::vector<BoneDefinition> bones) : m_bones(std::move(bones)) {}

SkinWeights::Segment SkinWeights::SegmentOf(const std::string& name) const {
    Segment s;
    s.bone = -1;
    for (std::size_t i = 0; i < m_bones.size(); ++i)
        if (m_bones[i].name == name) s.bone = static_cast<int>(i);
    if (s.bone < 0) throw std::invalid_argument("characters: cannot weight to unknown bone \"" + name + "\"");
    s.a = BipedSkeleton::RestPosition(m_bones, name);
    // The first child in the chain gives the segment's far end.
    for (const auto& b : m_bones)
        if (b.parent == name && glm::length(b.position) > 0.02f) {
            // Near-zero children were skipped, as they give no direction. Among several children
            // the first in the list wins, so the order of the definitions matters.
            s.b = s.a + b.position;
            return s;
        }
    // Chain ends: hands point along the arm, feet forwards, the head up.
    if (name.find("Hand") != std::string::npos) s.b = s.a + BipedSkeleton::ArmDirection(s.a.x > 0 ? 1.f : -1.f) * 0.12f;
    else if (name.find("Foot") != std::string::npos) s.b = s.a + Vec3(0, -0.04f, 0.13f);
    else s.b = s.a + Vec3(0, 0.18f, 0);
    return s;
}

void SkinWeights::Assign(Mesh& mesh, std::size_t first, std::size_t last, const std::vector<std::string>& boneNames) const {
    if (boneNames.empty()) throw std::invalid_argument("characters: skinning a region needs at least one bone");
    std::vector<Segment> segs;
    for (const auto& n : boneNames) segs.push_back(SegmentOf(n));
    // Growing the arrays keeps weights from earlier calls; new vertices follow bone 0 fully until
    // their region is assigned.
    mesh.boneIndices.resize(mesh.positions.size(), {0, 0, 0, 0});
    mesh.boneWeights.resize(mesh.positions.size(), Vec4(1, 0, 0, 0));
    for (std::size_t v = first; v < last; ++v) {
        const Vec3 p = mesh.positions[v];
        std::vector<std::pair<float, int>> w;
        for (const auto& s : segs) {
            const Vec3 ab = s.b - s.a;
            // Clamping keeps the nearest point on the segment, and the floor avoids dividing by
            // zero.
            const float t = std::clamp(glm::dot(p - s.a, ab) / std::max(glm::dot(ab, ab), 1e-8f), 0.0f, 1.0f);
            const float d = glm::length(p - (s.a + ab * t)) + 0.01f;
            const float d2 = d * d;
            // The added centimetre keeps this finite on the bone itself. Distances of 0.01 and
            // 0.03 become 0.02 and 0.04, a ratio of 16 to 1, or about 0.94 and 0.06.
            w.push_back({1.0f / (d2 * d2), s.bone});
        }
        std::sort(w.begin(), w.end(), [](auto& x, auto& y) { return x.first > y.first; });
        w.resize(std::min<std::size_t>(w.size(), 4));
        float sum = 0;
        for (auto& e : w) sum += e.first;
        std::array<std::uint8_t, 4> idx{0, 0, 0, 0};
        Vec4 wt(0);
        for (std::size_t k = 0; k < w.size(); ++k) {
            // Stored in one byte, so bone numbers must stay below 256.
            idx[k] = static_cast<std::uint8_t>(w[k].second);
            wt[static_cast<int>(k)] = w[k].first / sum;
        }
        // Tiny tails only cost precision; fold them into the strongest bone.
        for (int k = 1; k < 4; ++k)
            if (wt[k] < 0.01f) {
                // Moving the tail rather than dropping it keeps the sum at 1.
                wt[0] += wt[k];
                wt[k] = 0;
            }
        mesh.boneIndices[v] = idx;
        mesh.boneWeights[v] = wt;
    }
}
} // namespace atelier
