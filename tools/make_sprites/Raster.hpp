/*
 * Turns shapes into pixels in stages. Shape functions return closures that measure the distance
 * from a point to an edge, and combinators wrap closures in new ones; nothing is drawn until
 * Raster::Fill evaluates the result at the pixel centres. Fill turns distance into coverage, asks
 * a Paint for the colour and blends it over what the image holds. Colours passed in have straight
 * alpha while stored pixels are premultiplied, and Bytes converts back at the end.
 */
#pragma once
// Drawing kit of the sprite generator: shapes as signed distance functions (negative inside, in
// pixels), filled with one pixel of anti-aliasing onto a premultiplied float image, with soft
// shadows, outlines and vertical gradients. Header-only: it belongs to make_sprites alone.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

namespace sprites {
struct V2 {
    float x = 0, y = 0;
    V2() = default;
    V2(float x_, float y_) : x(x_), y(y_) {}
    V2 operator+(V2 o) const { return {x + o.x, y + o.y}; }
    V2 operator-(V2 o) const { return {x - o.x, y - o.y}; }
    V2 operator*(float k) const { return {x * k, y * k}; }
    V2 operator/(float k) const { return {x / k, y / k}; }
};
inline float Dot(V2 a, V2 b) { return a.x * b.x + a.y * b.y; }
inline float Len(V2 a) { return std::sqrt(Dot(a, a)); }
inline V2 Abs(V2 a) { return {std::abs(a.x), std::abs(a.y)}; }
// With y pointing down, a positive angle turns clockwise on screen: {1, 0} by 90 degrees becomes
// {0, 1}, which is downwards.
inline V2 Rot(V2 p, float deg) {
    const float a = deg * 3.14159265f / 180.0f, c = std::cos(a), s = std::sin(a);
    return {p.x * c - p.y * s, p.x * s + p.y * c};
}

struct Rgba {
    float r = 0, g = 0, b = 0, a = 0;
};
inline Rgba Hex(unsigned rgb, float a = 1) {
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f, a};
}
// t is not clamped, so a value outside 0 to 1 overshoots the two colours.
inline Rgba Mix(Rgba a, Rgba b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
inline Rgba Lighter(Rgba c, float t = 0.35f) { return Mix(c, Hex(0xFFFFFF, c.a), t); }
// Darker towards the kit's plum ink rather than black, which keeps the pastel mood.
inline Rgba Darker(Rgba c, float t = 0.35f) { return Mix(c, Hex(0x5B3F63, c.a), t); }

using Sdf = std::function<float(V2)>;
using Paint = std::function<Rgba(V2)>;

// ---- shapes (p in pixels, y down) ----
inline Sdf Circle(V2 c, float r) {
    return [=](V2 p) { return Len(p - c) - r; };
}
inline Sdf Ellipse(V2 c, V2 r) {
    return [=](V2 p) {
        const V2 q = p - c;
        const float k = Len({q.x / r.x, q.y / r.y});
        // The zero line is exact, but other distances are scaled by the smaller radius. With radii
        // 11 and 7, a point 1 px beyond the long end gives (12 / 11 - 1) * 7 = 0.64, so rings and
        // blur come out uneven on flat ellipses.
        return (k - 1) * std::min(r.x, r.y);
    };
}
inline Sdf Box(V2 c, V2 half, float radius = 0, float angle = 0) {
    return [=](V2 p) {
        // Turning the point back by the angle lets the rest treat the box as upright, and Abs
        // folds it into one corner. For half {10, 5} and radius 2, the centre gives q0 = (-8, -3)
        // and a result of -3 - 2 = -5, the depth to the nearest side.
        const V2 q0 = Abs(Rot(p - c, -angle)) - half + V2(radius, radius);
        const V2 q(std::max(q0.x, 0.0f), std::max(q0.y, 0.0f));
        return Len(q) + std::min(std::max(q0.x, q0.y), 0.0f) - radius;
    };
}
inline Sdf Capsule(V2 a, V2 b, float r) {
    return [=](V2 p) {
        const V2 pa = p - a, ba = b - a;
        // The lower limit on the divisor covers a == b, where h becomes 0 and the shape is a
        // circle.
        const float h = std::clamp(Dot(pa, ba) / std::max(1e-6f, Dot(ba, ba)), 0.0f, 1.0f);
        return Len(pa - ba * h) - r;
    };
}
// Exact distance to a simple polygon (any winding).
inline Sdf Polygon(std::vector<V2> v) {
    return [v](V2 p) {
        float d = Dot(p - v[0], p - v[0]);
        float s = 1;
        for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
            const V2 e = v[j] - v[i], w = p - v[i];
            const V2 b = w - e * std::clamp(Dot(w, e) / Dot(e, e), 0.0f, 1.0f);
            d = std::min(d, Dot(b, b));
            // Flips the sign for each edge that a horizontal ray from p crosses, so an odd count
            // means inside. Using >= at one end and < at the other counts a shared vertex once.
            // The list must not be empty.
            const bool c1 = p.y >= v[i].y, c2 = p.y < v[j].y, c3 = e.x * w.y > e.y * w.x;
            if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
        }
        return s * std::sqrt(d);
    };
}
inline std::vector<V2> StarPoints(V2 c, float outer, float inner, int points, float rotDeg = -90) {
    std::vector<V2> v;
    for (int i = 0; i < points * 2; ++i) {
        const float r = i % 2 == 0 ? outer : inner;
        // Outer and inner points alternate in steps of 180 / points degrees, 36 for five points,
        // and -90 puts the first one at the top.
        const float a = (rotDeg + 180.0f * i / points) * 3.14159265f / 180.0f;
        v.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
    }
    return v;
}
inline Sdf Star(V2 c, float outer, float inner, int points = 5) { return Polygon(StarPoints(c, outer, inner, points)); }
inline Sdf Heart(V2 c, float s) {
    // Two circles and a rounded point.
    const Sdf a = Circle(c + V2(-0.5f * s, -0.25f * s), 0.55f * s), b = Circle(c + V2(0.5f * s, -0.25f * s), 0.55f * s);
    const Sdf t = Polygon({c + V2(-1.02f * s, -0.05f * s), c + V2(1.02f * s, -0.05f * s), c + V2(0, 1.05f * s)});
    return [=](V2 p) { return std::min({a(p), b(p), t(p)}); };
}
// The closure holds its own copies of a and b, so a caller may reassign or drop them. Growing a
// union gives the same result as joining the grown parts.
inline Sdf Union(Sdf a, Sdf b) {
    return [=](V2 p) { return std::min(a(p), b(p)); };
}
inline Sdf Subtract(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), -b(p)); };
}
inline Sdf Intersect(Sdf a, Sdf b) {
    return [=](V2 p) { return std::max(a(p), b(p)); };
}
// A positive r expands the shape and a negative one insets it.
inline Sdf Grow(Sdf a, float r) {
    return [=](V2 p) { return a(p) - r; };
}
// The band is centred on the edge, half its width on either side.
inline Sdf Ring(Sdf a, float width) {
    return [=](V2 p) { return std::abs(a(p)) - width * 0.5f; };
}

