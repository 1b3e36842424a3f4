/*
 * Supplies the alpha test that PaintCounter's counting helpers apply to texels. Full counts and
 * incremental updates use the same test, so a texel's old and new values are judged alike.
 */
#include "engine/paint/AlphaCounter.hpp"

#include "engine/paint/PaintCanvas.hpp"
#include "engine/paint/PaintableTexture.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
void AlphaCounter::Watch(PaintableTexture& texture, const Mesh* mask, int subMesh) {
    Watch(texture.Canvas(), mask, subMesh);
}

void AlphaCounter::Watch(PaintCanvas& canvas, const Mesh* mask, int subMesh) {
    // The tests below read pixel[3], which a three-byte texel does not have.
    if (canvas.GetTexture().Format() != TextureFormat::RGBA8)
        throw std::invalid_argument(fmt::format("paint: AlphaCounter on texture '{}' without alpha (RGB8)",
                                                canvas.GetTexture().Name()));
    Begin(canvas, mask, subMesh);
}

void AlphaCounter::CountAll() {
    CountAllWith([t = m_threshold](const std::uint8_t* pixel, std::size_t) { return pixel[3] > t; });
}

void AlphaCounter::CountChanges(std::span<const TexelChange> changes) {
    CountChangesWith(changes,
                     [t = m_threshold](const std::uint8_t* pixel, std::size_t) { return pixel[3] > t; });
}

void AlphaCounter::SetThreshold(int alpha) {
    // 255 is refused because no alpha byte could exceed it, so nothing would ever count.
    if (alpha < 0 || alpha > 254)
        throw std::invalid_argument(
            fmt::format("paint: AlphaCounter threshold {} (must be within 0..254)", alpha));
    m_threshold = alpha;
    // The existing count was made with the old threshold.
    Recount();
}
} // namespace atelier
