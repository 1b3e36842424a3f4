#pragma once
// Handed to a graphic while the canvas builds the draw list: the graphic describes quads in its
// node's local space, the builder carries them to screen pixels with the node's transform, tints
// them (fade groups, button feedback) and clips them.
#include "engine/core/Math.hpp"
#include "engine/render/UiDrawList.hpp"

#include <array>

namespace atelier {
class FontLibrary;

class UiMeshBuilder {
public:
    UiMeshBuilder(UiDrawList& list, FontLibrary* fonts) : m_list(list), m_fonts(fonts) {}

    // Local (y up) to screen (y down) pixels.
    void SetTransform(const Mat4& localToScreen) { m_toScreen = localToScreen; }
    const Mat4& Transform() const { return m_toScreen; }
    void SetTint(const Color& tint) { m_tint = tint; }
    void SetClip(int clip) { m_clip = clip; }
    // Screen pixels per local unit along x (for crisp text).
    float PixelsPerUnit() const { return glm::length(Vec2(m_toScreen[0])); }
    FontLibrary* Fonts() const { return m_fonts; }

    // Corners in local space: top-left, top-right, bottom-right, bottom-left (or any quad).
    void Quad(const std::array<Vec2, 4>& local, const std::array<Vec2, 4>& uv, const Texture* texture,
              const Color& color) {
        UiQuad q;
        for (int i = 0; i < 4; ++i) {
            const Vec4 p = m_toScreen * Vec4(local[i], 0, 1);
            q.position[i] = Vec2(p);
        }
        q.uv = uv;
        q.color = Color(color.r * m_tint.r, color.g * m_tint.g, color.b * m_tint.b, color.a * m_tint.a);
        q.texture = texture;
        q.clip = m_clip;
        if (q.color.a <= 0) return; // fully faded: nothing to draw
        m_list.Add(q);
        ++m_emitted;
    }
    // An axis-aligned local rect with a uv rect (u0, v0 top-left; u1, v1 bottom-right).
    void Rect(const UiRect& r, const Vec4& uv, const Texture* texture, const Color& color) {
        Quad({Vec2(r.x, r.y + r.height), Vec2(r.x + r.width, r.y + r.height), Vec2(r.x + r.width, r.y), Vec2(r.x, r.y)},
             {Vec2(uv.x, uv.y), Vec2(uv.z, uv.y), Vec2(uv.z, uv.w), Vec2(uv.x, uv.w)}, texture, color);
    }
    int Emitted() const { return m_emitted; }

private:
    UiDrawList& m_list;
    FontLibrary* m_fonts;
    Mat4 m_toScreen{1};
    Color m_tint{1, 1, 1, 1};
    int m_clip = -1;
    int m_emitted = 0;
};
} // namespace atelier
