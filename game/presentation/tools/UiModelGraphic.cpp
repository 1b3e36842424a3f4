#include "game/presentation/tools/UiModelGraphic.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/UiMeshBuilder.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

namespace atelier {
namespace {
struct Tri {
    std::array<Vec2, 3> p;
    float depth;
    Color color;
};

float Smooth(float e0, float e1, float x) {
    const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

Color Mix(const Color& a, const Color& b, float t) {
    return Color(a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t);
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
        const float smooth = mat ? mat->GetFloat("_RampSmooth", 0.18f) : 0.18f;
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
            Vec3 n = hasNormals ? nm * (mesh->normals[a] + mesh->normals[b] + mesh->normals[c])
                                : glm::cross(screen[b] - screen[a], screen[c] - screen[a]);
            if (glm::length(n) < 1e-12f) continue;
            n = glm::normalize(n);
            // The far side of a closed part is hidden by its near side; dropping it spares the
            // painter's sort most of its doubtful cases.
            if (glm::dot(n, kToViewer) < -0.05f) continue;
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
    // Painter's order: the far triangles first.
    std::stable_sort(tris.begin(), tris.end(), [](const Tri& x, const Tri& y) { return x.depth > y.depth; });
    builder.SetTransform(Mat4(1));
    const std::array<Vec2, 4> uv = {Vec2(0), Vec2(0), Vec2(0), Vec2(0)};
    for (const Tri& t : tris) builder.Quad({t.p[0], t.p[1], t.p[2], t.p[2]}, uv, nullptr, t.color);
    builder.SetTransform(toScreen);
    m_lastTriangles = tris.size();
}
} // namespace atelier
