#pragma once
// The shader families the renderer knows, found by the name a material gives. Every name the
// content uses maps onto one family: names with "Outline" or "Hologram" draw the puzzle outline,
// "UI" names the canvas shader, "Particle" the billboards, "Unlit" a flat textured colour, and
// every other name (the toon shaders of characters, garments, props) the toon family.
#include "engine/render/RenderingMode.hpp"

#include <string_view>

namespace atelier {
enum class ShaderKind { Toon, Outline, Unlit, Particle, Ui };

struct ShaderInfo {
    ShaderKind kind = ShaderKind::Toon;
    int defaultQueue = Material::QueueGeometry;
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    bool zWrite = true;
    CullMode cull = CullMode::Back;
};

ShaderInfo FindShader(std::string_view shaderName);

// Keywords of the toon family besides the rendering-mode ones (see RenderingMode.hpp).
namespace ToonKeywords {
inline constexpr const char* NormalMap = "_NORMALMAP"; // "_BumpMap" perturbs the normal
inline constexpr const char* Emission = "_EMISSION";   // adds "_EmissionColor"
inline constexpr const char* SmoothnessFromAlbedoAlpha = "_SMOOTHNESS_TEXTURE_ALBEDO_CHANNEL_A";
// Plain Lambert instead of half-wrapped lighting: the dark side really goes to the shadow colour.
inline constexpr const char* NoWrappedLight = "_WRAPPED_LIGHTING_OFF";
} // namespace ToonKeywords
} // namespace atelier
