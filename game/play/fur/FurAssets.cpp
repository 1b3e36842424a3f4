#include "game/play/fur/FurAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/fur/Index2FurConfig.hpp"
#include "game/presentation/characters/BipedSkeleton.hpp"
#include "game/presentation/characters/CharacterMaterials.hpp"
#include "game/presentation/tools/ToolMeshKit.hpp"

#include <cmath>
#include <memory>

namespace atelier {
namespace {

// Where a patch lies, in its bone's space: on an elliptic tube round `axis` through `centre`
// (the torso, a limb), or on an ellipsoid (the head). Strands cover the part of the surface that
// faces the close-up camera, over `along` of the axis and `spread` degrees round it.
struct PatchShape {
    Vec3 centre{0};
    Vec3 axis{0, 1, 0};
    float side = 0.1f, depth = 0.1f; // tube radii: across (x) and front-back (z)
    float alongFrom = -0.05f, alongTo = 0.05f;
    float spread = 70.0f;
    bool ellipsoid = false;
    Vec3 radii{0.1f};
    Vec3 tilt{0}; // added to the facing direction (the head's patch sits on the jaw)
};

Vec3 RestOf(const char* bone) {
    return BipedSkeleton::RestPosition(BipedSkeleton::Definitions(BipedSkeleton::ShapeOf(BodyBuild::Old)), bone);
}

PatchShape ShapeOf(int index) {
    PatchShape s;
    const Vec3 armDir = BipedSkeleton::ArmDirection(-1.0f);
    switch (index) {
    case 1: // upper chest
        s.centre = {0, 0, 0.008f}; s.side = 0.140f; s.depth = 0.102f; s.alongFrom = -0.07f; s.alongTo = 0.03f; s.spread = 62;
        break;
    case 2: // upper back
        s.centre = {0, 0, 0.004f}; s.side = 0.140f; s.depth = 0.100f; s.alongFrom = -0.08f; s.alongTo = 0.05f; s.spread = 70;
        break;
    case 3: // left upper arm
        s.centre = Vec3(0.0f); s.axis = armDir; s.side = 0.047f; s.depth = 0.045f; s.alongFrom = 0.04f; s.alongTo = 0.22f;
        s.spread = 110;
        break;
    case 4: { // outer left thigh
        const Vec3 down = glm::normalize(RestOf("Bip001 L Calf") - RestOf("Bip001 L Thigh"));
        s.centre = Vec3(0.0f); s.axis = down; s.side = 0.076f; s.depth = 0.080f; s.alongFrom = 0.04f; s.alongTo = 0.24f;
        s.spread = 90;
        break;
    }
    case 5: // jaw and chin
        s.ellipsoid = true; s.centre = {0, 0.105f, 0.012f}; s.radii = {0.092f, 0.118f, 0.102f}; s.spread = 27;
        s.tilt = {0, -1.15f, 0};
        break;
    case 6: // back of the right hand
        s.centre = BipedSkeleton::ArmDirection(1.0f) * 0.06f;
        s.axis = BipedSkeleton::ArmDirection(1.0f); s.side = 0.038f; s.depth = 0.020f; s.alongFrom = -0.04f; s.alongTo = 0.04f;
        s.spread = 80;
        break;
    case 7: // belly
    default:
        s.centre = {0, 0, 0.006f}; s.side = 0.148f; s.depth = 0.094f; s.alongFrom = -0.04f; s.alongTo = 0.08f; s.spread = 62;
        break;
    }
    return s;
}

// The direction from her body towards the close-up camera, in the body's own space: the camera
// looks along +z at her, and the close-up turns her by the body part's rotation.
Vec3 FacingOf(int index) {
    const FurModelInfo info = Index2FurConfig::M_GetModelInfo(index);
    return glm::normalize(glm::inverse(EulerDegrees(info.rotation.x, info.rotation.y, info.rotation.z)) * Vec3(0, 0, -1));
}

struct Root {
    Vec3 position;
    Vec3 normal;
};

std::vector<Root> Roots(int index, int rows, int cols, Random& rng) {
    const PatchShape s = ShapeOf(index);
    Vec3 facing = glm::normalize(FacingOf(index) + s.tilt);
    std::vector<Root> roots;
    if (s.ellipsoid) {
        // A cap of the ellipsoid round the facing direction.
        const Vec3 u = glm::normalize(glm::cross(std::abs(facing.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0), facing));
        const Vec3 v = glm::cross(facing, u);
        const float cap = glm::radians(s.spread);
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < cols; ++c) {
                const float a = (static_cast<float>(c) + rng.Range(0.2f, 0.8f)) / static_cast<float>(cols) * 2.0f - 1.0f;
                const float b = (static_cast<float>(r) + rng.Range(0.2f, 0.8f)) / static_cast<float>(rows) * 2.0f - 1.0f;
                const Vec3 d = glm::normalize(facing + (u * a + v * b) * std::tan(cap));
                roots.push_back({s.centre + d * s.radii, glm::normalize(d / s.radii)});
            }
        return roots;
    }
    // Tube: x and z of its rings, square to the axis, x leaning towards the body's side.
    const Vec3 axis = glm::normalize(s.axis);
    Vec3 zAxis = facing - axis * glm::dot(facing, axis);
    if (glm::length(zAxis) < 1e-3f) zAxis = Vec3(0, 0, 1);
    zAxis = glm::normalize(zAxis);
    const Vec3 xAxis = glm::cross(axis, zAxis);
    const float half = glm::radians(s.spread) * 0.5f;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < cols; ++c) {
            const float t = s.alongFrom + (s.alongTo - s.alongFrom) * (static_cast<float>(r) + rng.Range(0.2f, 0.8f)) / static_cast<float>(rows);
            const float th = -half + 2.0f * half * (static_cast<float>(c) + rng.Range(0.2f, 0.8f)) / static_cast<float>(cols);
            // zAxis faces the camera: the strands cover that side; "depth" runs along it.
            const float cx = std::sin(th), cz = std::cos(th);
            const Vec3 p = s.centre + axis * t + xAxis * (cx * s.side) + zAxis * (cz * s.depth);
            const Vec3 n = glm::normalize(xAxis * (cx / s.side) + zAxis * (cz / s.depth));
            roots.push_back({p, n});
        }
    return roots;
}

