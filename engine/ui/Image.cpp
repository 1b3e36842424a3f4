/*
 * Turns an image into textured quads for the mesh builder. Populate branches on the image type:
 * simple and filled images use the rect that M_DrawRect fits to the sprite's aspect, while sliced
 * ones cover the full rect. Filled geometry comes from BuildFill, which depends only on its
 * arguments and takes its uvs from UvAt, so a cut edge shows the same texel it would in the full
 * picture.
 */
#include "engine/ui/Image.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/UiMeshBuilder.hpp"

#include <cmath>

namespace atelier {
namespace {
// A point of the rect to its uv (v grows downwards while y grows upwards).
Vec2 UvAt(const UiRect& r, const Vec4& uv, Vec2 p) {
    // A rect with no width or height maps to its left or bottom edge instead of dividing by zero.
    const float fx = r.width != 0 ? (p.x - r.x) / r.width : 0;
    const float fy = r.height != 0 ? (p.y - r.y) / r.height : 0;
    return {uv.x + fx * (uv.z - uv.x), uv.w - fy * (uv.w - uv.y)};
}

Image::FillQuad AxisQuad(const UiRect& r, const Vec4& uv, const UiRect& part) {
    Image::FillQuad q;
    // Corners run top-left, top-right, bottom-right, bottom-left.
    q.position = {Vec2(part.x, part.y + part.height), Vec2(part.x + part.width, part.y + part.height),
                  Vec2(part.x + part.width, part.y), Vec2(part.x, part.y)};
    for (int i = 0; i < 4; ++i) q.uv[i] = UvAt(r, uv, q.position[i]);
    return q;
}

// The point of the square [-1, 1]² boundary in direction `degrees`.
Vec2 SquareBoundary(float degrees) {
    const float a = glm::radians(degrees);
    const Vec2 d(std::cos(a), std::sin(a));
    // Dividing by the larger component pushes the unit direction out to the square's edge: 30
    // degrees gives (0.866, 0.5), which becomes (1, 0.577).
    const float m = std::max(std::abs(d.x), std::abs(d.y));
    Vec2 p = d / m;
    // Snap the cardinal and diagonal points exactly, so full quadrants have exact corners.
    for (int i = 0; i < 2; ++i) {
        if (std::abs(std::abs(p[i]) - 1) < 1e-5f) p[i] = p[i] < 0 ? -1.0f : 1.0f;
        else if (std::abs(p[i]) < 1e-5f) p[i] = 0;
    }
    return p;
}
} // namespace

int Image::BuildFill(const UiRect& rect, const Vec4& uv, FillMethod method, int origin, float amount, bool clockwise,
                     FillQuad out[4]) {
    amount = Clamp01(amount);
    if (amount <= 0 || rect.Empty()) return 0;
    switch (method) {
    case FillMethod::Horizontal: {
        const float w = rect.width * amount;
        // Origin 1 keeps the right edge fixed and every other value the left. At amount 0.25 a
        // rect 200 wide shows 50, starting 150 in from the left for origin 1.
        const float x = origin == 1 ? rect.x + rect.width - w : rect.x;
        out[0] = AxisQuad(rect, uv, {x, rect.y, w, rect.height});
        return 1;
    }
    case FillMethod::Vertical: {
        const float h = rect.height * amount;
        const float y = origin == 1 ? rect.y + rect.height - h : rect.y;
        out[0] = AxisQuad(rect, uv, {rect.x, y, rect.width, h});
        return 1;
    }
    case FillMethod::Radial360: {
        static constexpr float kStart[4] = {-90, 0, 90, 180}; // bottom, right, top, left
        // The double modulo keeps the index in 0 to 3 for negative origins too: -1 becomes 3, the
        // left side.
        const float start = kStart[((origin % 4) + 4) % 4];
        // Angles grow counterclockwise because y points up, so a clockwise sweep subtracts.
        const float dir = clockwise ? -1.0f : 1.0f;
        const float sweep = 360.0f * amount;
        const Vec2 c = rect.Center(), half = rect.Size() * 0.5f;
        auto toRect = [&](Vec2 n) { return c + n * half; };
        int count = 0;
        for (int k = 0; k < 4; ++k) {
            // Each pass covers at most one quarter turn. Amount 0.6 sweeps 216 degrees, giving 90,
            // 90 and 36; the fourth pass clamps to 0 and stops.
            const float r = std::clamp(sweep - 90.0f * k, 0.0f, 90.0f);
            if (r <= 0) break;
            const float a0 = start + dir * 90.0f * k;
            const Vec2 midA = toRect(SquareBoundary(a0));
            // Scaling by the half size happens after the square is worked out, so 45 degrees off
            // an axis meets the rect's corner whatever its proportions.
            const Vec2 corner = toRect(SquareBoundary(a0 + dir * 45.0f));
            const Vec2 cut = toRect(SquareBoundary(a0 + dir * r));
            FillQuad& q = out[count++];
            // Past 45 degrees the cut has turned the corner, so the corner must be a vertex of its
            // own. Up to there the piece is a triangle, and the cut point is repeated to keep four
            // vertices.
            if (r > 45.0f) q.position = {c, midA, corner, cut};
            else q.position = {c, midA, cut, cut};
            for (int i = 0; i < 4; ++i) q.uv[i] = UvAt(rect, uv, q.position[i]);
        }
        return count;
    }
    }
    return 0;
}

void Image::SetNativeSize() {
    if (!HasSprite()) return;
    if (auto* rt = GetNode().GetComponent<RectTransform>()) rt->SetSize(m_sprite.Size());
}

UiRect Image::M_DrawRect(const UiRect& rect) const {
    if (!m_preserveAspect || !HasSprite() || rect.Empty()) return rect;
    const Vec2 s = m_sprite.Size();
    if (s.x <= 0 || s.y <= 0) return rect;
    // The smaller ratio makes the whole sprite fit: 100 x 50 in a 200 x 200 rect scales by 2 to
    // 200 x 100, centred with 50 free above and below.
    const float scale = std::min(rect.width / s.x, rect.height / s.y);
    const Vec2 size = s * scale;
    const Vec2 c = rect.Center();
    return {c.x - size.x * 0.5f, c.y - size.y * 0.5f, size.x, size.y};
}

void Image::Populate(UiMeshBuilder& builder, const UiRect& rect) {
    const Texture* tex = HasSprite() ? m_sprite.texture.get() : nullptr;
    const Vec4 uv = HasSprite() ? m_sprite.Uv() : Vec4(0, 0, 1, 1);
    switch (m_type) {
    case ImageType::Simple:
        builder.Rect(M_DrawRect(rect), uv, tex, GetColor());
        return;
    case ImageType::Sliced:
        // Without a sprite or borders there is nothing to slice, so one quad is stretched over the
        // rect.
        if (HasSprite() && m_sprite.HasBorder()) M_PopulateSliced(builder, rect);
        else builder.Rect(rect, uv, tex, GetColor());
        return;
    case ImageType::Filled: {
        FillQuad quads[4];
        const UiRect r = M_DrawRect(rect);
        const int n = BuildFill(r, uv, m_fillMethod, m_fillOrigin, m_fillAmount, m_fillClockwise, quads);
        for (int i = 0; i < n; ++i) builder.Quad(quads[i].position, quads[i].uv, tex, GetColor());
        return;
    }
    }
}

void Image::M_PopulateSliced(UiMeshBuilder& builder, const UiRect& rect) {
    const Texture* tex = m_sprite.texture.get();
    const float tw = static_cast<float>(tex->Width()), th = static_cast<float>(tex->Height());
    // The border is stored as left, bottom, right, top.
    float l = m_sprite.border.x, b = m_sprite.border.y, r = m_sprite.border.z, t = m_sprite.border.w;
    // Uvs of the slice lines come from the sprite's own borders...
    const PixelRect& p = m_sprite.rect;
    // These must be computed before the borders shrink below, or the corners would lose part of
    // their picture. With a texture 128 wide, a sprite at x 32 and a left border of 8, the first
    // two values are 0.25 and 0.3125.
    const float us[4] = {p.x / tw, (p.x + l) / tw, (p.x + p.w - r) / tw, (p.x + p.w) / tw};
    const float vs[4] = {(p.y + p.h) / th, (p.y + p.h - b) / th, (p.y + t) / th, p.y / th}; // bottom to top
    // ...while the positions shrink the borders proportionally when the rect is too small for them.
    if (l + r > rect.width && l + r > 0) {
        // Left and right borders of 20 in a rect 30 wide shrink by 0.75 to 15 each, which leaves
        // the middle column empty.
        const float k = rect.width / (l + r);
        l *= k;
        r *= k;
    }
    if (b + t > rect.height && b + t > 0) {
        const float k = rect.height / (b + t);
        b *= k;
        t *= k;
    }
    const float xs[4] = {rect.x, rect.x + l, rect.x + rect.width - r, rect.x + rect.width};
    const float ys[4] = {rect.y, rect.y + b, rect.y + rect.height - t, rect.y + rect.height};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            const UiRect cell{xs[i], ys[j], xs[i + 1] - xs[i], ys[j + 1] - ys[j]};
            // Borders of zero, or ones that use up the rect, leave cells with no area; these add
            // no quad.
            if (cell.width <= 0 || cell.height <= 0) continue;
            // Rows run bottom to top, so the cell's upper v is at j + 1 and goes first.
            builder.Rect(cell, Vec4(us[i], vs[j + 1], us[i + 1], vs[j]), tex, GetColor());
        }
}
} // namespace atelier
