#pragma once
// Shapes and a shared off-screen GL context for the render tests. Faces follow the engine's
// winding: a face's normal cross(b - a, c - a) points at whoever sees its front.
#include "engine/core/Log.hpp"
#include "engine/platform/GlWindow.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/Texture.hpp"

#include <array>
#include <cmath>
#include <cstdint>
#include <memory>

namespace atelier::testkit {
// One quad face: centre, outward normal n, half extents along u = cross(n, up) and up.
inline void AddFace(Mesh& m, Vec3 centre, Vec3 n, Vec3 up, float halfU, float halfV) {
    const Vec3 u = glm::cross(n, up) * halfU, v = up * halfV;
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    const Vec3 corners[4] = {centre - u - v, centre - u + v, centre + u + v, centre + u - v};
    const Vec2 uvs[4] = {{0, 1}, {0, 0}, {1, 0}, {1, 1}};
    for (int i = 0; i < 4; ++i) {
        m.positions.push_back(corners[i]);
        m.normals.push_back(n);
        m.uv.push_back(uvs[i]);
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u})
        m.indices.push_back(base + i);
}

// A square in the xy plane facing -z (towards a camera that looks along +z); uv (0,0) at its
// top-left corner as that camera sees it.
inline std::shared_ptr<Mesh> Quad(float size = 1.0f) {
    auto m = std::make_shared<Mesh>();
    m->name = "Quad";
    AddFace(*m, Vec3(0), Vec3(0, 0, -1), Vec3(0, 1, 0), size * 0.5f, size * 0.5f);
    return m;
}

// A horizontal square facing up.
inline std::shared_ptr<Mesh> Plane(float size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Plane";
    AddFace(*m, Vec3(0), Vec3(0, 1, 0), Vec3(0, 0, 1), size * 0.5f, size * 0.5f);
    return m;
}

inline std::shared_ptr<Mesh> Box(Vec3 size) {
    auto m = std::make_shared<Mesh>();
    m->name = "Box";
    const Vec3 h = size * 0.5f;
    AddFace(*m, {0, 0, -h.z}, {0, 0, -1}, {0, 1, 0}, h.x, h.y);
    AddFace(*m, {0, 0, h.z}, {0, 0, 1}, {0, 1, 0}, h.x, h.y);
    AddFace(*m, {-h.x, 0, 0}, {-1, 0, 0}, {0, 1, 0}, h.z, h.y);
    AddFace(*m, {h.x, 0, 0}, {1, 0, 0}, {0, 1, 0}, h.z, h.y);
    AddFace(*m, {0, h.y, 0}, {0, 1, 0}, {0, 0, 1}, h.x, h.z);
    AddFace(*m, {0, -h.y, 0}, {0, -1, 0}, {0, 0, 1}, h.x, h.z);
    return m;
}

inline std::shared_ptr<Mesh> Sphere(float radius, int rings = 32, int segments = 48) {
    auto m = std::make_shared<Mesh>();
    m->name = "Sphere";
    for (int r = 0; r <= rings; ++r) {
        const float theta = static_cast<float>(r) / rings * 3.14159265f;
        for (int s = 0; s <= segments; ++s) {
            const float phi = static_cast<float>(s) / segments * 6.2831853f;
            const Vec3 n(std::sin(theta) * std::cos(phi), std::cos(theta), std::sin(theta) * std::sin(phi));
            m->positions.push_back(n * radius);
            m->normals.push_back(n);
            m->uv.push_back({static_cast<float>(s) / segments, static_cast<float>(r) / rings});
        }
    }
    const auto at = [&](int r, int s) { return static_cast<std::uint32_t>(r * (segments + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < segments; ++s) {
            std::array<std::uint32_t, 6> tri = {at(r, s), at(r + 1, s),     at(r + 1, s + 1),
                                                at(r, s), at(r + 1, s + 1), at(r, s + 1)};
            for (int t = 0; t < 6; t += 3) {
                const Vec3 a = m->positions[tri[t]], b = m->positions[tri[t + 1]],
                           c = m->positions[tri[t + 2]];
                // Keep every face pointing outwards.
                if (glm::dot(glm::cross(b - a, c - a), a + b + c) < 0) std::swap(tri[t + 1], tri[t + 2]);
                for (int k = 0; k < 3; ++k)
                    m->indices.push_back(tri[t + k]);
            }
        }
    return m;
}

struct Rgb {
    int r = 0, g = 0, b = 0;
    int Sum() const { return r + g + b; }
};

inline Rgb PixelOf(const Texture& t, int x, int y) {
    const std::uint8_t* p = t.PixelAt(x, y);
    return {p[0], p[1], p[2]};
}

inline bool Near(Rgb a, Rgb b, int tolerance = 8) {
    return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance &&
           std::abs(a.b - b.b) <= tolerance;
}

// One off-screen context for the whole test run; null where none can be made. It is never
// destroyed: Mesa loses 128 bytes when a context goes, which the leak checker would pin on us.
inline GlWindow* SharedGlWindow() {
    static Logger log;
    static GlWindow* window = GlWindow::TryCreateOffscreen(log).release();
    return window;
}
} // namespace atelier::testkit