// A strand along +y from its root: a thin tapering prism (straight) or a wound one (curly).
std::shared_ptr<Mesh> StrandMesh(bool curly) {
    auto m = std::make_shared<Mesh>();
    m->name = curly ? "Fur_Curve" : "Fur_Straight";
    const int rings = curly ? 12 : 4, sides = 5;
    const float len = FurStrandLength;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);
        Vec3 c(0, t * len, 0);
        if (curly) {
            c.x = std::sin(t * 4.0f * kPi) * 0.0032f * t;
            c.z = std::cos(t * 4.0f * kPi) * 0.0032f * t - 0.0032f * t;
        } else {
            c.z = -0.004f * t * t; // a soft droop
        }
        const float radius = 0.0016f * (1.0f - 0.75f * t);
        for (int k = 0; k < sides; ++k) {
            const float a = 2.0f * kPi * static_cast<float>(k) / static_cast<float>(sides);
            const Vec3 n(std::cos(a), 0, std::sin(a));
            m->positions.push_back(c + n * radius);
            m->normals.push_back(n);
            m->uv.push_back(Vec2(static_cast<float>(k) / sides, t));
        }
    }
    for (int i = 0; i < rings; ++i)
        for (int k = 0; k < sides; ++k) {
            const auto a = static_cast<std::uint32_t>(i * sides + k), b = static_cast<std::uint32_t>(i * sides + (k + 1) % sides);
            const auto c = a + sides, d = b + sides;
            for (std::uint32_t q : {a, c, b, b, c, d}) m->indices.push_back(q);
        }
    // The tip closes in one point.
    const auto tip = static_cast<std::uint32_t>(m->positions.size());
    m->positions.push_back(m->positions[static_cast<std::size_t>(rings * sides)] * Vec3(1, 1, 1));
    m->normals.push_back(Vec3(0, 1, 0));
    m->uv.push_back(Vec2(0.5f, 1));
    for (int k = 0; k < sides; ++k)
        for (std::uint32_t q : {static_cast<std::uint32_t>(rings * sides + k), tip, static_cast<std::uint32_t>(rings * sides + (k + 1) % sides)})
            m->indices.push_back(q);
    m->boneIndices.assign(m->positions.size(), {0, 0, 0, 0});
    m->boneWeights.assign(m->positions.size(), Vec4(1, 0, 0, 0));
    return m;
}

