#include "game/rooms/NailMeshes.hpp"

#include <algorithm>
#include <cmath>

namespace atelier {
namespace {
constexpr int kAcross = 10;
constexpr int kAlong = 14;

// Half the plate's width along it: a soft squoval, full in the middle and rounding off at the free
// edge and the cuticle.
float HalfWidth(const NailShape& s, float v) {
    const float t = std::abs(2.0f * v - 1.0f);
    const float exponent = v < 0.5f ? 3.0f : 4.0f; // the free edge rounds a little more
    return 0.5f * s.width * std::pow(std::max(0.0f, 1.0f - std::pow(t, exponent)), 1.0f / exponent);
}
} // namespace

Vec3 NailMeshes::SurfacePoint(const NailShape& s, float u, float v) {
    const float length = s.length + s.tipOffset;
    const float x = u * std::max(HalfWidth(s, v), 0.0004f);
    // Arched across, and bending gently down towards both ends along the finger.
    const float along = 2.0f * v - 1.0f;
    const float y = s.arch * (1.0f - u * u) - 0.0012f * along * along;
    const float z = 0.5f * s.length + s.tipOffset - v * length;
    return {x, y, z};
}

Vec3 NailMeshes::StripCentre(const NailShape& s, float u0, float u1) { return SurfacePoint(s, 0.5f * (u0 + u1), 0.5f); }

std::shared_ptr<Mesh> NailMeshes::Shell(std::string name, const NailShape& s, float u0, float u1, const Vec3& origin,
                                        Color color) {
    auto m = std::make_shared<Mesh>();
    m->name = std::move(name);
    const Vec3 down(0, -s.thickness, 0);
    auto grid = [&](bool top) {
        const auto base = static_cast<std::uint32_t>(m->positions.size());
        for (int j = 0; j <= kAlong; ++j)
            for (int i = 0; i <= kAcross; ++i) {
                const float v = static_cast<float>(j) / kAlong;
                const float u = u0 + (u1 - u0) * static_cast<float>(i) / kAcross;
                Vec3 p = SurfacePoint(s, u, v);
                if (!top) p += down;
                m->positions.push_back(p - origin);
                m->uv.push_back({(u + 1.0f) * 0.5f, v});
                m->colors.push_back(color);
            }
        for (int j = 0; j < kAlong; ++j)
            for (int i = 0; i < kAcross; ++i) {
                const std::uint32_t a = base + j * (kAcross + 1) + i, b = a + 1, c = a + kAcross + 1, d = c + 1;
                // Rows run from the free edge (+z) back; seen from above (+y) this winding faces up.
                if (top)
                    m->indices.insert(m->indices.end(), {a, b, c, b, d, c});
                else
                    m->indices.insert(m->indices.end(), {a, c, b, b, c, d});
            }
        return base;
    };
    const std::uint32_t topBase = grid(true);
    const std::uint32_t bottomBase = grid(false);
    // Walls round the four borders of the grid join top and underside.
    auto wall = [&](std::uint32_t t0, std::uint32_t t1, bool flip) {
        const std::uint32_t b0 = t0 - topBase + bottomBase, b1 = t1 - topBase + bottomBase;
        if (flip)
            m->indices.insert(m->indices.end(), {t0, b0, t1, t1, b0, b1});
        else
            m->indices.insert(m->indices.end(), {t0, t1, b0, t1, b1, b0});
    };
    for (int j = 0; j < kAlong; ++j) {
        const std::uint32_t left = topBase + j * (kAcross + 1), right = left + kAcross;
        wall(left, left + kAcross + 1, false);
        wall(right, right + kAcross + 1, true);
    }
    for (int i = 0; i < kAcross; ++i) {
        wall(topBase + i, topBase + i + 1, true);
        const std::uint32_t back = topBase + kAlong * (kAcross + 1) + i;
        wall(back, back + 1, false);
    }
    m->RecalculateNormals();
    return m;
}
} // namespace atelier
