#pragma once
// An image control: a sprite (or plain colour) drawn simple, nine-sliced, or filled. Fills cut the
// picture horizontally, vertically or radially (a clock hand sweeping from the fill origin); the
// uvs follow the cut, so a filled picture reveals itself rather than squashing.
#include "engine/ui/Graphic.hpp"
#include "engine/ui/Sprite.hpp"

#include <array>

namespace atelier {
enum class ImageType { Simple, Sliced, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };
// Fill origins: horizontal Left/Right, vertical Bottom/Top, radial Bottom/Right/Top/Left.
enum class FillOrigin { Left = 0, Right = 1, Bottom = 0, Top = 1, RadialBottom = 0, RadialRight = 1, RadialTop = 2, RadialLeft = 3 };

class Image : public Graphic {
public:
    Image() = default;
    explicit Image(Sprite sprite, Color color = Color(1, 1, 1, 1)) : Graphic(color), m_sprite(std::move(sprite)) {}

    const Sprite& GetSprite() const { return m_sprite; }
    bool HasSprite() const { return m_sprite.IsValid(); }
    void SetSprite(Sprite sprite) { m_sprite = std::move(sprite); }
    void ClearSprite() { m_sprite = Sprite{}; }

    ImageType Type() const { return m_type; }
    void SetType(ImageType t) { m_type = t; }
    FillMethod GetFillMethod() const { return m_fillMethod; }
    void SetFillMethod(FillMethod m) { m_fillMethod = m; }
    int GetFillOrigin() const { return m_fillOrigin; }
    void SetFillOrigin(int origin) { m_fillOrigin = origin; }
    void SetFillOrigin(FillOrigin origin) { m_fillOrigin = static_cast<int>(origin); }
    float FillAmount() const { return m_fillAmount; }
    void SetFillAmount(float amount) { m_fillAmount = Clamp01(amount); }
    bool FillClockwise() const { return m_fillClockwise; }
    void SetFillClockwise(bool cw) { m_fillClockwise = cw; }
    bool PreserveAspect() const { return m_preserveAspect; }
    void SetPreserveAspect(bool on) { m_preserveAspect = on; }

    // Sizes the node's rect to the sprite's pixel size (one canvas unit per pixel).
    void SetNativeSize();

    void Populate(UiMeshBuilder& builder, const UiRect& rect) override;
    Vec2 PreferredSize(FontLibrary*, float) override { return HasSprite() ? m_sprite.Size() : Vec2(0); }

    // The fill's geometry in the rect's space, exposed for tests and custom graphics: up to four
    // quads (positions and matching uvs).
    struct FillQuad {
        std::array<Vec2, 4> position;
        std::array<Vec2, 4> uv;
    };
    static int BuildFill(const UiRect& rect, const Vec4& uv, FillMethod method, int origin, float amount,
                         bool clockwise, FillQuad out[4]);

private:
    UiRect M_DrawRect(const UiRect& rect) const;
    void M_PopulateSliced(UiMeshBuilder& builder, const UiRect& rect);

    Sprite m_sprite;
    ImageType m_type = ImageType::Simple;
    FillMethod m_fillMethod = FillMethod::Radial360;
    int m_fillOrigin = 0;
    float m_fillAmount = 1;
    bool m_fillClockwise = true;
    bool m_preserveAspect = false;
};
} // namespace atelier