std::shared_ptr<Mesh> FoamMesh() {
    // Three soft blobs: a dollop of foam on the strand's middle.
    auto m = ToolMeshKit::NewMesh("Fur_Foam");
    ToolMeshKit::Sphere(*m, ToolMeshKit::At({0, 0.012f, 0}), Vec3(0.0085f, 0.0075f, 0.0085f), 10);
    ToolMeshKit::Sphere(*m, ToolMeshKit::At({0.005f, 0.019f, 0.002f}), Vec3(0.006f), 8);
    ToolMeshKit::Sphere(*m, ToolMeshKit::At({-0.004f, 0.02f, -0.002f}), Vec3(0.0055f), 8);
    return m;
}

std::shared_ptr<Material> HairMaterial(const std::string& name) {
    auto m = std::make_shared<Material>(name);
    CharacterMaterials::ApplyToonLook(*m, Color(0.15f, 0.1f, 0.08f, 1), Color(0.1f, 0.06f, 0.05f, 1));
    m->SetColor("_RimColor", Color(1, 1, 1, 0.3f));
    return m;
}

std::shared_ptr<Material> FoamMaterial() {
    auto m = std::make_shared<Material>("Mat_Fur_Foam");
    CharacterMaterials::ApplyToonLook(*m, Color(1, 1, 1, 1), Color(0.82f, 0.88f, 0.96f, 1));
    m->SetColor("_RimColor", Color(1, 1, 1, 0.6f));
    return m;
}

Node& BuildPatch(Scene& scene, Node* parent, const std::string& name, int index, bool curly) {
    static const std::shared_ptr<Mesh> straight = StrandMesh(false), curve = StrandMesh(true), foam = FoamMesh();
    static const std::shared_ptr<Material> foamMaterial = FoamMaterial();
    Node& root = scene.CreateNode(name, parent);
    auto material = HairMaterial("Mat_" + name);
    // The same patch every time: seeded by the template, not by the run.
    Random rng(static_cast<std::uint64_t>(index * 31 + (curly ? 7 : 3)));
    const int rows = index == 6 ? 8 : 10, cols = index == 6 ? 10 : 12;
    int k = 0;
    for (const Root& r : Roots(index, rows, cols, rng)) {
        Node& strand = scene.CreateNode("Strand_" + std::to_string(k++), &root);
        strand.SetLocalPosition(r.position);
        // Out of the skin, leaning down the body a little, each a bit its own way.
        Vec3 dir = glm::normalize(r.normal + Vec3(rng.Range(-0.25f, 0.25f), -0.45f, rng.Range(-0.25f, 0.25f)));
        strand.SetLocalRotation(glm::rotation(Vec3(0, 1, 0), dir));
        strand.SetLocalScale(Vec3(rng.Range(0.85f, 1.15f)));
        Node& hair = scene.CreateNode(FurHairNodeName, &strand);
        auto& renderer = hair.AddComponent<SkinnedMeshRenderer>();
        renderer.SetSharedMesh(curly ? curve : straight);
        renderer.SetMaterial(material);
        renderer.SetBonesBoundHere({&hair});
        Node& puff = scene.CreateNode(FurFoamNodeName, &strand);
        auto& puffRenderer = puff.AddComponent<MeshRenderer>();
        puffRenderer.SetMesh(foam);
        puffRenderer.SetMaterial(foamMaterial);
        puffRenderer.SetCastShadows(false);
        puff.SetActive(false);
    }
    return root;
}

// Touch volumes of her body and head, in their renderers' space: a few boxes and rings are
// enough to grab her by (the steps never paint on them).
std::shared_ptr<Mesh> ColliderBody() {
    auto m = ToolMeshKit::NewMesh(ColliderBodyName);
    const Vec3 pelvis = RestOf("Bip001 Pelvis");
    ToolMeshKit::Cylinder(*m, ToolMeshKit::At(pelvis, Vec3(0), {1.0f, 1.0f, 0.7f}), 0.15f, 0.15f, -0.1f, 0.46f, 12);
    for (float s : {-1.0f, 1.0f}) {
        const std::string side = s > 0 ? "R" : "L";
        const Vec3 thigh = RestOf(("Bip001 " + side + " Thigh").c_str());
        ToolMeshKit::Cylinder(*m, ToolMeshKit::At(thigh + Vec3(0, -0.86f, 0)), 0.07f, 0.085f, 0.0f, 0.86f, 10);
        const Vec3 arm = RestOf(("Bip001 " + side + " UpperArm").c_str());
        const Vec3 dir = BipedSkeleton::ArmDirection(s);
        ToolMeshKit::Cylinder(*m, ToolMeshKit::At(arm, Vec3(0, 0, glm::degrees(std::atan2(-dir.x, dir.y)))), 0.05f, 0.035f,
                              0.0f, 0.62f, 10);
    }
    return m;
}

