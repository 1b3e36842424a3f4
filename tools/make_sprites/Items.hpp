/*
 * Paints each picture from signed distance shapes, negative inside, onto a small raster that is
 * returned by value. Coordinates are pixels with y growing downward, and later fills cover earlier
 * ones, so the order of calls inside a function is the layering. An item's number selects its
 * colour through Hash and PastelOf and, in several families, its shape or limb angles too. No
 * function keeps changing state, so equal arguments give equal pictures. DrawDress differs in
 * painting onto the caller's raster, and the bead and nail outlines have functions of their own
 * that the painters call.
 */
#pragma once
// The game's pictures: the tutorial hands, order cards with the customer's outfit, accessories,
// polish bottles, catwalk poses, medals, furniture, and the collectables (paint colours, brush
// patterns, beads, nail stickers, tools) with their shadow silhouettes.
#include "Kit.hpp"

#include <cstdint>
#include <string>

namespace sprites {
// Small deterministic hash, so every numbered picture differs but stays the same on every run.
inline std::uint32_t Hash(std::uint32_t x) {
    // Each step can be undone in 32-bit arithmetic, as both factors are odd, so different inputs
    // never share a hash. Repeats arise only when callers reduce the result with a modulo.
    // Changing a constant would redraw all the numbered pictures.
    x ^= x >> 16;
    x *= 0x7feb352d;
    x ^= x >> 15;
    x *= 0x846ca68b;
    x ^= x >> 16;
    return x;
}
// Maps any number to one of nine colours. Different numbers may share one, and the order of the
// list matters: moving an entry recolours existing items.
inline Rgba PastelOf(int n) {
    static const Rgba kColors[] = {pal::Pink, pal::Sky, pal::Mint, pal::Lemon, pal::Lilac, pal::Peach, pal::Coral, pal::Teal, pal::Rose};
    // The cast comes first so that the product wraps without overflow, even for a negative n. The
    // 9 must match the length of kColors.
    return kColors[Hash(static_cast<std::uint32_t>(n) * 7u + 3u) % 9];
}

// The pointing hand; `pressing` bends the finger a little and adds tap marks.
inline Raster Hand(bool pressing) {
    Raster r(128, 160);
    // Pressing moves the fingertip from y = 26 to 34 while the knuckle stays at 78, so the finger
    // shortens from 52 to 44 pixels. The raster size is the same in both states, so the two
    // pictures can be swapped in place.
    const float dip = pressing ? 8.0f : 0.0f;
    const Sdf finger = Capsule({52, 26 + dip}, {52, 78}, 12);
    const Sdf palm = Box({64, 98}, {30, 28}, 16);
    const Sdf f2 = Capsule({72, 70}, {74, 86}, 11), f3 = Capsule({88, 76}, {90, 92}, 10), thumb = Capsule({34, 92}, {24, 76}, 10);
    // Joined into one shape so that the hand is styled as a whole, not finger by finger.
    const Sdf hand = Union(Union(Union(finger, palm), Union(f2, f3)), thumb);
    Styled(r, hand, pal::Skin, 14, 126, {true, true, true, 3.5f, 4, 7});
    r.Fill(Capsule({62, 84}, {64, 90}, 1.6f), Darker(pal::Skin, 0.3f));
    r.Fill(Ellipse({52, 30 + dip}, {6, 5}), Hex(0xFFFFFF, 0.55f)); // nail shine
    // The cuff starts at y = 120 and the palm ends at 126, so painting it afterwards hides the
    // wrist's edge.
    Styled(r, Box({64, 134}, {28, 14}, 7), pal::Pink, 120, 148);
    if (pressing) {
        // Tap marks radiating from the fingertip.
        const V2 tip(52, 26 + dip);
        // Three marks at -50, 0 and 50 degrees, from 17 to 25 pixels off the fingertip's centre.
        // The finger's radius is 12 and the marks' 2.5, which leaves a gap of 2.5 pixels.
        for (int i = -1; i <= 1; ++i) r.Fill(Capsule(tip + Rot({0, -17}, i * 50.0f), tip + Rot({0, -25}, i * 50.0f), 2.5f), pal::Rose);
    }
    return r;
}

// A dress on a hanger: the order card picture of one level.
inline void DrawDress(Raster& r, V2 c, float s, Rgba a, Rgba b, int pattern) {
    // Offsets are in units of s around c, from about -80 at the loop to 68 at the hem, so the
    // caller must leave that much room. The hanger is painted first and the dress then covers its
    // lower edge.
    r.Fill(Ring(Circle(c + V2(0, -70 * s), 9 * s), 3.5f * s), Darker(pal::Grey, 0.3f));
    r.Fill(Capsule(c + V2(-30 * s, -48 * s), c + V2(0, -62 * s), 3 * s), Darker(pal::Grey, 0.3f));
    r.Fill(Capsule(c + V2(30 * s, -48 * s), c + V2(0, -62 * s), 3 * s), Darker(pal::Grey, 0.3f));
    // Bodice and skirt overlap between -12 and -8, so their union has no seam at the waist. The
    // ellipse rounds the hem down to 58 + 10 = 68.
    const Sdf bodice = Polygon({c + V2(-20 * s, -50 * s), c + V2(20 * s, -50 * s), c + V2(24 * s, -8 * s), c + V2(-24 * s, -8 * s)});
    const Sdf skirt = Union(Polygon({c + V2(-22 * s, -12 * s), c + V2(22 * s, -12 * s), c + V2(52 * s, 58 * s), c + V2(-52 * s, 58 * s)}),
                            Ellipse(c + V2(0, 58 * s), {52 * s, 10 * s}));
    const Sdf dress = Union(bodice, skirt);
    Styled(r, dress, a, c.y - 50 * s, c.y + 68 * s);
    // The pattern, clipped to the skirt.
    const Sdf inner = Grow(skirt, -4 * s);
    // The remainder picks dots, stripes, hearts or a star with a hem band. A negative remainder
    // ends up in the default case.
    switch (pattern % 4) {
    case 0:
        for (int i = 0; i < 14; ++i) {
            // Fixed hash inputs put the dots in the same places on each dress. The offsets 11 and
            // 71 keep the inputs for x and y apart. 45.0f has to stay a float: the hash is
            // unsigned, and subtracting an integer 45 would wrap below zero.
            const V2 p = c + V2(((Hash(i + 11) % 90) - 45.0f) * s, ((Hash(i + 71) % 60) + 0.0f) * s);
            r.Fill(Intersect(Circle(p, 4.5f * s), inner), b);
        }
        break;
    case 1:
        for (int i = 0; i < 5; ++i) r.Fill(Intersect(Box(c + V2(0, (i * 14 - 2) * s), {60 * s, 3 * s}), inner), b);
        break;
    case 2:
        // Three hearts to a row: i = 4 gives column 0 and row 1, so its offset is (0, 28). The
        // seventh starts a third row on the left.
        for (int i = 0; i < 7; ++i) r.Fill(Intersect(Heart(c + V2((i % 3 - 1) * 26 * s, (8 + (i / 3) * 20) * s), 6 * s), inner), b);
        break;
    default:
        r.Fill(Intersect(Ring(Ellipse(c + V2(0, 50 * s), {46 * s, 8 * s}), 5 * s), inner), b);
        r.Fill(Intersect(Star(c + V2(0, 20 * s), 12 * s, 5 * s), inner), b);
        break;
    }
    // A waist ribbon.
    r.Fill(Box(c + V2(0, -10 * s), {24 * s, 4 * s}, 2 * s), Darker(b, 0.1f));
    r.Fill(Ellipse(c + V2(-7 * s, -10 * s), {6 * s, 4 * s}), b);
    r.Fill(Ellipse(c + V2(7 * s, -10 * s), {6 * s, 4 * s}), b);
}
// Accessories of the makeup step: numbers below 1000 sit on the head, up to 1999 on the chest,
// the rest are carried.
inline Raster Accessory(int n) {
    Raster r(128, 128);
    const Rgba c = PastelOf(n), d = Lighter(PastelOf(n + 4), 0.3f);
    // The number's range picks the family and the hash picks the design within it. The carried
    // family ignores kind and varies in colour only.
    const int kind = static_cast<int>(Hash(n) % 3);
    if (n < 1000) {
        if (kind == 0) { // bow
            Styled(r, Polygon({{64, 64}, {20, 38}, {16, 90}}), c, 38, 90);
            Styled(r, Polygon({{64, 64}, {108, 38}, {112, 90}}), c, 38, 90);
            // The knot comes last to cover the point where the two triangles meet.
            Styled(r, Circle({64, 64}, 12), Darker(c, 0.1f), 52, 76);
        } else if (kind == 1) { // tiara
            Styled(r, Polygon({{22, 86}, {28, 50}, {44, 70}, {64, 36}, {84, 70}, {100, 50}, {106, 86}}), pal::Gold, 36, 86);
            r.Fill(Circle({64, 56}, 7), c);
            r.Fill(Circle({32, 64}, 5), d);
            r.Fill(Circle({96, 64}, 5), d);
        } else { // flower clip
            // Petals sit 72 degrees apart and 24 pixels out. Neighbouring centres are about 28
            // pixels apart, less than two radii of 17, so the petals overlap without gaps.
            for (int i = 0; i < 5; ++i) Styled(r, Circle(V2(64, 64) + Rot({0, -24}, i * 72.0f), 17), c, 20, 108, {i == 0, true, true});
            Styled(r, Circle({64, 64}, 13), pal::Lemon, 51, 77);
        }
    } else if (n < 2000) {
        r.Fill(Ring(Ellipse({64, 40}, {40, 34}), 3), Darker(pal::Gold, 0.2f));
        for (int i = 0; i < 9; ++i) {
            // The angles run from 200 to 340 degrees. The minus before the sine turns them into
            // y-down coordinates, so the beads hang on the lower half of the chain: i = 4 is at
            // 270 degrees and lands on (64, 74).
            const float a = 200.0f + i * 17.5f;
            const V2 p = V2(64, 40) + V2(std::cos(a * 3.14159265f / 180) * 40, -std::sin(a * 3.14159265f / 180) * 34);
            Styled(r, Circle(p, 6), i % 2 ? d : c, p.y - 6, p.y + 6, {false, true, true, 2, 0, 0});
        }
        Styled(r, kind == 0 ? Heart({64, 88}, 16) : kind == 1 ? Star({64, 88}, 20, 9) : Circle({64, 88}, 15), c, 70, 106);
    } else {
        // The bag's body starts at y = 52 and is painted next, so only the upper part of this ring
        // shows as the handle.
        r.Fill(Ring(Ellipse({64, 46}, {24, 22}), 6), Darker(c, 0.35f));
        Styled(r, Box({64, 80}, {40, 28}, 12), c, 52, 108);
        r.Fill(Box({64, 70}, {40, 3}), d);
        Styled(r, Circle({64, 72}, 7), pal::Gold, 65, 79);
    }
    return r;
}
inline Raster PolishBottle(int n) {
    Raster r(96, 128);
    // Multiplying by 3 and adding 1 gives the hash another input than Accessory uses for the same
    // n.
    const Rgba c = PastelOf(n * 3 + 1);
    Styled(r, Box({48, 26}, {14, 20}, 5), pal::Ink, 6, 46, {true, true, true, 2.5f, 2, 3});
    Styled(r, Box({48, 82}, {32, 34}, 16), c, 48, 116);
    r.Fill(Box({36, 78}, {5, 20}, 5), Hex(0xFFFFFF, 0.55f));
    return r;
}
inline Raster DecoFrame(int k) {
    Raster r(128, 128);
    const V2 m = Mid(r);
    const Rgba c = k == 1 ? pal::Pink : k == 2 ? pal::Sky : pal::Lemon;
    // Each pass below wraps the shape built so far in another union, and the result is styled once
    // as a single outline. A k other than 1 to 3 keeps the plain rounded box in lemon.
    Sdf s = Box(m, {50, 50}, 24);
    if (k == 1) for (int i = 0; i < 12; ++i) s = Union(s, Circle(m + Rot({0, -52}, i * 30.0f), 12)); // scalloped
    if (k == 2) for (int i = 0; i < 4; ++i) s = Union(s, Star(m + Rot({-46, -46}, i * 90.0f), 18, 8));
    if (k == 3) for (int i = 0; i < 4; ++i) s = Union(s, Heart(m + Rot({0, -54}, i * 90.0f), 11));
    Styled(r, s, c, 6, 122);
    // The window's half size is 40 against the frame's 50, which leaves a rim of 10 pixels around
    // the white centre.
    r.Fill(Box(m, {40, 40}, 18), pal::White);
    return r;
}
inline Raster Pose(int n) {
    Raster r(128, 160);
    const std::uint32_t h = Hash(n * 13u + 5u);
    const V2 m(64, 84);
    r.Fill(Circle({64, 84}, 58), WithAlpha(Lighter(PastelOf(n), 0.45f), 1));
    // One hash drives three limbs by reading it at different shifts. Each arm angle runs from -60
    // to 59 degrees and the leg spread from 0 to 29.
    const float arm1 = -60.0f + (h % 120), arm2 = -60.0f + ((h >> 8) % 120), leg = ((h >> 16) % 30) * 1.0f;
    const Rgba body = PastelOf(n + 3), skin = pal::Skin;
    const V2 shoulderL = m + V2(-14, -30), shoulderR = m + V2(14, -30);
    r.Fill(Capsule(shoulderL, shoulderL + Rot({-30, 0}, arm1), 6), skin);
    // Starting from the opposite side with a negated angle mirrors the left arm, so equal angles
    // would raise both arms to the same height.
    r.Fill(Capsule(shoulderR, shoulderR + Rot({30, 0}, -arm2), 6), skin);
    // The left foot moves by 0.6 of the spread and the right by 0.3: a spread of 20 puts the feet
    // at -20 and 14. The dress is painted later and hides the tops of the legs.
    r.Fill(Capsule(m + V2(-8, 20), m + V2(-8 - leg * 0.6f, 66), 6.5f), skin);
    r.Fill(Capsule(m + V2(8, 20), m + V2(8 + leg * 0.3f, 66), 6.5f), skin);
    Styled(r, Polygon({m + V2(-14, -36), m + V2(14, -36), m + V2(30, 28), m + V2(-30, 28)}), body, m.y - 36, m.y + 28,
           {false, true, true, 3, 0, 0});
    Styled(r, Circle(m + V2(0, -52), 14), skin, m.y - 66, m.y - 38, {false, true, false, 3, 0, 0});
    // The second shape is a half plane, negative above m.y - 54 = 30, so only the upper part of
    // the circle remains as a cap of hair.
    r.Fill(Intersect(Circle(m + V2(0, -56), 16), [&](V2 p) { return p.y - (m.y - 54); }), Darker(pal::Peach, 0.35f));
    return r;
}
inline Raster Medal(Rgba metal, const Raster& number) {
    Raster r(128, 160);
    // Both ribbons end at y = 70, below the disc's top at 56, so the disc painted after them hides
    // their ends.
    Styled(r, Polygon({{40, 8}, {60, 8}, {74, 70}, {54, 70}}), pal::Sky, 8, 70, {true, true, false});
    Styled(r, Polygon({{88, 8}, {68, 8}, {54, 70}, {74, 70}}), pal::Rose, 8, 70, {true, true, false});
    Styled(r, Circle({64, 100}, 44), metal, 56, 144);
    r.Fill(Ring(Circle({64, 100}, 34), 3), Darker(metal, 0.2f));
    // Subtracting half the number's size centres it on the disc, whatever its width.
    r.Blit(number, 64 - number.W() / 2, 100 - number.H() / 2);
    return r;
}
inline Raster Furniture(int which, bool max) {
    Raster r(160, 160);
    // Positions are laid out on a 96 unit grid and scaled to 160 pixels, so x = 48 lands on the
    // middle, 80.
    const float s = 160 / 96.0f;
    if (which == 0) { // clothes rack
        r.Fill(Capsule({20 * s, 24 * s}, {76 * s, 24 * s}, 3 * s), pal::Ink);
        r.Fill(Capsule({22 * s, 24 * s}, {22 * s, 84 * s}, 3 * s), pal::Ink);
        r.Fill(Capsule({74 * s, 24 * s}, {74 * s, 84 * s}, 3 * s), pal::Ink);
        const Rgba cs[3] = {pal::Pink, pal::Sky, pal::Mint};
        for (int i = 0; i < 3; ++i) {
            // The garments stand 16 units apart but are 20 wide at the hem, so each covers a
            // little of the one before it.
            const V2 c((32 + i * 16) * s, 48 * s);
            Styled(r, Polygon({c + V2(-6 * s, -20 * s), c + V2(6 * s, -20 * s), c + V2(10 * s, 24 * s), c + V2(-10 * s, 24 * s)}), cs[i],
                   c.y - 20 * s, c.y + 24 * s, {false, true, true, 2.5f, 0, 0});
        }
    } else if (which == 1) { // dressing mirror
        Styled(r, Ellipse({48 * s, 40 * s}, {22 * s, 30 * s}), pal::Gold, 10 * s, 70 * s);
        r.Fill(Ellipse({48 * s, 40 * s}, {16 * s, 24 * s}), VGradient(Lighter(pal::Sky, 0.5f), pal::Sky, 16 * s, 64 * s));
        r.Fill(Capsule({40 * s, 30 * s}, {46 * s, 22 * s}, 2.5f * s), Hex(0xFFFFFF, 0.7f));
        Styled(r, Box({48 * s, 80 * s}, {20 * s, 5 * s}, 4 * s), Darker(pal::Gold, 0.1f), 75 * s, 85 * s);
    } else {
        r.Blit(Sofa(160, pal::Lilac), 0, 0);
    }
    if (max) {
        // The star is 64 wide, so starting at 160 - 68 = 92 leaves a margin of 4 pixels on the
        // right, equal to the one on top.
        r.Blit(StarIcon(64), 160 - 68, 4);
    }
    return r;
}

// ---- collectables ----
inline Raster PaintBlob(Rgba c) {
    Raster r(112, 112);
    // The splashes start from points inside the main circle, so the blob stays in one piece. Its
    // shape takes nothing from c, which is what lets all colours share one shadow.
    const Sdf blob = Union(Union(Circle({56, 58}, 32), Circle({34, 40}, 14)), Union(Circle({80, 78}, 12), Capsule({70, 30}, {80, 18}, 8)));
    Styled(r, blob, c, 18, 92);
    return r;
}
inline Raster PatternSwatch(int n) {
    Raster r(112, 112);
    const V2 m = Mid(r);
    const Sdf disc = Circle(m, 46);
    const Rgba a = PastelOf(n), b = pal::White;
    Styled(r, disc, a, 10, 102);
    const Sdf inner = Grow(disc, -5);
    // Seven by seven cells, 16 pixels apart, reach 48 pixels either way from the centre and so
    // span the disc's radius of 46. The clip to `inner` trims what sticks out.
    for (int y = -3; y <= 3; ++y)
        for (int x = -3; x <= 3; ++x) {
            const V2 p = m + V2(x * 16.0f, y * 16.0f);
            Sdf mark;
            // Numbers 1 to 9 pick the nine patterns in turn, and 10 starts again with the first.
            switch ((n - 1) % 9) {
            case 0: mark = Box(m + V2(0, y * 16.0f), {60, 3}); break;          // stripes
            case 1: mark = Circle(p, 4); break;                                  // dots
            // A remainder of -1 also counts as true, so the checks alternate correctly for
            // negative cells. The constant 1e9 is far outside at each point, so the other cells
            // stay empty.
            case 2: mark = (x + y) % 2 ? Box(p, {8, 8}) : Sdf([](V2) { return 1e9f; }); break; // checks
            case 3: mark = Heart(p, 4.5f); break;
            case 4: mark = Capsule(p + V2(-8, 4), p + V2(0, -4), 2.5f); break;   // zigzag
            case 5: mark = Star(p, 6, 2.5f); break;
            case 6: mark = Ring(Circle(p + V2(0, 8), 8), 2.5f); break;           // waves
            case 7: mark = Union(Box(p, {8, 1.5f}), Box(p, {1.5f, 8})); break;  // plaid
            default: mark = Union(Circle(p + V2(-3, 0), 3), Circle(p + V2(3, 0), 3)); break; // blossoms
            }
            r.Fill(Intersect(mark, inner), WithAlpha(b, 0.85f));
        }
    return r;
}
inline Sdf BeadShape(int n, V2 m) {
    // Bead numbers repeat their shape after nine. The outline depends on n alone, so the bead and
    // its silhouette always agree.
    switch ((n - 1) % 9) {
    case 0: return Circle(m, 34);
    case 1: return Heart(m + V2(0, -4), 30);
    case 2: return Grow(Star(m, 36, 16), 3);
    // A regular hexagon of radius 38: the side corners are at 38 * cos 30 = 33 and 38 * sin 30 =
    // 19.
    case 3: return Polygon({m + V2(0, -38), m + V2(33, -19), m + V2(33, 19), m + V2(0, 38), m + V2(-33, 19), m + V2(-33, -19)});
    case 4: return Union(Circle(m + V2(0, 10), 26), Polygon({m + V2(-22, 0), m + V2(22, 0), m + V2(0, -38)}));
    case 5: return Box(m, {28, 28}, 8, 20);
    case 6: {
        Sdf s = Circle(m, 14);
        // Six petals 22 pixels out with a radius of 14 overlap both each other and the middle
        // circle, so the flower has no holes.
        for (int i = 0; i < 6; ++i) s = Union(s, Circle(m + Rot({0, -22}, i * 60.0f), 14));
        return s;
    }
    // Cutting a smaller, shifted circle out of the disc leaves a crescent.
    case 7: return Subtract(Circle(m, 34), Circle(m + V2(16, -10), 28));
    default: return Ellipse(m, {38, 26});
    }
}
inline Raster Bead(int n) {
    Raster r(112, 112);
    const V2 m = Mid(r);
    Styled(r, BeadShape(n, m), Lighter(PastelOf(n + 1), 0.15f), 14, 98);
    r.Fill(Ellipse(m + V2(-12, -14), {9, 6}), Hex(0xFFFFFF, 0.7f));
    return r;
}
// Ellipse and box have the same half width of 26, so the rounded tip runs straight into the sides.
inline Sdf NailShape(V2 m) { return Union(Box(m + V2(0, 12), {26, 30}, 10), Ellipse(m + V2(0, -14), {26, 28})); }
inline Raster NailSticker(int n) {
    Raster r(112, 112);
    const V2 m = Mid(r);
    const Sdf nail = NailShape(m);
    Styled(r, nail, PastelOf(n + 6), 14, 100);
    const Sdf inner = Grow(nail, -5);
    const Rgba w = WithAlpha(pal::White, 0.9f);
    // Only three motifs exist, so 1, 4 and 7 all get dots and differ only as far as their colours
    // do.
    switch ((n - 1) % 3) {
    case 0: for (int i = 0; i < 6; ++i) r.Fill(Intersect(Circle(m + V2((i % 2) * 16 - 8.0f, i * 11 - 26.0f), 4), inner), w); break;
    case 1: r.Fill(Intersect(Star(m, 16, 7), inner), w); break;
    default: r.Fill(Intersect(Heart(m + V2(0, -4), 12), inner), w); break;
    }
    return r;
}

// Tools, drawn in the variant's colour.
inline Raster Tool(int kind, int variant) {
    Raster r(128, 128);
    // Variants 1, 2 and 3 come out pink, sky and mint. The variant changes nothing but this
    // colour; the shape follows from kind.
    const Rgba c = variant % 3 == 1 ? pal::Pink : variant % 3 == 2 ? pal::Sky : pal::Mint;
    const Rgba metal = Hex(0xDDE3EA);
    switch (kind) {
    case 1: // scissors
        Styled(r, Polygon({{60, 60}, {112, 14}, {118, 22}, {68, 66}}), metal, 14, 66);
        // The first blade mirrored at x = 64, so 112 becomes 16. The pivot is painted last, over
        // the crossing.
        Styled(r, Polygon({{68, 60}, {16, 14}, {10, 22}, {60, 66}}), metal, 14, 66);
        Styled(r, Ring(Circle({40, 92}, 16), 9), c, 76, 108);
        Styled(r, Ring(Circle({88, 92}, 16), 9), c, 76, 108);
        r.Fill(Circle({64, 63}, 5), pal::Ink);
        break;
    case 2: // spray can
        Styled(r, Box({58, 74}, {24, 40}, 10), c, 34, 114);
        Styled(r, Box({58, 28}, {10, 8}, 3), metal, 20, 36);
        for (int i = 0; i < 6; ++i) r.Fill(Circle({84.0f + (i % 3) * 10, 18.0f + (i / 3) * 10 + (i % 3) * 3}, 3.5f), WithAlpha(c, 0.8f));
        break;
    case 3: // roller
        Styled(r, Box({64, 36}, {40, 16}, 10), c, 20, 52);
        r.Fill(Capsule({104, 36}, {112, 60}, 3), pal::Ink);
        r.Fill(Capsule({112, 60}, {64, 70}, 3), pal::Ink);
        // Painted over the lower end of the bent arm, so the arm seems to enter the handle.
        Styled(r, Capsule({64, 74}, {64, 114}, 8), Darker(c, 0.2f), 66, 122);
        break;
    case 4: // jewellery rack
        r.Fill(Capsule({24, 24}, {104, 24}, 4), pal::Gold);
        r.Fill(Capsule({64, 24}, {64, 108}, 4), pal::Gold);
        Styled(r, Ellipse({64, 112}, {30, 8}), pal::Gold, 104, 120);
        // A step of 2 visits -1 and 1 only, which puts one earring on each side of the post, at x
        // = 40 and 88.
        for (int s = -1; s <= 1; s += 2) {
            r.Fill(Ring(Ellipse({64 + s * 24.0f, 48}, {12, 20}), 2.5f), Darker(c, 0.2f));
            r.Fill(Circle({64 + s * 24.0f, 70}, 6), c);
        }
        break;
    case 5: // cloth shredder
        Styled(r, Box({64, 62}, {44, 30}, 12), c, 32, 92);
        // The teeth start at y = 92, the body's lower edge (62 + 30), and stand side by side, 14
        // pixels each.
        for (int i = 0; i < 6; ++i) r.Fill(Polygon({{28.0f + i * 14, 92}, {42.0f + i * 14, 92}, {35.0f + i * 14, 110}}), metal);
        Styled(r, Circle({88, 56}, 9), pal::Lemon, 47, 65, {false, true, true, 2, 0, 0});
        break;
    case 6: // nail breaker
        Styled(r, Box({64, 64}, {14, 50}, 12, 35), metal, 14, 114);
        Styled(r, Box({44, 92}, {12, 20}, 9, 35), c, 72, 112);
        break;
    case 7: // wax stick
        Styled(r, Box({64, 64}, {10, 52}, 10, -30), c, 12, 116);
        Styled(r, Ellipse({40, 26}, {16, 10}), pal::Lemon, 16, 36);
        break;
    case 8: // shaving kit
        Styled(r, Box({64, 30}, {38, 12}, 6), metal, 18, 42);
        Styled(r, Box({64, 78}, {10, 38}, 9), c, 40, 116);
        break;
    // Kind 9 lands here, as does a number outside 1 to 8.
    default: // iron
        Styled(r, Polygon({{16, 96}, {112, 96}, {104, 64}, {64, 44}, {30, 52}}), c, 44, 96);
        r.Fill(Box({64, 102}, {50, 5}, 3), metal);
        r.Fill(Ring(Box({72, 40}, {28, 14}, 12), 8), Darker(c, 0.25f));
        break;
    }
    return r;
}
} // namespace sprites
