#include "game/presentation/tools/UiModelGraphic.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/Texture.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/UiMeshBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <tuple>
#include <unordered_map>
#include <vector>

namespace atelier {
namespace {
struct Tri {
    std::array<Vec2, 3> p;
    float depth;
    Color color;
    std::uint8_t outline = 0; // bit k: the edge from corner k to corner k + 1 bounds the drawing
};

// The edge texture: opaque over its first texels (where triangles sample it), then fading to
// nothing across the rest (a fringe's width).
constexpr int kEdgeTexels = 16;
constexpr int kSolidTexels = 2;
constexpr float kSolidU = 0.5f / kEdgeTexels;
constexpr float kFringeInnerU = (kSolidTexels - 0.5f) / kEdgeTexels;

std::shared_ptr<Texture> EdgeTexture() {
    auto t = std::make_shared<Texture>("Tex_UiModelEdge", kEdgeTexels, 1, TextureFormat::RGBA8);
    for (int x = 0; x < kEdgeTexels; ++x) {
        const float f = x < kSolidTexels ? 1.0f : 1.0f - float(x - kSolidTexels + 1) / float(kEdgeTexels - kSolidTexels);
        std::uint8_t* p = t->PixelAt(x, 0);
        p[0] = p[1] = p[2] = 255;
        p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(f, 0.0f, 1.0f) * 255.0f));
    }
    t->SetFilter(TextureFilter::Bilinear);
    t->SetWrap(TextureWrap::Clamp);
    t->MarkAllDirty();
    return t;
}

// Edges are matched by where their ends land on screen (to 1/64 pixel), so a part's seams, whose
// vertices are split for their uvs, still count as inside.
struct EdgeKey {
    std::int32_t ax, ay, bx, by;
    bool operator==(const EdgeKey&) const = default;
};
struct EdgeKeyHash {
    std::size_t operator()(const EdgeKey& k) const {
        std::uint64_t h = 1469598103934665603ull;
        for (std::int32_t v : {k.ax, k.ay, k.bx, k.by}) h = (h ^ static_cast<std::uint32_t>(v)) * 1099511628211ull;
        return static_cast<std::size_t>(h);
    }
};
EdgeKey KeyOf(Vec2 a, Vec2 b) {
    auto q = [](float v) { return static_cast<std::int32_t>(std::lround(v * 64.0f)); };
    std::int32_t ax = q(a.x), ay = q(a.y), bx = q(b.x), by = q(b.y);
    if (std::tie(ax, ay) > std::tie(bx, by)) {
        std::swap(ax, bx);
        std::swap(ay, by);
    }
    return {ax, ay, bx, by};
}

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

// Screen space: x right, y down, z away from the viewer. The key light comes from the upper left,
// in front of the model.
const Vec3 kToLight = glm::normalize(Vec3(-0.45f, -0.7f, -0.55f));
const Vec3 kToViewer(0, 0, -1);
constexpr float kPartBiasMetres = 0.003f;

// The node's transform relative to an ancestor, by walking up (no inverse: the ancestor may be
// scaled to nothing while it pops in).
Mat4 RelativeTo(const Node& node, const Node& ancestor) {
    Mat4 m(1);
    for (const Node* n = &node; n && n != &ancestor; n = n->Parent())
        m = glm::translate(Mat4(1), n->LocalPosition()) * glm::mat4_cast(n->LocalRotation()) * glm::scale(Mat4(1), n->LocalScale()) * m;
    return m;
}
} // namespace

UiModelGraphic::UiModelGraphic() : m_edge(EdgeTexture()) { SetRaycastTarget(false); }
UiModelGraphic::~UiModelGraphic() = default;

