#pragma once
// The six planes of a view-projection matrix (GL clip space), for culling bounding spheres.
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"

#include <algorithm>
#include <array>

namespace atelier {
struct Sphere {
    Vec3 center{0};
    float radius = 0;
};

class Frustum {
public:
    explicit Frustum(const Mat4& viewProjection) {
        const Mat4 m = glm::transpose(viewProjection);
        m_planes = {m[3] + m[0], m[3] - m[0], m[3] + m[1], m[3] - m[1], m[3] + m[2], m[3] - m[2]};
        for (auto& p : m_planes)
            p /= glm::length(Vec3(p));
    }
    bool Intersects(const Sphere& s) const {
        for (auto& p : m_planes)
            if (glm::dot(Vec3(p), s.center) + p.w < -s.radius) return false;
        return true;
    }

private:
    std::array<Vec4, 6> m_planes{};
};

// The bounding sphere of local bounds after a world matrix.
inline Sphere WorldSphere(const Bounds& b, const Mat4& world) {
    const Vec3 c = Vec3(world * Vec4(b.Center(), 1.0f));
    const float scale =
        std::max({glm::length(Vec3(world[0])), glm::length(Vec3(world[1])), glm::length(Vec3(world[2]))});
    return {c, glm::length(b.Size()) * 0.5f * scale};
}
} // namespace atelier
