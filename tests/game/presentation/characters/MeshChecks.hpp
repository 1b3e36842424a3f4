/*
 * The helpers take a mesh and a label that goes into the failure message. Array sizes are asserted
 * before the loops index them, and a failed ASSERT leaves just the helper, so the calling test
 * carries on with its next check. UvOverlapSamples asserts nothing and returns a count for the
 * caller to judge.
 */
#pragma once
// Checks shared by the character mesh tests: normals, texture coordinates, triangles that overlap
// in texture space (sampled on a grid), and bone weights.
#include "engine/render/Mesh.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace atelier::testkit {
inline void ExpectUnitNormalsAndUvs(const Mesh& m, const std::string& what) {
    ASSERT_FALSE(m.positions.empty()) << what;
    ASSERT_EQ(m.normals.size(), m.positions.size()) << what;
    ASSERT_EQ(m.uv.size(), m.positions.size()) << what;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        ASSERT_NEAR(glm::length(m.normals[i]), 1.0f, 1e-3f) << what << " vertex " << i;
        ASSERT_TRUE(m.uv[i].x >= 0 && m.uv[i].x <= 1 && m.uv[i].y >= 0 && m.uv[i].y <= 1)
            << what << " vertex " << i << " uv " << m.uv[i].x << "," << m.uv[i].y;
    }
    for (auto idx : m.indices) ASSERT_LT(idx, m.positions.size()) << what;
}

// Sample points of a grid strictly inside more than one triangle: texels two triangles share.
inline int UvOverlapSamples(const Mesh& m, int grid = 384) {
    std::vector<std::uint8_t> hits(static_cast<std::size_t>(grid * grid), 0);
    int overlaps = 0;
    for (std::size_t t = 0; t + 2 < m.indices.size(); t += 3) {
        const Vec2 a = m.uv[m.indices[t]], b = m.uv[m.indices[t + 1]], c = m.uv[m.indices[t + 2]];
        // Twice the signed area. Dividing by it below cancels the sign, so triangles mirrored in
        // texture space are counted too.
        const float area = (b.x - a.x) * (c.y - a.y) - (c.x - a.x) * (b.y - a.y);
        // A triangle with no area covers no texels and would cause a division by zero below.
        if (std::abs(area) < 1e-12f) continue;
        // Limits the samples to the triangle's bounding box, clamped to the grid. With grid 384, x
        // from 0.25 to 0.5 gives columns 96 to 192.
        const int x0 = std::max(0, static_cast<int>(std::floor(std::min({a.x, b.x, c.x}) * grid)));
        const int x1 = std::min(grid - 1, static_cast<int>(std::ceil(std::max({a.x, b.x, c.x}) * grid)));
        const int y0 = std::max(0, static_cast<int>(std::floor(std::min({a.y, b.y, c.y}) * grid)));
        const int y1 = std::min(grid - 1, static_cast<int>(std::ceil(std::max({a.y, b.y, c.y}) * grid)));
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x <= x1; ++x) {
                const Vec2 p((x + 0.5f) / grid, (y + 0.5f) / grid);
                const float w0 = ((b.x - p.x) * (c.y - p.y) - (c.x - p.x) * (b.y - p.y)) / area;
                const float w1 = ((c.x - p.x) * (a.y - p.y) - (a.x - p.x) * (c.y - p.y)) / area;
                const float w2 = 1 - w0 - w1;
                // Keeps samples on an edge out of the count, so neighbours that share an edge
                // don't register as overlapping.
                const float eps = 1e-4f;
                if (w0 > eps && w1 > eps && w2 > eps) {
                    auto& h = hits[static_cast<std::size_t>(y * grid + x)];
                    // The first triangle to cover a sample adds nothing and each later one adds 1,
                    // so a sample inside three triangles counts 2.
                    if (h++) ++overlaps;
                }
            }
    }
    return overlaps;
}

inline void ExpectWeightsSumToOne(const Mesh& m, std::size_t boneCount, const std::string& what) {
    ASSERT_EQ(m.boneWeights.size(), m.positions.size()) << what;
    ASSERT_EQ(m.boneIndices.size(), m.positions.size()) << what;
    for (std::size_t i = 0; i < m.positions.size(); ++i) {
        const Vec4 w = m.boneWeights[i];
        ASSERT_NEAR(w.x + w.y + w.z + w.w, 1.0f, 1e-4f) << what << " vertex " << i;
        for (int k = 0; k < 4; ++k) {
            ASSERT_GE(w[k], 0.0f) << what << " vertex " << i;
            // Slots with zero weight have no influence, so their bone index may hold anything.
            if (w[k] > 0) {
                ASSERT_LT(m.boneIndices[i][static_cast<std::size_t>(k)], boneCount) << what << " vertex " << i;
            }
        }
    }
}
} // namespace atelier::testkit
