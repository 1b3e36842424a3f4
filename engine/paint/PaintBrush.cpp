/*
 * Checks a brush's fields and throws at the first bad one. The range checks are negated
 * comparisons, so NaN fails them as well.
 */
#include "engine/paint/PaintBrush.hpp"

#include <fmt/format.h>

#include <cmath>
#include <stdexcept>

namespace atelier {
void PaintBrush::Validate() const {
    // Stamp divides by the radius in texels, so it must be positive and finite.
    if (!(radius > 0) || !std::isfinite(radius))
        throw std::invalid_argument(fmt::format("paint: brush radius {} (must be above 0, in uv)", radius));
    if (!(hardness >= 0 && hardness <= 1))
        throw std::invalid_argument(fmt::format("paint: brush hardness {} (must be within 0..1)", hardness));
    for (int c = 0; c < 4; ++c)
        if (!(channels[c] >= 0 && channels[c] <= 1))
            throw std::invalid_argument(
                fmt::format("paint: brush channel weight {} = {} (must be within 0..1)", c, channels[c]));
    // Zero and negative tiling are allowed, because sampling wraps the scaled uv into the texture.
    if (!std::isfinite(tiling.x) || !std::isfinite(tiling.y))
        throw std::invalid_argument(fmt::format("paint: brush tiling ({}, {})", tiling.x, tiling.y));
    // The texture matters only in this mode; the colour modes may leave it null.
    if (mode == PaintBlendMode::ReplaceWithTexture) {
        if (!replaceTexture)
            throw std::invalid_argument("paint: replace-with-texture brush without a texture");
        if (replaceTexture->Width() <= 0 || replaceTexture->Height() <= 0)
            throw std::invalid_argument(
                fmt::format("paint: replace texture '{}' is empty", replaceTexture->Name()));
    }
}
} // namespace atelier
