/*
 * Draws the interface art in code: a function makes a transparent Raster, places shapes in pixel
 * coordinates with y pointing down, paints them and returns the image by value. Styled supplies
 * shadow, outline, body and gloss, while plain Fill calls add flat details. Later paint covers
 * earlier paint, so the order of calls inside a function decides what lies in front. Nothing but
 * the constant palette is shared between calls.
 */
#pragma once
// The UI kit of the sprite generator: buttons, cards, bars, frames, toggles, tabs and the small
// symbol icons, all in the house style (Raster.hpp).
#include "Raster.hpp"

namespace sprites {
namespace pal {
// Darker and the shadow code spell out Ink's value 0x5B3F63 again instead of using this constant,
// so changing Ink alone leaves outlines and shadows as they were.
inline const Rgba Pink = Hex(0xF7A8B8), Rose = Hex(0xF48FB1), Mint = Hex(0xA8E6CF), Sky = Hex(0xA8D8EA),
                  Lemon = Hex(0xFFE49A), Lilac = Hex(0xCDB4DB), Peach = Hex(0xFFD6A5), Cream = Hex(0xFFF8F0),
                  Gold = Hex(0xFFCB5C), Coral = Hex(0xFF9AA2), Teal = Hex(0x7FC8C2), Ink = Hex(0x5B3F63),
                  White = Hex(0xFFFFFF), Grey = Hex(0xD9D3E0), Skin = Hex(0xFFE1CC);
}

inline V2 Mid(const Raster& r) { return {r.W() * 0.5f, r.H() * 0.5f}; }

// A rounded button body that nine-slices: the shadow sits inside the border.
inline Raster RoundedButton(int w, int h, Rgba c, float radius) {
    Raster r(w, h);
    // Lifting the centre by 3 px leaves 6 px free above the body and 12 below, of which the
    // default shadow takes about 5. Keep the radius within the smaller half size (h / 2 - 9 on a
    // wide button), or the corner arcs cross the middle line.
    const V2 m(w * 0.5f, h * 0.5f - 3);
    Styled(r, Box(m, {w * 0.5f - 6, h * 0.5f - 9}, radius), c, 3, h - 12.0f);
    return r;
}
inline Raster CircleButton(int size, Rgba c) {
    Raster r(size, size);
    const V2 m(size * 0.5f, size * 0.5f - 3);
    Styled(r, Circle(m, size * 0.5f - 9), c, 6, size - 12.0f);
    return r;
}
inline Raster PanelCard(int size, Rgba body, Rgba rim) {
    Raster r(size, size);
    const V2 m(size * 0.5f, size * 0.5f - 3);
    const Sdf s = Box(m, {size * 0.5f - 8, size * 0.5f - 11}, 34);
    r.Shadow(s, {0, 5}, 8, Hex(0x5B3F63, 0.25f));
    // Nested fills make the border: from 2 px outside the edge to 2 px inside stays dark, the next
    // 6 px show the rim, and the body starts 8 px in. Each covers the middle of the one before.
    r.Fill(Grow(s, 2), Darker(rim, 0.3f));
    r.Fill(Grow(s, -2), rim);
    r.Fill(Grow(s, -8), VGradient(Lighter(body, 0.3f), body, 10, size - 10.0f));
    return r;
}
inline Raster BarFrame(int w, int h) {
    Raster r(w, h);
    // A radius equal to the half height makes both ends half circles. The groove is inset 6 px
    // more and is h - 24 px high, so a 40 px frame has a 16 px groove.
    const Sdf s = Box({w * 0.5f, h * 0.5f - 1}, {w * 0.5f - 4, h * 0.5f - 6}, h * 0.5f - 6);
    r.Shadow(s, {0, 3}, 4, Hex(0x5B3F63, 0.25f));
    r.Fill(Grow(s, 1.5f), Darker(pal::Lilac, 0.4f));
    r.Fill(Grow(s, -1.5f), pal::White);
    r.Fill(Grow(s, -6), VGradient(Darker(pal::Lilac, 0.15f), Lighter(pal::Lilac, 0.2f), 6, h - 6.0f));
    return r;
}
inline Raster BarFill(int w, int h, Rgba c) {
    Raster r(w, h);
    const Sdf s = Box({w * 0.5f, h * 0.5f}, {w * 0.5f - 2, h * 0.5f - 2}, h * 0.5f - 2);
    r.Fill(s, VGradient(Lighter(c, 0.35f), Darker(c, 0.1f), 2, h - 2.0f));
    // The highlight is the pill inset by 3 px and cut where p.y passes 42% of the height.
    // Capturing h by reference works because Fill is done with the shape before this function
    // returns.
    r.Fill(Intersect(Grow(s, -3), [&](V2 p) { return p.y - h * 0.42f; }), Hex(0xFFFFFF, 0.4f));
    return r;
}
inline Raster Frame(int size, Rgba c, float width, bool glow) {
    Raster r(size, size);
    const Sdf s = Box(Mid(r), {size * 0.5f - 10, size * 0.5f - 10}, 22);
    if (glow) r.Fill(Ring(s, width + 10), WithAlpha(pal::Gold, 0.35f), 8);
    // Ring centres its width on the edge, so 3 px extra shows as a 1.5 px dark line on both sides
    // of the coloured ring.
    r.Fill(Ring(s, width + 3), Darker(c, 0.4f));
    r.Fill(Ring(s, width), c);
    return r;
}
inline Raster Toggle(bool on) {
    Raster r(160, 88);
    const Rgba c = on ? pal::Mint : pal::Grey;
    const Sdf track = Box({80, 42}, {70, 30}, 30);
    Styled(r, track, c, 12, 72);
    // Both positions lie 32 px from the track's centre at x = 80, which keeps the knob 14 px from
    // the near end.
    const V2 knob(on ? 112.0f : 48.0f, 42);
    // The braces fill Style by position: shadow and outline on, gloss off, then outline width 3,
    // shadow offset 3 and blur 4.
    Styled(r, Circle(knob, 24), pal::White, 18, 66, {true, true, false, 3, 3, 4});
    if (on) {
        r.Fill(Capsule(knob + V2(-9, 1), knob + V2(-2, 8), 3.5f), Darker(pal::Mint, 0.3f));
        r.Fill(Capsule(knob + V2(-2, 8), knob + V2(10, -7), 3.5f), Darker(pal::Mint, 0.3f));
    } else {
        r.Fill(Ring(Circle(knob, 8), 4), Darker(pal::Grey, 0.3f));
    }
    return r;
}
inline Raster Tab(bool pressed) {
    Raster r(128, 96);
    const Rgba c = pressed ? pal::Pink : pal::Lilac;
    const Sdf s = Box({64, 50}, {56, 40}, 24);
    Styled(r, s, pressed ? c : Lighter(c, 0.25f), 10, 90);
    return r;
}

// ---- symbols ----
inline Raster Coin(int size) {
    Raster r(size, size);
    const V2 m = Mid(r);
    const float R = size * 0.42f;
    Styled(r, Circle(m, R), pal::Gold, m.y - R, m.y + R);
    r.Fill(Ring(Circle(m, R * 0.72f), 3), Darker(pal::Gold, 0.25f));
    r.Fill(Grow(Star(m, R * 0.45f, R * 0.2f), 1.5f), Lighter(pal::Gold, 0.45f));
    return r;
}
inline Raster StarIcon(int size, Rgba c = pal::Gold) {
    Raster r(size, size);
    const V2 m = Mid(r) + V2(0, 2);
    const float R = size * 0.42f;
    // The star is built 4 px short and then grown by 4, so its tips are rounded yet still end at
    // R. The lower points reach only about 0.81 R below the centre, where the gradient ends too.
    Styled(r, Grow(Star(m, R - 4, R * 0.42f), 4), c, m.y - R, m.y + R * 0.8f);
    return r;
}
inline Raster Gift(int size) {
    Raster r(size, size);
    // Coordinates are laid out on a 96 by 96 grid and scaled by s. Styled's outline and shadow
    // stay in plain pixels, so they look heavier on a small icon.
    const float s = size / 96.0f;
    Styled(r, Box({48 * s, 62 * s}, {32 * s, 24 * s}, 6 * s), pal::Pink, 38 * s, 86 * s);
    Styled(r, Box({48 * s, 38 * s}, {37 * s, 9 * s}, 6 * s), pal::Rose, 29 * s, 47 * s);
    r.Fill(Box({48 * s, 60 * s}, {6 * s, 27 * s}), pal::Lemon);
    r.Fill(Ellipse({38 * s, 24 * s}, {11 * s, 7 * s}), pal::Lemon);
    r.Fill(Ellipse({58 * s, 24 * s}, {11 * s, 7 * s}), pal::Lemon);
    r.Fill(Circle({48 * s, 27 * s}, 5 * s), Darker(pal::Lemon, 0.2f));
    return r;
}
inline Raster Cog(int size) {
    Raster r(size, size);
    const V2 m = Mid(r);
    const float R = size * 0.3f;
    Sdf s = Circle(m, R);
    // A tooth is 18 px long and centred 6 px outside the disc, so it runs from R - 3 to R + 15 and
    // overlaps the disc. These are fixed pixels: at size 96, R is 28.8 and the teeth end at 43.8
    // of the 48 available.
    for (int i = 0; i < 8; ++i) s = Union(s, Box(m + Rot({R + 6, 0}, i * 45.0f), {9, 8}, 3, i * 45.0f));
    s = Subtract(s, Circle(m, R * 0.45f));
    Styled(r, s, pal::Sky, m.y - R - 12, m.y + R + 12);
    return r;
}
inline Raster Cross(int size) {
    Raster r(size, size);
    const V2 m = Mid(r);
    const float k = size * 0.22f;
    Styled(r, Circle(m, size * 0.42f), pal::Coral, 4, size - 4.0f);
    const Sdf x = Union(Capsule(m + V2(-k, -k), m + V2(k, k), size * 0.07f), Capsule(m + V2(-k, k), m + V2(k, -k), size * 0.07f));
    r.Fill(x, pal::White);
    return r;
}
inline Raster Play(int size) {
    Raster r(size, size);
    const V2 m = Mid(r);
    Styled(r, Circle(m, size * 0.42f), pal::Mint, 4, size - 4.0f);
    const float k = size * 0.18f;
    r.Fill(Grow(Polygon({m + V2(-k * 0.7f, -k), m + V2(k * 1.1f, 0), m + V2(-k * 0.7f, k)}), 3), pal::White);
    return r;
}
inline Raster Tick(int size, Rgba c = pal::Mint) {
    Raster r(size, size);
    const float s = size / 64.0f;
    const Sdf t = Union(Capsule({14 * s, 33 * s}, {26 * s, 45 * s}, 6 * s), Capsule({26 * s, 45 * s}, {50 * s, 18 * s}, 6 * s));
    Styled(r, t, c, 12 * s, 52 * s, {true, true, false, 3, 3, 4});
    return r;
}
inline Raster Lock(int size) {
    Raster r(size, size);
    const float s = size / 96.0f;
    // The shackle is a closed ring reaching down to y = 60 on the grid. The body, which starts at
    // y = 38, must be drawn after it to hide the lower part.
    Styled(r, Ring(Box({48 * s, 36 * s}, {16 * s, 20 * s}, 16 * s), 8 * s), pal::Grey, 14 * s, 50 * s, {true, true, false});
    Styled(r, Box({48 * s, 60 * s}, {27 * s, 22 * s}, 9 * s), pal::Lilac, 38 * s, 82 * s);
    r.Fill(Capsule({48 * s, 56 * s}, {48 * s, 66 * s}, 4.5f * s), Darker(pal::Lilac, 0.5f));
    return r;
}
inline Raster HeartIcon(int size, Rgba c = pal::Rose) {
    Raster r(size, size);
    const V2 m = Mid(r) + V2(0, -2);
    Styled(r, Heart(m, size * 0.34f), c, m.y - size * 0.38f, m.y + size * 0.36f);
    return r;
}
inline Raster Bag(int size) {
    Raster r(size, size);
    const float s = size / 96.0f;
    r.Fill(Ring(Ellipse({48 * s, 34 * s}, {16 * s, 18 * s}), 6 * s), Darker(pal::Peach, 0.4f));
    Styled(r, Polygon({{20 * s, 38 * s}, {76 * s, 38 * s}, {82 * s, 84 * s}, {14 * s, 84 * s}}), pal::Peach, 38 * s, 84 * s);
    r.Fill(Heart({48 * s, 58 * s}, 9 * s), pal::Rose);
    return r;
}
inline Raster Sofa(int size, Rgba c = pal::Sky) {
    Raster r(size, size);
    const float s = size / 96.0f;
    Styled(r, Box({48 * s, 46 * s}, {30 * s, 18 * s}, 10 * s), c, 28 * s, 64 * s);
    Styled(r, Box({48 * s, 64 * s}, {38 * s, 12 * s}, 8 * s), Darker(c, 0.1f), 52 * s, 76 * s);
    Styled(r, Box({14 * s, 58 * s}, {8 * s, 16 * s}, 7 * s), c, 42 * s, 74 * s);
    Styled(r, Box({82 * s, 58 * s}, {8 * s, 16 * s}, 7 * s), c, 42 * s, 74 * s);
    r.Fill(Capsule({22 * s, 78 * s}, {22 * s, 86 * s}, 3 * s), pal::Ink);
    r.Fill(Capsule({74 * s, 78 * s}, {74 * s, 86 * s}, 3 * s), pal::Ink);
    return r;
}
inline Raster Sparkle(int size, Rgba c = pal::White) {
    Raster r(size, size);
    const V2 m = Mid(r);
    // Blur spreads half of the soft width to either side of the edge, so the halo ends at 0.3 +
    // 0.125 = 0.425 of the size, inside the image.
    r.Fill(Circle(m, size * 0.3f), WithAlpha(c, 0.25f), size * 0.25f);
    r.Fill(Grow(Star(m, size * 0.44f, size * 0.1f, 4), 1), c);
    return r;
}
inline Raster AdBadge(int size, Rgba c) {
    Raster r(size, size);
    const float s = size / 64.0f;
    Styled(r, Box({32 * s, 34 * s}, {24 * s, 18 * s}, 7 * s), c, 16 * s, 52 * s, {true, true, true, 2.5f, 3, 4});
    r.Fill(Grow(Polygon({{27 * s, 26 * s}, {40 * s, 34 * s}, {27 * s, 42 * s}}), 1.5f * s), pal::White);
    r.Fill(Capsule({24 * s, 8 * s}, {30 * s, 15 * s}, 2 * s), Darker(c, 0.4f));
    r.Fill(Capsule({40 * s, 8 * s}, {34 * s, 15 * s}, 2 * s), Darker(c, 0.4f));
    return r;
}
inline Raster Spinner(int size) {
    Raster r(size, size);
    const V2 m = Mid(r);
    for (int i = 0; i < 8; ++i) {
        // Starts at the top and steps clockwise. The last dot has radius 0.05 + 0.084 = 0.134 of
        // the size, so it reaches 0.33 + 0.134 = 0.464 and stays inside the image.
        const V2 p = m + Rot({0, -size * 0.33f}, i * 45.0f);
        r.Fill(Circle(p, size * (0.05f + 0.012f * i)), Mix(pal::Lilac, pal::Rose, i / 7.0f));
    }
    return r;
}
inline Raster Glow(int size, Rgba c) {
    Raster r(size, size);
    const V2 m = Mid(r);
    const float R = size * 0.5f;
    for (int i = 0; i < 12; ++i) {
        // Twelve rays, 12 degrees wide with 18 degrees between them. Their alpha falls to 0 at R,
        // so they fade out before the image border cuts them.
        const float a0 = i * 30.0f - 6, a1 = i * 30.0f + 6;
        r.Fill(Polygon({m, m + Rot({R, 0}, a0), m + Rot({R, 0}, a1)}),
               [=](V2 p) { return WithAlpha(c, 0.55f * std::max(0.0f, 1 - Len(p - m) / R)); }, 3);
    }
    r.Fill(Circle(m, R * 0.55f), [=](V2 p) { return WithAlpha(Lighter(c, 0.5f), 0.7f * std::max(0.0f, 1 - Len(p - m) / (R * 0.55f))); }, 2);
    return r;
}
inline Raster TouchLight(int size) {
    Raster r(size, size);
    const V2 m = Mid(r);
    const float R = size * 0.46f;
    r.Fill(Circle(m, R), [=](V2 p) { return WithAlpha(pal::White, 0.55f * std::max(0.0f, 1 - Len(p - m) / R)); }, 2);
    r.Fill(Ring(Circle(m, R * 0.7f), 5), WithAlpha(pal::White, 0.85f), 2);
    r.Fill(Ring(Circle(m, R * 0.7f), 9), WithAlpha(pal::Rose, 0.25f), 4);
    return r;
}
inline Raster Dot(int size, Rgba c, bool done) {
    Raster r(size, size);
    const V2 m = Mid(r);
    Styled(r, Circle(m, size * 0.38f), c, m.y - size * 0.38f, m.y + size * 0.38f, {true, true, true, 2.5f, 2, 3});
    if (done) {
        const float k = size / 48.0f;
        r.Fill(Union(Capsule(m + V2(-8 * k, 0), m + V2(-2 * k, 6 * k), 2.8f * k), Capsule(m + V2(-2 * k, 6 * k), m + V2(9 * k, -6 * k), 2.8f * k)),
               pal::White);
    }
    return r;
}
inline Raster LockedSlot(int size) {
    Raster r(size, size);
    const V2 m = Mid(r);
    const Sdf s = Box(m, {size * 0.5f - 10, size * 0.5f - 10}, 20);
    r.Fill(Grow(s, -2), WithAlpha(pal::Lilac, 0.25f));
    // Dashes: the rounded outline shown only in every other stretch of its angle around the centre.
    r.Fill(Intersect(Ring(s, 5), [=](V2 p) {
               const float a = std::atan2(p.y - m.y, p.x - m.x) * 180.0f / 3.14159265f + 180.0f;
               // Negative means shown. The sine repeats every 30 degrees, so 0 to 15 is a gap and
               // 15 to 30 a dash, which gives 12 dashes and no seam at 360. This is not a true
               // distance; the factor 6 only sets how sharply a dash ends.
               return std::sin(a * 3.14159265f / 15.0f) * 6.0f;
           }),
           Darker(pal::Lilac, 0.3f));
    // At size 96 this puts a 48 px lock at (24, 24). The integer divisions centre it exactly when
    // size is a multiple of 4.
    r.Blit(Lock(size / 2), size / 4, size / 4);
    return r;
}
} // namespace sprites
