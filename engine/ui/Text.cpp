#include "engine/ui/Text.hpp"

#include "engine/ui/UiMeshBuilder.hpp"

#include <cmath>

namespace atelier {
namespace {
TextLineAlign LineAlign(TextAnchor a) {
    switch (a) {
    case TextAnchor::UpperLeft:
    case TextAnchor::MiddleLeft:
    case TextAnchor::LowerLeft: return TextLineAlign::Left;
    case TextAnchor::UpperRight:
    case TextAnchor::MiddleRight:
    case TextAnchor::LowerRight: return TextLineAlign::Right;
    default: return TextLineAlign::Center;
    }
}
} // namespace

TextRaster Text::M_Style(float ppu, float wrapWidth) const {
    TextRaster s;
    // Tiny scales still ask for at least one pixel.
    s.pixelSize = std::max(1, static_cast<int>(std::lround(m_fontSize * ppu)));
    s.bold = m_bold;
    // A thin outline must not round away: width 0.2 at scale 1 rounds to 0 and is raised to 1.
    s.outlinePixels = m_outlineWidth > 0 ? std::max(1, static_cast<int>(std::lround(m_outlineWidth * ppu))) : 0;
    // The fill colour is baked only with an outline; plain text is white coverage tinted later.
    if (s.outlinePixels > 0) s.color = Color(GetColor().r, GetColor().g, GetColor().b, 1);
    s.outlineColor = m_outlineColor;
    s.wrapWidthPixels = m_wrap && wrapWidth > 0 ? static_cast<int>(wrapWidth * ppu) : 0;
    s.lineAlign = LineAlign(m_alignment);
    return s;
}

Vec2 Text::PreferredSize(FontLibrary* fonts, float ppu) {
    if (!fonts || m_text.empty() || ppu <= 0) return {0, 0};
    // Measured with a wrap width of 0, so without wrapping, then converted back to local units.
    return fonts->Measure(m_text, M_Style(ppu, 0)) / ppu;
}

void Text::Populate(UiMeshBuilder& builder, const UiRect& rect) {
    FontLibrary* fonts = builder.Fonts();
    const float ppu = builder.PixelsPerUnit();
    if (!fonts || m_text.empty() || ppu <= 0 || m_fontSize <= 0) return;
    // Rastered for the on-screen size rounded to an eighth of an octave (about 9 %): a text that
    // pops or pulses renders a few times, not every frame, and its picture follows from its size
    // now, never from the sizes it went through (an off-screen run does not draw those frames).
    const float renderPpu = std::exp2(std::round(std::log2(ppu) * 8.0f) / 8.0f);
    TextRaster style = M_Style(renderPpu, rect.width);
    if (!m_hasRender || style != m_renderedStyle || m_text != m_renderedText) {
        m_renderedSize = fonts->Render(m_text, style, m_texture);
        m_renderedStyle = style;
        m_renderedText = m_text;
        m_renderedPpu = renderPpu;
        m_hasRender = true;
        ++m_renderCount;
    }
    const Vec2 size = m_renderedSize / m_renderedPpu;
    const int a = static_cast<int>(m_alignment);
    const int col = a % 3, row = a / 3; // row 0 upper, 2 lower
    const float x = col == 0 ? rect.x : col == 2 ? rect.x + rect.width - size.x : rect.x + (rect.width - size.x) * 0.5f;
    const float y = row == 0 ? rect.y + rect.height - size.y : row == 2 ? rect.y : rect.y + (rect.height - size.y) * 0.5f;
    const float tw = static_cast<float>(m_texture->Width()), th = static_cast<float>(m_texture->Height());
    const Vec4 uv(0, 0, m_renderedSize.x / tw, m_renderedSize.y / th);
    const Color tint = style.outlinePixels > 0 ? Color(1, 1, 1, GetColor().a) : GetColor();
    builder.Rect({x, y, size.x, size.y}, uv, m_texture.get(), tint);
}
} // namespace atelier