std::shared_ptr<Mesh> ColliderHead() {
    auto m = ToolMeshKit::NewMesh(ColliderHeadName);
    ToolMeshKit::Sphere(*m, ToolMeshKit::At({0, 0.105f, 0.012f}), Vec3(0.1f, 0.13f, 0.11f), 12);
    return m;
}
} // namespace

FurPatchPoint FurPatchSurface(int index, float across, float down, float lift) {
    const PatchShape s = ShapeOf(index);
    const Vec3 facing = glm::normalize(FacingOf(index) + s.tilt);
    FurPatchPoint out;
    if (s.ellipsoid) {
        // The same cap the strands grow on; "up" on it is the body's up.
        const Vec3 u = glm::normalize(glm::cross(std::abs(facing.y) > 0.9f ? Vec3(1, 0, 0) : Vec3(0, 1, 0), facing));
        const Vec3 v = glm::cross(facing, u);
        const float b = 1.0f - 2.0f * down;
        const Vec3 d = glm::normalize(facing + (u * across + v * b) * std::tan(glm::radians(s.spread)));
        out.normal = glm::normalize(d / s.radii);
        out.position = s.centre + d * s.radii + out.normal * lift;
        return out;
    }
    const Vec3 axis = glm::normalize(s.axis);
    Vec3 zAxis = facing - axis * glm::dot(facing, axis);
    if (glm::length(zAxis) < 1e-3f) zAxis = Vec3(0, 0, 1);
    zAxis = glm::normalize(zAxis);
    const Vec3 xAxis = glm::cross(axis, zAxis);
    // The upper edge is the end of the axis that stands higher in her body.
    const bool fromIsTop = axis.y * s.alongFrom >= axis.y * s.alongTo;
    const float top = fromIsTop ? s.alongFrom : s.alongTo, bottom = fromIsTop ? s.alongTo : s.alongFrom;
    const float t = top + (bottom - top) * down;
    const float th = glm::radians(s.spread) * 0.5f * across;
    const float cx = std::sin(th), cz = std::cos(th);
    out.normal = glm::normalize(xAxis * (cx / s.side) + zAxis * (cz / s.depth));
    out.position = s.centre + axis * t + xAxis * (cx * s.side) + zAxis * (cz * s.depth) + out.normal * lift;
    return out;
}

void ShowStrandCover(Node& strand, bool show) {
    if (Node* puff = strand.Find(FurFoamNodeName)) puff->SetActive(show);
}

const std::vector<std::string>& FurTemplateNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> out;
        for (int kind : {1, 2})
            for (int i = Index2FurConfig::FirstIndex; i <= Index2FurConfig::LastIndex; ++i)
                out.push_back(Index2FurConfig::FurTemplateName(kind, i));
        return out;
    }();
    return names;
}

void RegisterFurAssets(AssetCache& cache) {
    for (int kind : {1, 2})
        for (int i = Index2FurConfig::FirstIndex; i <= Index2FurConfig::LastIndex; ++i) {
            const std::string name = Index2FurConfig::FurTemplateName(kind, i);
            const bool curly = kind != 1;
            cache.RegisterBuilt<Prefab>(name, [name, i, curly] {
                return std::make_shared<Prefab>(name, [name, i, curly](Scene& scene, Node* parent) -> Node& {
                    return BuildPatch(scene, parent, name, i, curly);
                });
            });
        }
    cache.RegisterBuilt<Mesh>(ColliderBodyName, [] { return ColliderBody(); });
    cache.RegisterBuilt<Mesh>(ColliderHeadName, [] { return ColliderHead(); });
}
} // namespace atelier
