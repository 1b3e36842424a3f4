#pragma once
// What a stamp does to the texels under it: shape (radius, hardness), colour and blend mode.
//
// The radius is in uv units, a fraction of the texture's width (and height): 0.05 covers a disc 10 %
// of the texture across, on a 512 or a 2048 texture alike. A non-square texture gets an ellipse in
// texels that is a circle in uv. Hardness shapes the edge: 1 paints the whole disc at full strength,
// 0 fades from the centre out; in between, full strength up to `hardness` of the radius, then a
// smooth fall to nothing at the rim.
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

#include <memory>

namespace atelier {
enum class PaintBlendMode {
    // Colour over the texel: rgb moves to the colour by strength × colour alpha, alpha grows as "over".
    AlphaBlend,
    // Every channel moves to the colour (alpha included) by strength: paint a colour, erase alpha
    // (colour alpha 0 with channels (0, 0, 0, 1)), restore it (alpha 1).
    Replace,
    // Every channel moves to replaceTexture × colour, sampled at the texel's uv × tiling; with the
    // texture of the pattern, the brush prints the pattern.
    ReplaceWithTexture,
};

struct PaintBrush {
    float radius = 0.05f;
    float hardness = 1.0f;
    Color color{1, 1, 1, 1};
    PaintBlendMode mode = PaintBlendMode::AlphaBlend;
    Vec4 channels{1, 1, 1, 1}; // per channel (r, g, b, a) weight of the change; 0 leaves a channel alone
    std::shared_ptr<const Texture> replaceTexture;
    Vec2 tiling{1, 1};
    int group = 0; // paints only paintable textures of the same group

    // Strength at normalised distance d from the centre (0 centre, 1 rim).
    float Falloff(float d) const {
        if (d >= 1.0f) return 0.0f;
        if (d <= hardness) return 1.0f;
        float s = (1.0f - d) / (1.0f - hardness);
        return s * s * (3.0f - 2.0f * s);
    }
    // Throws std::invalid_argument naming the bad field; a stamp checks its brush before painting.
    void Validate() const;
};
} // namespace atelier
