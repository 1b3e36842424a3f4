#pragma once
// The mapping between texture coordinates and texels that every part of the painting kit shares, so
// the masks the counters rasterise, the islands the brushes respect and the stamps themselves agree
// texel for texel.
//
// Texture rows run top to bottom and v = 0 addresses the first (top) row, as the renderer samples
// textures (see Texture): paint lands on screen where the uv under the finger says. In continuous texel space a texel (x, y) covers [x, x+1) × [y, y+1) and its centre is
// (x + 0.5, y + 0.5). A texel belongs to a triangle when its centre lies inside it or on its edge, so
// two triangles sharing an edge leave no crack between them.
#include "engine/core/Math.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>

namespace atelier {
struct TexelSpace {
    int width = 0;
    int height = 0;

    Vec2 ToTexel(Vec2 uv) const {
        return {uv.x * static_cast<float>(width), uv.y * static_cast<float>(height)};
    }
    Vec2 ToUv(Vec2 texel) const {
        return {texel.x / static_cast<float>(width), texel.y / static_cast<float>(height)};
    }
    Vec2 CentreUv(int x, int y) const {
        return ToUv({static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f});
    }
    std::size_t Index(int x, int y) const {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + static_cast<std::size_t>(x);
    }
    std::size_t TexelCount() const {
        return static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
    }

    // Calls fn(x, y) for every texel whose centre lies inside the uv triangle (a, b, c), either winding.
    template <class Fn> void ForEachTexelInTriangle(Vec2 a, Vec2 b, Vec2 c, Fn&& fn) const {
        Vec2 p0 = ToTexel(a), p1 = ToTexel(b), p2 = ToTexel(c);
        float area = Edge(p0, p1, p2);
        if (area == 0.0f || !std::isfinite(area)) return; // no texel centre lies strictly inside a sliver
        if (area < 0) std::swap(p1, p2), area = -area;
        // A centre exactly on an edge counts for both neighbours; the tolerance absorbs float noise
        // so shared edges never drop a texel.
        const float eps = -1e-5f * area;
        int x0 = std::max(0, static_cast<int>(std::floor(std::min({p0.x, p1.x, p2.x}) - 0.5f)));
        int x1 = std::min(width - 1, static_cast<int>(std::ceil(std::max({p0.x, p1.x, p2.x}) - 0.5f)));
        int y0 = std::max(0, static_cast<int>(std::floor(std::min({p0.y, p1.y, p2.y}) - 0.5f)));
        int y1 = std::min(height - 1, static_cast<int>(std::ceil(std::max({p0.y, p1.y, p2.y}) - 0.5f)));
        for (int y = y0; y <= y1; ++y) {
            float py = static_cast<float>(y) + 0.5f;
            for (int x = x0; x <= x1; ++x) {
                Vec2 p{static_cast<float>(x) + 0.5f, py};
                if (Edge(p0, p1, p) >= eps && Edge(p1, p2, p) >= eps && Edge(p2, p0, p) >= eps) fn(x, y);
            }
        }
    }

    // Twice the signed area of (a, b, c).
    static float Edge(Vec2 a, Vec2 b, Vec2 c) {
        return (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x);
    }
    static float SegmentDistance(Vec2 p, Vec2 a, Vec2 b) {
        Vec2 ab = b - a;
        float len2 = glm::dot(ab, ab);
        float t = len2 > 0 ? Clamp01(glm::dot(p - a, ab) / len2) : 0.0f;
        return glm::length(p - (a + ab * t));
    }
};
} // namespace atelier
