/*
 * Builds a pair of scissors from code-made meshes and sets how far they are open. The blades point
 * along +z, the screw stands on the y axis at the origin, and the rings lie at negative z. Each
 * half is a pivot node holding a blade part and a ring part, so turning the pivots about y opens
 * the scissors around the screw. The meshes are made once and shared by all models, while
 * materials are made anew in each Build.
 */
#include "game/presentation/tools/ScissorsModel.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"

#include <cmath>
#include <memory>

namespace atelier {
namespace {

// Appends a flat quad with its own four vertices, so neighbouring faces keep hard edges. The
// corners must go round the quad anticlockwise seen from outside, because the normal comes from (b
// - a) x (c - a). The first three must not lie on one line, or the normal cannot be normalised.
void AddQuad(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
    const Vec3 n = glm::normalize(glm::cross(b - a, c - a));
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (const Vec3& p : {a, b, c, d}) {
        m.positions.push_back(p);
        m.normals.push_back(n);
        m.uv.push_back(Vec2(0));
    }
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) m.indices.push_back(base + i);
}

// A flat blade from the screw to its tip: a thick root narrowing to a point, with a bevelled
// cutting edge on the inner side (x = 0) and a curved back.
void AddBlade(Mesh& m, float side, float lift) {
    // Ten slices cover z from -0.012 to 0.105, 0.0117 each. Neighbouring slices evaluate the
    // outline at the same t, so no gap opens between them.
    constexpr int kSteps = 10;
    constexpr float kRoot = -0.012f, kTip = 0.105f, kThick = 0.0024f;
    auto outline = [&](float t, float& inner, float& outer) {
        const float z = kRoot + (kTip - kRoot) * t;
        (void)z;
        inner = 0.0008f * (1 - t);
        // The min stops the sine at half a turn, from about t = 0.83, so it cannot go negative and
        // pinch the blade. At the root the width reaches about 0.0126; at the tip only the added
        // 0.0006 remains, which keeps the last quads from collapsing to a line.
        outer = (0.0042f + 0.011f * std::sin(kPi * std::min(1.0f, 0.25f + t * 0.9f))) * (1 - t * t) + 0.0006f;
    };
    for (int i = 0; i < kSteps; ++i) {
        const float t0 = float(i) / kSteps, t1 = float(i + 1) / kSteps;
        float in0, out0, in1, out1;
        outline(t0, in0, out0);
        outline(t1, in1, out1);
        const float z0 = kRoot + (kTip - kRoot) * t0, z1 = kRoot + (kTip - kRoot) * t1;
        // Thickness grows away from the other blade: side 1 fills y 0.0002 to 0.0026 and side -1
        // fills -0.0002 to -0.0026. The 0.0004 gap keeps the two from touching as they turn about
        // y.
        const float y0 = lift, y1 = lift + kThick * side;
        // Mirrors x for the second blade. Mirroring reverses the winding, which is why the two
        // branches below list their corners in opposite order.
        const auto P = [&](float x, float y, float z) { return Vec3(x * side, y, z); };
        const float ylo = std::min(y0, y1), yhi = std::max(y0, y1);
        // top, bottom, back and edge faces; winding chosen per side so faces point outwards
        if (side > 0) {
            AddQuad(m, P(in0, yhi, z0), P(in1, yhi, z1), P(out1, yhi, z1), P(out0, yhi, z0));
            AddQuad(m, P(in0, ylo, z0), P(out0, ylo, z0), P(out1, ylo, z1), P(in1, ylo, z1));
            AddQuad(m, P(out0, ylo, z0), P(out0, yhi, z0), P(out1, yhi, z1), P(out1, ylo, z1));
            AddQuad(m, P(in0, ylo, z0), P(in1, ylo, z1), P(in1, yhi, z1), P(in0, yhi, z0));
        } else {
            AddQuad(m, P(in0, yhi, z0), P(out0, yhi, z0), P(out1, yhi, z1), P(in1, yhi, z1));
            AddQuad(m, P(in0, ylo, z0), P(in1, ylo, z1), P(out1, ylo, z1), P(out0, ylo, z0));
            AddQuad(m, P(out0, ylo, z0), P(out1, ylo, z1), P(out1, yhi, z1), P(out0, yhi, z0));
            AddQuad(m, P(in0, ylo, z0), P(in0, yhi, z0), P(in1, yhi, z1), P(in1, ylo, z1));
        }
    }
}

// A ring handle in the x-z plane, smooth shaded.
void AddTorus(Mesh& m, Vec3 centre, float major, float minorX, float minorY, int seg = 28, int ring = 10) {
    // Indices are offset by the vertices already present, so several shapes can be appended to one
    // mesh.
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    // Both loops include the end value, repeating the seam vertices so that the texture
    // coordinates can run up to 1 instead of jumping back to 0.
    for (int i = 0; i <= seg; ++i) {
        const float a = 2 * kPi * float(i) / seg;
        const Vec3 dir(std::cos(a), 0, std::sin(a));
        for (int j = 0; j <= ring; ++j) {
            const float b = 2 * kPi * float(j) / ring;
            // The tube's section is an ellipse, so its normal divides each axis by its radius;
            // using the plain direction would shade a flattened ring as if it were round.
            const Vec3 n = glm::normalize(dir * std::cos(b) / minorX + Vec3(0, std::sin(b), 0) / minorY);
            m.positions.push_back(centre + dir * (major + minorX * std::cos(b)) + Vec3(0, minorY * std::sin(b), 0));
            m.normals.push_back(n);
            m.uv.push_back(Vec2(float(i) / seg, float(j) / ring));
        }
    }
    for (int i = 0; i < seg; ++i)
        for (int j = 0; j < ring; ++j) {
            // A row holds ring + 1 vertices, so b is the same point of the tube one step further
            // round the ring.
            const std::uint32_t a = base + std::uint32_t(i * (ring + 1) + j), b = a + std::uint32_t(ring + 1);
            for (std::uint32_t k : {a, a + 1, b, b, a + 1, b + 1}) m.indices.push_back(k);
        }
}

// A tapered shank joining blade and ring.
void AddShank(Mesh& m, float side, float lift) {
    const float y0 = lift, y1 = lift + 0.0042f * side;
    const float ylo = std::min(y0, y1), yhi = std::max(y0, y1);
    const auto P = [&](float x, float y, float z) { return Vec3(x * side, y, z); };
    // The shank starts at z = -0.008, inside the blade root that reaches back to -0.012, so the
    // two overlap without a visible seam.
    const float zs[] = {-0.008f, -0.030f, -0.046f};
    // The x range crosses to the far side of the blade, where the ring is. For side 1 the end's
    // middle is x = -0.0165, z = -0.046, about 0.0221 from the ring's centre and so just within
    // its outer radius of 0.0225.
    const float xs[][2] = {{-0.001f, 0.0062f}, {-0.004f, -0.010f}, {-0.012f, -0.021f}};
    for (int i = 0; i < 2; ++i) {
        const float za = zs[i], zb = zs[i + 1];
        // The rows do not list their two x values in the same order, so they are sorted here; the
        // winding below relies on it.
        const float ia = std::min(xs[i][0], xs[i][1]), oa = std::max(xs[i][0], xs[i][1]);
        const float ib = std::min(xs[i + 1][0], xs[i + 1][1]), ob = std::max(xs[i + 1][0], xs[i + 1][1]);
        // The corner order is the reverse of the blade's for the same side, because z falls from
        // za to zb here.
        if (side > 0) {
            AddQuad(m, P(ia, yhi, za), P(oa, yhi, za), P(ob, yhi, zb), P(ib, yhi, zb));
            AddQuad(m, P(ia, ylo, za), P(ib, ylo, zb), P(ob, ylo, zb), P(oa, ylo, za));
        } else {
            AddQuad(m, P(ia, yhi, za), P(ib, yhi, zb), P(ob, yhi, zb), P(oa, yhi, za));
            AddQuad(m, P(ia, ylo, za), P(oa, ylo, za), P(ob, ylo, zb), P(ib, ylo, zb));
        }
    }
}

// Appends a closed cylinder around the y axis. y0 must be below zero and y1 above it: the order
// gives the wall its outward winding, and the sign of y decides which way a cap faces.
void AddCylinder(Mesh& m, float radius, float y0, float y1, int seg = 18) {
    const auto base = static_cast<std::uint32_t>(m.positions.size());
    for (int i = 0; i <= seg; ++i) {
        const float a = 2 * kPi * float(i) / seg;
        const Vec3 n(std::cos(a), 0, std::sin(a));
        for (float y : {y0, y1}) {
            m.positions.push_back(n * radius + Vec3(0, y, 0));
            m.normals.push_back(n);
            m.uv.push_back(Vec2(0));
        }
    }
    for (int i = 0; i < seg; ++i) {
        // Vertices come in pairs, bottom then top, so a + 2 starts the next column.
        const std::uint32_t a = base + std::uint32_t(2 * i);
        for (std::uint32_t k : {a, a + 1, a + 2, a + 2, a + 1, a + 3}) m.indices.push_back(k);
    }
    // domed caps: a fan at each end
    for (float y : {y0, y1}) {
        const auto c = static_cast<std::uint32_t>(m.positions.size());
        const float up = y > 0 ? 1.0f : -1.0f;
        // The centre is lifted 0.0012 beyond the rim, which puts the screw's tips at y = 0.006 and
        // -0.006, clear of the shanks that end at 0.0044.
        m.positions.push_back(Vec3(0, y + 0.0012f * up, 0));
        m.normals.push_back(Vec3(0, up, 0));
        m.uv.push_back(Vec2(0));
        for (int i = 0; i <= seg; ++i) {
            const float a = 2 * kPi * float(i) / seg;
            m.positions.push_back(Vec3(std::cos(a) * radius, y, std::sin(a) * radius));
            // The rim gets its own vertices, with normals leaning about 22 degrees outwards from
            // the axis, so the nearly flat cap is shaded as a dome.
            m.normals.push_back(glm::normalize(Vec3(std::cos(a) * 0.4f, up, std::sin(a) * 0.4f)));
            m.uv.push_back(Vec2(0));
        }
        for (int i = 0; i < seg; ++i) {
            const std::uint32_t a = c + 1 + std::uint32_t(i);
            // Seen from outside, the bottom fan runs the other way round, so its order is swapped.
            if (up > 0) for (std::uint32_t k : {c, a + 1, a}) m.indices.push_back(k);
            else for (std::uint32_t k : {c, a, a + 1}) m.indices.push_back(k);
        }
    }
}

// A blade mesh includes its shank, since both are metal; rings are separate because they use
// another material.
struct Meshes {
    std::shared_ptr<Mesh> bladeA, bladeB, ringA, ringB, screw;
};

// The static is filled on the first call and lives until the program ends. All models share these
// meshes, so editing one would change every pair of scissors.
const Meshes& Shared() {
    static const Meshes meshes = [] {
        Meshes s;
        const auto make = [](const char* name) {
            auto m = std::make_shared<Mesh>();
            m->name = name;
            return m;
        };
        s.bladeA = make("Scissors_BladeA");
        AddBlade(*s.bladeA, 1, 0.0002f);
        AddShank(*s.bladeA, 1, 0.0002f);
        s.bladeB = make("Scissors_BladeB");
        AddBlade(*s.bladeB, -1, -0.0002f);
        AddShank(*s.bladeB, -1, -0.0002f);
        // Each blade's ring sits behind the screw on the far side of its own blade.
        s.ringA = make("Scissors_RingA");
        // The ring's height of 0.0022 is close to the middle of its shank, which spans y 0.0002 to
        // 0.0044.
        AddTorus(*s.ringA, Vec3(-0.026f, 0.0022f, -0.066f), 0.017f, 0.0055f, 0.0042f);
        s.ringB = make("Scissors_RingB");
        AddTorus(*s.ringB, Vec3(0.026f, -0.0022f, -0.066f), 0.017f, 0.0055f, 0.0042f);
        s.screw = make("Scissors_Screw");
        AddCylinder(*s.screw, 0.0042f, -0.0048f, 0.0048f);
        return s;
    }();
    return meshes;
}

// Makes a new material per call, so recolouring one pair leaves the others alone. The properties
// set after the toon look replace whatever values it gave them.
std::shared_ptr<Material> Metal() {
    auto m = std::make_shared<Material>("Mat_Scissors_Blade");
    CharacterMaterials::ApplyToonLook(*m, Color(0.86f, 0.89f, 0.94f, 1), Color(0.55f, 0.58f, 0.70f, 1));
    m->SetColor("_SpecColor", Color(1, 1, 1, 0.9f));
    m->SetFloat("_Glossiness", 0.85f);
    m->SetColor("_RimColor", Color(1, 1, 1, 0.45f));
    m->SetFloat("_Cull", 0); // the blades are thin sheets seen from both sides
    return m;
}

// Softer than the metal: a weaker highlight and lower gloss. It leaves culling alone, since the
// ring and the screw are closed shapes.
std::shared_ptr<Material> Pastel(const char* name, Color c, Color shadow) {
    auto m = std::make_shared<Material>(name);
    CharacterMaterials::ApplyToonLook(*m, c, shadow);
    m->SetColor("_SpecColor", Color(1, 1, 1, 0.35f));
    m->SetFloat("_Glossiness", 0.6f);
    return m;
}

// The part gets no pose of its own, so the mesh coordinates are measured from the pivot at the
// screw.
void AddPart(Scene& scene, Node& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat) {
    Node& n = scene.CreateNode(name, &parent);
    auto& r = n.AddComponent<MeshRenderer>();
    r.SetMesh(std::move(mesh));
    r.SetMaterial(std::move(mat));
}
} // namespace

