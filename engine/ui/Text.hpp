#pragma once
// A text control: UTF-8 text rendered with the canvas's fonts at the size it covers on screen, so
// it stays crisp on any window; placed in its rect by its alignment. Re-rendered only when the
// text, style or on-screen size changes noticeably (a scale tween does not re-render every frame).
#include "engine/ui/FontLibrary.hpp"
#include "engine/ui/Graphic.hpp"

#include <memory>
#include <string>

namespace atelier {
enum class TextAnchor { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight, LowerLeft, LowerCenter, LowerRight };

class Text : public Graphic {
public:
    explicit Text(std::string text = {}, float fontSize = 32, Color color = Color(1, 1, 1, 1))
        : Graphic(color), m_text(std::move(text)), m_fontSize(fontSize) {}

    const std::string& GetText() const { return m_text; }
    void SetText(std::string text) { m_text = std::move(text); }
    float FontSize() const { return m_fontSize; }
    void SetFontSize(float size) { m_fontSize = size; }
    bool Bold() const { return m_bold; }
    void SetBold(bool bold) { m_bold = bold; }
    TextAnchor Alignment() const { return m_alignment; }
    void SetAlignment(TextAnchor a) { m_alignment = a; }
    bool Wrap() const { return m_wrap; }
    void SetWrap(bool wrap) { m_wrap = wrap; }
    // Outline width in local units; 0 switches it off.
    void SetOutline(float width, Color color) {
        m_outlineWidth = width;
        m_outlineColor = color;
    }
    float OutlineWidth() const { return m_outlineWidth; }

    void Populate(UiMeshBuilder& builder, const UiRect& rect) override;
    Vec2 PreferredSize(FontLibrary* fonts, float pixelsPerUnit) override;

    // The last rendered texture (null before the first draw); for tests and screenshots.
    const Texture* Rendered() const { return m_texture.get(); }
    int RenderCount() const { return m_renderCount; }

private:
    TextRaster M_Style(float pixelsPerUnit, float wrapWidth) const;

    std::string m_text;
    float m_fontSize;
    bool m_bold = false;
    bool m_wrap = false;
    TextAnchor m_alignment = TextAnchor::MiddleCenter;
    float m_outlineWidth = 0;
    Color m_outlineColor{0, 0, 0, 1};

    std::shared_ptr<Texture> m_texture;
    std::string m_renderedText;
    TextRaster m_renderedStyle;
    Vec2 m_renderedSize{0};   // pixels used in the texture
    float m_renderedPpu = 0;  // pixels per local unit it was rendered for
    bool m_hasRender = false;
    int m_renderCount = 0;
};
} // namespace atelier
