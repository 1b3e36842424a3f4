#pragma once
// The four rendering modes a material can be switched to, and how the back ends read a material's
// blend state. A mode is stored on the material as plain values ("_SrcBlend", "_DstBlend",
// "_ZWrite", three keywords and the render queue), so copying or saving a material keeps it.
#include "engine/render/Material.hpp"

namespace atelier {
enum class RenderingMode { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };

// Blend factors by the numbers materials store.
enum class BlendFactor {
    Zero = 0,
    One = 1,
    DstColor = 2,
    SrcColor = 3,
    OneMinusDstColor = 4,
    SrcAlpha = 5,
    OneMinusSrcColor = 6,
    DstAlpha = 7,
    OneMinusDstAlpha = 8,
    SrcAlphaSaturate = 9,
    OneMinusSrcAlpha = 10,
};

enum class CullMode { Off = 0, Front = 1, Back = 2 };

namespace MaterialKeys {
inline constexpr const char* SrcBlend = "_SrcBlend";
inline constexpr const char* DstBlend = "_DstBlend";
inline constexpr const char* ZWrite = "_ZWrite";
inline constexpr const char* Cull = "_Cull";
inline constexpr const char* AlphaTestOn = "_ALPHATEST_ON";
inline constexpr const char* AlphaBlendOn = "_ALPHABLEND_ON";
inline constexpr const char* AlphaPremultiplyOn = "_ALPHAPREMULTIPLY_ON";
} // namespace MaterialKeys

// Render queue value meaning "the shader's own queue".
inline constexpr int QueueFromShader = -1;

struct BlendState {
    BlendFactor src = BlendFactor::One;
    BlendFactor dst = BlendFactor::Zero;
    bool zWrite = true;
    CullMode cull = CullMode::Back;
    int queue = Material::QueueGeometry;
    // Queues past this are drawn after the opaque ones, back to front.
    bool Transparent() const { return queue > 2500; }
    bool Blends() const { return !(src == BlendFactor::One && dst == BlendFactor::Zero); }
};

// Sets the blend factors, depth write, keywords and render queue of a mode.
void ApplyRenderingMode(Material& material, RenderingMode mode);

// The blend state a back end draws a material with: the material's stored values where it has
// them, else its shader's defaults (also for the queue, while none was set or it was set to -1).
BlendState ResolveBlendState(const Material& material);
} // namespace atelier
