#pragma once
// Small fixtures for the painting kit's tests: textures, flat meshes with known uv islands, a paintable
// node in a scene and an orthographic hit provider (screen pixel / 100 = world unit, looking down +z).
#include "engine/paint/MeshRaycast.hpp"
#include "engine/paint/Paintable.hpp"
#include "engine/paint/PaintableTexture.hpp"
#include "engine/paint/SurfaceHit.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <array>
#include <memory>
#include <vector>

namespace atelier::painttest {
using Rgba = std::array<std::uint8_t, 4>;

inline std::shared_ptr<Texture> MakeTexture(int w, int h, Rgba fill, TextureFormat f = TextureFormat::RGBA8) {
    auto t = std::make_shared<Texture>("paint-test", w, h, f);
    for (std::size_t i = 0; i < static_cast<std::size_t>(w) * h; ++i)
        for (int c = 0; c < t->Channels(); ++c)
            t->Pixels()[i * t->Channels() + c] = fill[c];
    return t;
}

inline Rgba PixelOf(const Texture& t, int x, int y) {
    const std::uint8_t* p = t.PixelAt(x, y);
    return {p[0], p[1], p[2], t.Channels() == 4 ? p[3] : std::uint8_t(255)};
}

struct UvRect {
    float u0, v0, u1, v1;
};

// Appends a quad: world x in [x0, x1], y in [0, 1] at z = 0, with the uv rectangle r (own vertices).
inline void AddQuad(Mesh& m, float x0, float x1, UvRect r) {
    auto base = static_cast<std::uint32_t>(m.positions.size());
    m.positions.insert(m.positions.end(), {{x0, 0, 0}, {x1, 0, 0}, {x1, 1, 0}, {x0, 1, 0}});
    m.uv.insert(m.uv.end(), {{r.u0, r.v0}, {r.u1, r.v0}, {r.u1, r.v1}, {r.u0, r.v1}});
    m.normals.insert(m.normals.end(), 4, Vec3(0, 0, -1));
    m.indices.insert(m.indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}

// One island covering the uv rectangle, on the world square [0, 1]².
inline std::shared_ptr<Mesh> OneIslandMesh(UvRect r = {0.1f, 0.1f, 0.9f, 0.9f}) {
    auto m = std::make_shared<Mesh>();
    m->name = "one-island";
    AddQuad(*m, 0, 1, r);
    return m;
}

// The world strip [0, 2] × [0, 1] cut by a seam at x = 1: its left half is island A, its right half
// island B, apart in uv. Continuous in 3D, so a drag crosses the seam.
inline std::shared_ptr<Mesh> TwoIslandMesh(UvRect a = {0.05f, 0.1f, 0.45f, 0.9f},
                                           UvRect b = {0.55f, 0.1f, 0.95f, 0.9f}) {
    auto m = std::make_shared<Mesh>();
    m->name = "two-islands";
    AddQuad(*m, 0, 1, a);
    AddQuad(*m, 1, 2, b);
    return m;
}

// A scene with one paintable node: renderer, material with "_MainTex", Paintable, PaintableTexture.
struct PaintScene {
    Scene scene{"paint", 0};
    Node* node = nullptr;
    MeshRenderer* renderer = nullptr;
    PaintableTexture* texture = nullptr;
    std::shared_ptr<Texture> original;

    PaintScene(std::shared_ptr<Mesh> mesh, std::shared_ptr<Texture> tex, int layer = 3) : original(tex) {
        node = &scene.CreateNode("cloth");
        node->SetLayer(layer);
        renderer = &node->AddComponent<MeshRenderer>();
        renderer->SetMesh(std::move(mesh));
        auto material = std::make_shared<Material>("Mat_Cloth");
        material->SetTexture("_MainTex", std::move(tex));
        renderer->SetMaterial(material);
        node->AddComponent<Paintable>();
        texture = &node->AddComponent<PaintableTexture>();
        texture->SetSlot("_MainTex", 0);
    }
    Texture& Painted() { return *texture->Current(); }

    // Screen pixel (x, y) looks at world (x / 100, y / 100) along +z.
    SurfaceHitFn HitProvider(std::vector<Vec2>* casts = nullptr) {
        return [this, casts](Vec2 p, std::uint32_t mask) -> std::optional<SurfaceHit> {
            if (casts) casts->push_back(p);
            if (!(mask & (1u << node->Layer()))) return std::nullopt;
            auto h = MeshRaycast::Cast(*renderer->DrawnMesh(), node->LocalToWorld(), Vec3(p / 100.0f, -5),
                                       Vec3(0, 0, 1));
            if (!h) return std::nullopt;
            return SurfaceHit{node, h->triangle, h->barycentric, h->uv, h->point, h->distance};
        };
    }
};
} // namespace atelier::painttest
