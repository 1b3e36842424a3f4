/*
 * Changes how garment materials render, either by switching their mode or by carrying one
 * renderer's look over to another. The copy splits that look between the target's property block
 * and its material.
 */
#include "game/presentation/Module_Material.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Node.hpp"

#include <fmt/format.h>
#include <memory>
#include <stdexcept>

namespace atelier {
namespace {
constexpr const char* kColorKeys[] = {"_EmissionColor", "_HColor", "_SColor"};
constexpr const char* kFloatKeys[] = {"_Glossiness", "_RampThreshold", "_RampSmooth", "_RampSmoothAdd"};

Material& RequireMaterial(const SkinnedMeshRenderer& renderer, const char* role) {
    Material* m = renderer.GetMaterial();
    if (!m)
        throw std::invalid_argument(fmt::format("material: CopyMaterial {} renderer on '{}' has no material",
                                                role, renderer.GetNode().Name()));
    return *m;
}
} // namespace

Material& Module_Material::SetMaterialRenderingMode(Material& material, RenderingMode mode) {
    ApplyRenderingMode(material, mode);
    return material;
}

void Module_Material::CopyMaterial(SkinnedMeshRenderer& target, SkinnedMeshRenderer& source) {
    const Material& from = RequireMaterial(source, "source");
    // Called only for its check: a target without a material throws here, before anything on it
    // has changed.
    RequireMaterial(target, "target");

    MaterialPropertyBlock block;
    block.SetColor("_SpecColor", Color(0, 0, 0, 1));
    // Keys the source lacks stay out of the new block, and assigning it drops whatever the
    // target's old block held.
    for (const char* key : kColorKeys)
        if (from.HasProperty(key)) block.SetColor(key, from.GetColor(key));
    for (const char* key : kFloatKeys)
        if (from.HasProperty(key)) block.SetFloat(key, from.GetFloat(key));
    target.PropertyBlock() = block;

    // The renderer's own instance: a material that others also hold would change for all of them.
    std::shared_ptr<Material>& slot = target.Materials().front();
    // A count of 1 means this renderer is the sole owner and is edited in place. If two renderers
    // share one material, the count is at least 2, so the target gets a clone and `from` lives on
    // through the source.
    if (slot.use_count() > 1) slot = std::make_shared<Material>(*slot);
    slot->SetTexture("_MainTex", from.GetTexture("_MainTex"));
    slot->SetColor("_Color", from.GetColor("_Color"));
}
} // namespace atelier
