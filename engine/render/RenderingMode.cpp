/*
 * Writes a rendering mode onto a material as separate values and reads such values back as a blend
 * state. ApplyRenderingMode copies one table row to the material; ResolveBlendState later takes
 * what is stored and fills the gaps from the shader's defaults. The mode itself is not kept, so
 * values set individually count just as much as those a mode wrote.
 */
#include "engine/render/RenderingMode.hpp"

#include "engine/render/ShaderLibrary.hpp"

#include <stdexcept>
#include <string>

namespace atelier {
namespace {
struct ModeRow {
    BlendFactor src, dst;
    bool zWrite, alphaTest, alphaBlend, premultiply;
    int queue;
};

// Fade scales the source by its alpha, so a colour of 0.8 at alpha 0.25 adds 0.2. Transparent adds
// the shader's output unscaled and sets the premultiply keyword instead.
ModeRow RowOf(RenderingMode mode) {
    switch (mode) {
    case RenderingMode::Opaque:
        return {BlendFactor::One, BlendFactor::Zero, true, false, false, false, QueueFromShader};
    case RenderingMode::Cutout:
        return {BlendFactor::One, BlendFactor::Zero, true, true, false, false, Material::QueueAlphaTest};
    case RenderingMode::Fade:
        return {BlendFactor::SrcAlpha,     BlendFactor::OneMinusSrcAlpha, false, false, true, false,
                Material::QueueTransparent};
    case RenderingMode::Transparent:
        return {BlendFactor::One,          BlendFactor::OneMinusSrcAlpha, false, false, false, true,
                Material::QueueTransparent};
    }
    // Reached only by a number outside 0 to 3 cast to the enum. ApplyRenderingMode fetches the row
    // before its first write, so the material is then left unchanged.
    throw std::invalid_argument("render: unknown rendering mode " + std::to_string(static_cast<int>(mode)));
}

void SetKeyword(Material& m, const char* key, bool on) {
    if (on)
        m.EnableKeyword(key);
    else
        m.DisableKeyword(key);
}
} // namespace

// Keywords are switched off as well as on, so going from Cutout to Fade leaves no alpha test
// behind. The cull setting is not touched.
void ApplyRenderingMode(Material& material, RenderingMode mode) {
    const ModeRow row = RowOf(mode);
    material.SetInt(MaterialKeys::SrcBlend, static_cast<int>(row.src));
    material.SetInt(MaterialKeys::DstBlend, static_cast<int>(row.dst));
    material.SetInt(MaterialKeys::ZWrite, row.zWrite ? 1 : 0);
    SetKeyword(material, MaterialKeys::AlphaTestOn, row.alphaTest);
    SetKeyword(material, MaterialKeys::AlphaBlendOn, row.alphaBlend);
    SetKeyword(material, MaterialKeys::AlphaPremultiplyOn, row.premultiply);
    material.SetRenderQueue(row.queue);
}

BlendState ResolveBlendState(const Material& material) {
    const ShaderInfo shader = FindShader(material.Shader());
    BlendState state;
    const auto factor = [&](const char* key, BlendFactor fallback) {
        if (!material.HasProperty(key)) return fallback;
        // The number comes back as a float, so 0.5 is added to round it: 9.9998 gives 10 rather
        // than 9. Anything above 10 takes the shader's factor.
        const int v = static_cast<int>(material.GetFloat(key) + 0.5f);
        return v >= 0 && v <= 10 ? static_cast<BlendFactor>(v) : fallback;
    };
    state.src = factor(MaterialKeys::SrcBlend, shader.src);
    state.dst = factor(MaterialKeys::DstBlend, shader.dst);
    state.zWrite = material.HasProperty(MaterialKeys::ZWrite) ? material.GetFloat(MaterialKeys::ZWrite) > 0.5f
                                                              : shader.zWrite;
    if (material.HasProperty(MaterialKeys::Cull)) {
        const int c = static_cast<int>(material.GetFloat(MaterialKeys::Cull) + 0.5f);
        state.cull = c == 0 ? CullMode::Off : (c == 1 ? CullMode::Front : CullMode::Back);
    } else {
        state.cull = shader.cull;
    }
    // Opaque mode stores -1, so an outline shader in that mode still gets its own transparent
    // queue.
    state.queue = material.HasExplicitRenderQueue() && material.RenderQueue() >= 0 ? material.RenderQueue()
                                                                                   : shader.defaultQueue;
    return state;
}
} // namespace atelier