Node& ScissorsModel::Build(Scene& scene, Node* parent) {
    const Meshes& meshes = Shared();
    Node& model = scene.CreateNode(ModelName, parent);
    const auto metal = Metal();
    const auto pink = Pastel("Mat_Scissors_Ring", Color(1.0f, 0.62f, 0.76f, 1), Color(0.80f, 0.46f, 0.66f, 1));
    const auto gold = Pastel("Mat_Scissors_Screw", Color(1.0f, 0.84f, 0.46f, 1), Color(0.80f, 0.60f, 0.40f, 1));
    Node& a = scene.CreateNode("Blade_A", &model);
    AddPart(scene, a, "Blade", meshes.bladeA, metal);
    AddPart(scene, a, "Ring", meshes.ringA, pink);
    Node& b = scene.CreateNode("Blade_B", &model);
    AddPart(scene, b, "Blade", meshes.bladeB, metal);
    AddPart(scene, b, "Ring", meshes.ringB, pink);
    // The screw hangs under the model and not under a blade, so it stays still while the blades
    // turn.
    AddPart(scene, model, "Screw", meshes.screw, gold);
    SetOpen(model, 12);
    return model;
}

// Sets an absolute angle for each half, so repeated calls do not add up and the full opening is
// twice the value: 12 gives 24 degrees, with the tips about 0.044 apart. Positive values part both
// the blades and the rings. The halves are found by the names Build gives them, and a missing one
// is skipped.
void ScissorsModel::SetOpen(Node& model, float degrees) {
    if (Node* a = model.Find("Blade_A")) a->SetLocalEulerDegrees(Vec3(0, degrees, 0));
    if (Node* b = model.Find("Blade_B")) b->SetLocalEulerDegrees(Vec3(0, -degrees, 0));
}
} // namespace atelier