// ---- the image ----
class Raster {
public:
    // Pixels start fully transparent. Neither size may be negative, as the cast would turn it into
    // a huge count.
    Raster(int w, int h) : m_w(w), m_h(h), m_px(static_cast<std::size_t>(w) * h) {}
    int W() const { return m_w; }
    int H() const { return m_h; }
    const Rgba& At(int x, int y) const { return m_px[static_cast<std::size_t>(y) * m_w + x]; }
    Rgba& At(int x, int y) { return m_px[static_cast<std::size_t>(y) * m_w + x]; }

    // Paints `paint` where `shape` covers, with `soft` pixels of edge blur (1 = crisp AA).
    void Fill(const Sdf& shape, const Paint& paint, float soft = 1.0f) {
        for (int y = 0; y < m_h; ++y)
            for (int x = 0; x < m_w; ++x) {
                const V2 p(x + 0.5f, y + 0.5f);
                const float d = shape(p);
                // With soft = 1, a distance of -0.5 gives full coverage, 0 gives half and 0.5
                // gives none. soft must be above 0 because it divides.
                const float cov = std::clamp(0.5f - d / soft, 0.0f, 1.0f);
                if (cov <= 0) continue;
                Rgba c = paint(p);
                Over(At(x, y), c, cov);
            }
    }
    void Fill(const Sdf& shape, Rgba color, float soft = 1.0f) {
        Fill(shape, [color](V2) { return color; }, soft);
    }
    void Stroke(const Sdf& shape, float width, Rgba color) { Fill(Ring(shape, width), color); }
    // A soft shadow of the shape, moved by `offset` and blurred over `blur` pixels.
    void Shadow(const Sdf& shape, V2 offset, float blur, Rgba color) {
        // Subtracting the offset from the point moves the shape by plus the offset. The added 0.35
        // * blur shrinks it, so the blur reaches only 0.15 * blur past the moved edge: 0.9 px for
        // a blur of 6.
        Fill([&](V2 p) { return shape(p - offset) + blur * 0.35f; }, color, blur);
    }
    // Writes another raster on top at (ox, oy).
    void Blit(const Raster& src, int ox, int oy, float alpha = 1) {
        for (int y = 0; y < src.H(); ++y)
            for (int x = 0; x < src.W(); ++x) {
                const int tx = ox + x, ty = oy + y;
                if (tx < 0 || ty < 0 || tx >= m_w || ty >= m_h) continue;
                const Rgba& s = src.At(x, y); // premultiplied
                Rgba& d = At(tx, ty);
                const float a = s.a * alpha;
                // The source colour already contains its own alpha, so it is scaled by the extra
                // alpha alone and not by a.
                d.r = s.r * alpha + d.r * (1 - a);
                d.g = s.g * alpha + d.g * (1 - a);
                d.b = s.b * alpha + d.b * (1 - a);
                d.a = a + d.a * (1 - a);
            }
    }
    // Every covered pixel becomes `color`, keeping its coverage (a silhouette).
    Raster Silhouette(Rgba color) const {
        Raster out(m_w, m_h);
        for (std::size_t i = 0; i < m_px.size(); ++i) {
            const float a = m_px[i].a * color.a;
            out.m_px[i] = {color.r * a, color.g * a, color.b * a, a};
        }
        return out;
    }
    // Straight-alpha RGBA8 rows, top first.
    std::vector<unsigned char> Bytes() const {
        std::vector<unsigned char> out(m_px.size() * 4);
        for (std::size_t i = 0; i < m_px.size(); ++i) {
            const Rgba& p = m_px[i];
            const float a = std::clamp(p.a, 0.0f, 1.0f);
            const auto byte = [](float v) { return static_cast<unsigned char>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
            // Dividing by alpha undoes the premultiplication; fully transparent pixels become 0
            // instead of dividing by zero.
            out[i * 4 + 0] = byte(a > 0 ? p.r / a : 0);
            out[i * 4 + 1] = byte(a > 0 ? p.g / a : 0);
            out[i * 4 + 2] = byte(a > 0 ? p.b / a : 0);
            out[i * 4 + 3] = byte(a);
        }
        return out;
    }

private:
    static void Over(Rgba& d, Rgba c, float cov) {
        // c is straight and d premultiplied, so only c is multiplied by its alpha here.
        const float a = c.a * cov;
        d.r = c.r * a + d.r * (1 - a);
        d.g = c.g * a + d.g * (1 - a);
        d.b = c.b * a + d.b * (1 - a);
        d.a = a + d.a * (1 - a);
    }
    int m_w, m_h;
    std::vector<Rgba> m_px;
};

// Vertical gradient from `top` to `bottom` between y0 and y1.
inline Paint VGradient(Rgba top, Rgba bottom, float y0, float y1) {
    // Outside y0 to y1 the end colours continue. The minimum span of 1 px avoids a division by
    // zero when the limits meet.
    return [=](V2 p) { return Mix(top, bottom, std::clamp((p.y - y0) / std::max(1.0f, y1 - y0), 0.0f, 1.0f)); };
}

// The house style: soft shadow below, outline in a deeper shade, body with a light top, and a
// glossy highlight band.
struct Style {
    // Callers fill this struct by position in braces, so reordering the fields would silently
    // change their meaning.
    bool shadow = true;
    bool outline = true;
    bool gloss = true;
    float outlineWidth = 3.0f;
    float shadowOffset = 4.0f;
    float shadowBlur = 6.0f;
};
inline void Styled(Raster& r, const Sdf& shape, Rgba base, float top, float bottom, Style s = {}) {
    if (s.shadow) r.Shadow(shape, {0, s.shadowOffset}, s.shadowBlur, Hex(0x5B3F63, 0.28f));
    if (s.outline) r.Fill(Grow(shape, s.outlineWidth * 0.5f), Darker(base, 0.45f));
    // The body covers the middle of the outline fill, leaving a line outlineWidth wide centred on
    // the edge. It is inset by the same amount even when the outline is off.
    r.Fill(Grow(shape, -s.outlineWidth * 0.5f), VGradient(Lighter(base, 0.25f), Darker(base, 0.08f), top, bottom));
    if (s.gloss) {
        const float h = bottom - top;
        // The gloss is cut at 42% of the height while its fade would end at 45%, so the alpha left
        // at the cut is only 0.03. top and bottom should match the shape's real extent, since they
        // place both gradient and gloss.
        const Sdf band = Intersect(Grow(shape, -s.outlineWidth * 0.5f - std::max(2.0f, h * 0.06f)),
                                   [=](V2 p) { return p.y - (top + h * 0.42f); });
        r.Fill(band, VGradient(Hex(0xFFFFFF, 0.45f), Hex(0xFFFFFF, 0.0f), top, top + h * 0.45f));
    }
}
} // namespace sprites
