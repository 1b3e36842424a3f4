/*
 * Turns the scene tree into the sorted draw lists of one camera. Gather walks the active nodes
 * once and keeps plain pointers to their components; Build then reads that result, so it has to
 * run after Gather and while those components still exist. Build filters by layer, sorting layer
 * and view, makes one item per material slot and one per particle renderer, and sorts opaque and
 * transparent items by different rules. The lists are cleared and refilled on each call, so both
 * objects can be reused.
 */
#include "engine/render/RenderList.hpp"

#include "engine/render/Frustum.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <algorithm>

namespace atelier {
ShaderVariant ShaderVariant::Of(const Material& m) {
    ShaderVariant v;
    v.kind = FindShader(m.Shader()).kind;
    struct Bit {
        const char* keyword;
        std::uint32_t bit;
    };
    static constexpr Bit kBits[] = {
        {ToonKeywords::NormalMap, NormalMap},
        {ToonKeywords::Emission, Emission},
        {ToonKeywords::SmoothnessFromAlbedoAlpha, SmoothnessFromAlbedoAlpha},
        {ToonKeywords::NoWrappedLight, NoWrappedLight},
        {MaterialKeys::AlphaTestOn, AlphaTest},
        {MaterialKeys::AlphaBlendOn, AlphaBlend},
        {MaterialKeys::AlphaPremultiplyOn, AlphaPremultiply},
    };
    // The enabled keywords are ORed together, so their order in the table does not matter:
    // NormalMap (1) with AlphaTest (16) gives 17.
    for (const auto& b : kBits)
        if (m.IsKeywordEnabled(b.keyword)) v.keywords |= b.bit;
    return v;
}

namespace {
// Depth first, parents before children. An inactive node cuts off its whole subtree, while a
// disabled component is skipped alone. The first enabled light met is kept and later ones are
// ignored.
void Walk(Node& node, SceneContents& out) {
    if (!node.ActiveSelf()) return;
    for (auto& c : node.Components()) {
        if (!c->Enabled()) continue;
        Component* comp = c.get();
        if (auto* r = dynamic_cast<Renderer*>(comp))
            out.renderers.push_back(r);
        else if (auto* cam = dynamic_cast<Camera*>(comp))
            out.cameras.push_back(cam);
        else if (auto* p = dynamic_cast<ParticleRenderer*>(comp))
            out.particles.push_back(p);
        else if (auto* l = dynamic_cast<DirectionalLight*>(comp); l && !out.light)
            out.light = l;
    }
    for (auto& child : node.Children())
        Walk(*child, out);
}
} // namespace

void SceneContents::Gather(const std::vector<Scene*>& scenes) {
    cameras.clear();
    renderers.clear();
    particles.clear();
    // Walk only fills an empty light, so without this reset the previous light would stay.
    light = nullptr;
    for (Scene* s : scenes)
        for (auto& root : s->Roots())
            Walk(*root, *this);
}

void RenderList::Build(const SceneContents& contents, const Camera& camera, const Mat4& cullViewProjection) {
    opaque.clear();
    transparent.clear();
    shadowCasters.clear();
    visibleRenderers = 0;
    const Frustum frustum(cullViewProjection);
    const Vec3 eye = camera.GetNode().Position();
    const Vec3 axis = camera.GetNode().Forward();

    for (const Renderer* r : contents.renderers) {
        const Mesh* mesh = r->DrawnMesh();
        if (!mesh || mesh->indices.empty() || mesh->positions.empty()) continue;
        if (!camera.SeesLayer(r->GetNode().Layer()) || !camera.SeesSortingLayer(r->SortingLayer())) continue;
        const bool skinned = dynamic_cast<const SkinnedMeshRenderer*>(r) != nullptr;
        // Listed before the frustum test, because a mesh outside the view can still throw its
        // shadow into it.
        if (r->CastShadows()) shadowCasters.push_back(r);
        const Mat4& world = r->GetNode().LocalToWorld();
        const Sphere sphere = WorldSphere(mesh->CachedBounds(), world);
        // Skinned meshes move with their bones, far from their bind-pose bounds: never culled.
        if (!skinned && !frustum.Intersects(sphere)) continue;
        ++visibleRenderers;
        // Measured at the centre of the bounding sphere, so all slots of a renderer share one
        // depth; it is negative behind the eye.
        const float depth = glm::dot(sphere.center - eye, axis);
        const auto& materials = r->Materials();
        const std::uint32_t subCount = static_cast<std::uint32_t>(mesh->SubMeshCount());
        for (std::size_t slot = 0; slot < materials.size(); ++slot) {
            const Material* m = materials[slot].get();
            if (!m) continue;
            DrawItem item;
            item.renderer = r;
            item.mesh = mesh;
            // With three materials and two sub-meshes, slots 0, 1, 2 draw sub-meshes 0, 1, 1.
            // SubMeshCount is at least 1, so the subtraction cannot wrap.
            item.material = m;
            // Slots past the last sub-mesh draw that sub-mesh again (an extra pass).
            item.subMesh = std::min(static_cast<std::uint32_t>(slot), subCount - 1);
            item.skinned = skinned;
            item.variant = ShaderVariant::Of(*m);
            item.blend = ResolveBlendState(*m);
            item.depth = depth;
            (item.blend.Transparent() ? transparent : opaque).push_back(item);
        }
    }
    for (const ParticleRenderer* p : contents.particles) {
        if (p->Particles().empty() || !camera.SeesLayer(p->GetNode().Layer()) ||
            !camera.SeesSortingLayer(p->SortingLayer()))
            continue;
        DrawItem item;
        item.particles = p;
        item.material = p->GetMaterial().get();
        item.variant.kind = ShaderKind::Particle;
        if (item.material) {
            item.blend = ResolveBlendState(*item.material);
            // Raises a lower queue to the transparent one, since particles go into the transparent
            // list whatever their material says.
            item.blend.queue = std::max(item.blend.queue, Material::QueueTransparent);
        } else {
            item.blend = {BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, false, CullMode::Off,
                          Material::QueueTransparent};
        }
        Vec3 centre(0);
        for (auto& d : p->Particles())
            centre += d.position;
        // Empty systems were skipped above, so this never divides by zero. The whole system sorts
        // as one item at its mean position.
        centre /= static_cast<float>(p->Particles().size());
        item.depth = glm::dot(centre - eye, axis);
        transparent.push_back(item);
    }

    // Never by address: where two surfaces are equally deep the one drawn first wins, and heap
    // addresses change from run to run, so a picture would too. Ties keep the scene's order.
    std::stable_sort(opaque.begin(), opaque.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.blend.queue != b.blend.queue) return a.blend.queue < b.blend.queue;
        // Key holds the kind above the 16 keyword bits, so variants of one kind stay together and
        // program switches are fewer.
        if (a.variant.Key() != b.variant.Key()) return a.variant.Key() < b.variant.Key();
        return a.depth < b.depth;
    });
    std::stable_sort(transparent.begin(), transparent.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.blend.queue != b.blend.queue) return a.blend.queue < b.blend.queue;
        // Farthest first, because blending needs what lies behind to be drawn already.
        return a.depth > b.depth;
    });
}
} // namespace atelier