void UiModelGraphic::Populate(UiMeshBuilder& builder, const UiRect&) {
    std::vector<MeshRenderer*> renderers;
    GetNode().GetComponentsInChildren<MeshRenderer>(renderers, false);
    const Mat4 toScreen = builder.Transform();
    std::vector<Tri> tris;
    std::size_t order = 0;
    for (MeshRenderer* r : renderers) {
        // A part listed later sits a hair nearer: trims and labels hug their body and must win
        // where the two are about as deep.
        const float bias = kPartBiasMetres * static_cast<float>(order++);
        const Mesh* mesh = r->DrawnMesh();
        if (!r->Enabled() || !mesh || mesh->positions.empty()) continue;
        const Material* mat = r->GetMaterial();
        const Color lit = mat ? mat->GetColor("_Color") : Color(1, 1, 1, 1);
        const Color shade = mat ? mat->GetColor("_SColor", Mix(lit, Color(0.4f, 0.3f, 0.45f, 1), 0.4f)) : lit;
        const Color rim = mat ? mat->GetColor("_RimColor", Color(1, 1, 1, 0)) : Color(1, 1, 1, 0);
        const Color spec = mat ? mat->GetColor("_SpecColor", Color(1, 1, 1, 0)) : Color(1, 1, 1, 0);
        const float threshold = mat ? mat->GetFloat("_RampThreshold", 0.48f) : 0.48f;
        // Each triangle takes one colour, so a ramp as tight as the 3D pass's splits the quads on the
        // shadow's edge into a zigzag of light and dark halves; a wider ramp keeps neighbours close.
        const float smooth = 2.5f * (mat ? mat->GetFloat("_RampSmooth", 0.18f) : 0.18f);
        const Mat4 m = toScreen * RelativeTo(r->GetNode(), GetNode());
        const float det = std::abs(glm::determinant(Mat3(m)));
        if (det < 1e-12f) continue; // scaled to nothing
        const float depthBias = bias * std::cbrt(det);
        const Mat3 nm = glm::transpose(glm::inverse(Mat3(m)));
        std::vector<Vec3> screen(mesh->positions.size());
        for (std::size_t i = 0; i < screen.size(); ++i) screen[i] = Vec3(m * Vec4(mesh->positions[i], 1));
        const bool hasNormals = mesh->normals.size() == mesh->positions.size();
        for (std::size_t t = 0; t + 2 < mesh->indices.size(); t += 3) {
            const std::uint32_t a = mesh->indices[t], b = mesh->indices[t + 1], c = mesh->indices[t + 2];
            if (a >= screen.size() || b >= screen.size() || c >= screen.size()) continue;
            Vec3 face = glm::cross(screen[b] - screen[a], screen[c] - screen[a]);
            if (glm::length(face) < 1e-12f) continue;
            face = glm::normalize(face);
            Vec3 n = hasNormals ? nm * (mesh->normals[a] + mesh->normals[b] + mesh->normals[c]) : face;
            if (glm::length(n) < 1e-12f) continue;
            n = glm::normalize(n);
            // The flat face, turned to the side its smooth normals take (whatever the winding).
            if (glm::dot(face, n) < 0) face = -face;
            // The far side of a closed part is hidden by its near side; dropping it spares the
            // painter's sort most of its doubtful cases. The flat face decides: by the smooth
            // normals, the two halves of a quad on the outline fell on either side, and the
            // outline came out serrated.
            if (glm::dot(face, kToViewer) < 0.0f) continue;
            // The screen flips y, which mirrors the model: normals follow the transform, so only
            // the view direction decides which side faces us.
            const float ndl = glm::dot(n, kToLight) * 0.5f + 0.5f;
            Color col = Mix(shade, lit, Smooth(threshold - smooth * 0.5f, threshold + smooth * 0.5f, ndl));
            const float facing = std::max(0.0f, glm::dot(n, kToViewer));
            const float rimAmount = (1 - Smooth(0.0f, 0.45f, facing)) * rim.a;
            col = Mix(col, Color(rim.r, rim.g, rim.b, 1), rimAmount);
            const Vec3 half = glm::normalize(kToLight + kToViewer);
            const float highlight = Smooth(0.93f, 0.97f, glm::dot(n, half)) * spec.a;
            col = Mix(col, Color(spec.r, spec.g, spec.b, 1), highlight * 0.6f);
            col.a = lit.a * GetColor().a;
            col.r *= GetColor().r;
            col.g *= GetColor().g;
            col.b *= GetColor().b;
            tris.push_back({{Vec2(screen[a]), Vec2(screen[b]), Vec2(screen[c])}, (screen[a].z + screen[b].z + screen[c].z) / 3 - depthBias, col});
        }
    }
    // An edge drawn once bounds the drawing; one shared by two drawn triangles lies inside it.
    std::unordered_map<EdgeKey, int, EdgeKeyHash> uses;
    uses.reserve(tris.size() * 3);
    for (const Tri& t : tris)
        for (int k = 0; k < 3; ++k) ++uses[KeyOf(t.p[std::size_t(k)], t.p[std::size_t((k + 1) % 3)])];
    for (Tri& t : tris)
        for (int k = 0; k < 3; ++k)
            if (uses[KeyOf(t.p[std::size_t(k)], t.p[std::size_t((k + 1) % 3)])] == 1) t.outline |= std::uint8_t(1u << k);

    // Painter's order: the far triangles first, each with its fringes, so a nearer part covers
    // the fringe of one behind it and a fringe blends over whatever lies behind its own triangle.
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
    builder.SetTransform(Mat4(1));
    const Texture* edge = m_edge.get();
    const std::array<Vec2, 4> solid = {Vec2(kSolidU, 0.5f), Vec2(kSolidU, 0.5f), Vec2(kSolidU, 0.5f), Vec2(kSolidU, 0.5f)};
    const std::array<Vec2, 4> fade = {Vec2(kFringeInnerU, 0.5f), Vec2(kFringeInnerU, 0.5f), Vec2(1, 0.5f), Vec2(1, 0.5f)};
    std::size_t fringes = 0;
    for (const Tri& t : tris) {
        builder.Quad({t.p[0], t.p[1], t.p[2], t.p[2]}, solid, edge, t.color);
        for (int k = 0; t.outline && k < 3; ++k) {
            if (!(t.outline & (1u << k))) continue;
            const Vec2 a = t.p[std::size_t(k)], b = t.p[std::size_t((k + 1) % 3)], c = t.p[std::size_t((k + 2) % 3)];
            const Vec2 along = b - a;
            const float length = glm::length(along);
            if (length < 1e-4f) continue;
            Vec2 out(along.y / length, -along.x / length);
            if (glm::dot(out, c - a) > 0) out = -out;
            builder.Quad({a, b, b + out * FringeWidth, a + out * FringeWidth}, fade, edge, t.color);
            ++fringes;
        }
    }
    builder.SetTransform(toScreen);
    m_lastTriangles = tris.size();
    m_lastFringes = fringes;
}
} // namespace atelier
