#pragma once
// The order card of a level: the outfit the customer wants, drawn from the level's own steps so
// that what the player finishes is what the card shows: the garment's cut and colours after it is
// cut or ironed, the wished colour and print on the top (all over a dress), the accessory,
// the necklace's gems, the puzzle's keepsake, the polish, and a star when she walks the catwalk.
#include "Items.hpp"
#include "game/play/brush/BrushPatterns.hpp"
#include "game/presentation/characters/GarmentStyle.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace sprites {
struct Order {
    int garment = 3001;          // absolute garment number
    bool finished = true;        // she leaves in the finished version (cut, or arrived finished)
    std::optional<Rgba> top;     // the wished paint colour, on the top or bodice
    int print = 0;               // the wished brush print (0: none)
    std::vector<int> accessories; // makeup: the wished accessory
    std::vector<Rgba> gems;      // necklace: the gems' colours
    int keepsake = 0;            // puzzle set (1 bag, 2 hairpin, 3 brooch, 4 crown)
    int polish = 0;              // nail polish number
    bool catwalk = false;
};

inline Rgba FromColor(const atelier::Color& c) { return {c.r, c.g, c.b, 1}; }

// The source scaled into the rectangle at (ox, oy) of size w × h (box filter).
inline void BlitScaled(Raster& r, const Raster& src, float ox, float oy, float w, float h) {
    Raster scaled(static_cast<int>(w), static_cast<int>(h));
    for (int y = 0; y < scaled.H(); ++y)
        for (int x = 0; x < scaled.W(); ++x) {
            const int x0 = x * src.W() / scaled.W(), x1 = std::max(x0 + 1, (x + 1) * src.W() / scaled.W());
            const int y0 = y * src.H() / scaled.H(), y1 = std::max(y0 + 1, (y + 1) * src.H() / scaled.H());
            Rgba sum;
            int n = 0;
            for (int yy = y0; yy < y1; ++yy)
                for (int xx = x0; xx < x1; ++xx, ++n) {
                    const Rgba& s = src.At(xx, yy);
                    sum = {sum.r + s.r, sum.g + s.g, sum.b + s.b, sum.a + s.a};
                }
            scaled.At(x, y) = {sum.r / n, sum.g / n, sum.b / n, sum.a / n};
        }
    r.Blit(scaled, static_cast<int>(ox), static_cast<int>(oy));
}

// The brush print as the roller lays it: the print's own texture, a few tiles across the garment.
inline Paint PrintPaint(int number, V2 origin, float tile) {
    const std::shared_ptr<atelier::Texture> tex = atelier::BrushPatterns::Make(number);
    return [tex, origin, tile](V2 p) {
        const auto wrap = [](float v) { return v - std::floor(v); };
        const int x = static_cast<int>(wrap((p.x - origin.x) / tile) * tex->Width()) % tex->Width();
        const int y = static_cast<int>(wrap((p.y - origin.y) / tile) * tex->Height()) % tex->Height();
        const std::uint8_t* px = &tex->Pixels()[(static_cast<std::size_t>(y) * tex->Width() + x) * tex->Channels()];
        return Rgba{px[0] / 255.0f, px[1] / 255.0f, px[2] / 255.0f, 1};
    };
}

inline Raster Keepsake(int set) {
    Raster r(96, 96);
    const V2 m = Mid(r);
    switch (set) {
    case 1: // bag
        r.Fill(Ring(Ellipse(m + V2(0, -14), {20, 18}), 4), Darker(pal::Peach, 0.4f));
        Styled(r, Box(m + V2(0, 12), {30, 22}, 9), pal::Peach, m.y - 10, m.y + 34);
        Styled(r, Circle(m + V2(0, 6), 5), pal::Gold, m.y, m.y + 11);
        break;
    case 2: // hairpin
        r.Fill(Capsule(m + V2(-30, 22), m + V2(22, -14), 4), Darker(pal::Gold, 0.2f));
        for (int i = 0; i < 5; ++i) Styled(r, Circle(m + V2(22, -14) + Rot({0, -12}, i * 72.0f), 9), pal::Pink, m.y - 40, m.y + 10);
        Styled(r, Circle(m + V2(22, -14), 7), pal::Lemon, m.y - 22, m.y - 6);
        break;
    case 3: // brooch
        Styled(r, Circle(m, 30), pal::Gold, m.y - 30, m.y + 30);
        Styled(r, Circle(m, 20), pal::Sky, m.y - 20, m.y + 20);
        r.Fill(Circle(m + V2(-7, -7), 5), Hex(0xFFFFFF, 0.7f));
        break;
    default: // crown
        Styled(r, Polygon({{18, 70}, {22, 30}, {36, 50}, {48, 24}, {60, 50}, {74, 30}, {78, 70}}), pal::Gold, 24, 70);
        r.Fill(Circle({48, 56}, 6), pal::Rose);
        break;
    }
    return r;
}

// The outfit on its hanger, in the frame of the 192 × 192 card.
inline void DrawOutfit(Raster& r, V2 c, float s, const Order& o) {
    using atelier::GarmentCut;
    const atelier::GarmentStyle g = atelier::GarmentStyles::For(
        o.garment, o.finished ? atelier::GarmentState::Finish : atelier::GarmentState::Initial);
    Rgba top = FromColor(g.top), bottom = FromColor(g.bottom);
    if (o.top) top = *o.top;
    if (g.cut == GarmentCut::Dress && o.top) bottom = *o.top;
    // The hanger
    r.Fill(Ring(Circle(c + V2(0, -74 * s), 9 * s), 3.5f * s), Darker(pal::Grey, 0.3f));
    r.Fill(Capsule(c + V2(-30 * s, -52 * s), c + V2(0, -66 * s), 3 * s), Darker(pal::Grey, 0.3f));
    r.Fill(Capsule(c + V2(30 * s, -52 * s), c + V2(0, -66 * s), 3 * s), Darker(pal::Grey, 0.3f));
    const Sdf bodice = Polygon({c + V2(-20 * s, -54 * s), c + V2(20 * s, -54 * s), c + V2(23 * s, -10 * s), c + V2(-23 * s, -10 * s)});
    Sdf sleeves = [](V2) { return 1e9f; };
    if (g.sleeve != atelier::Sleeve::None) {
        const float len = g.sleeve == atelier::Sleeve::Long ? 40.0f : 16.0f;
        sleeves = Union(Capsule(c + V2(-22 * s, -50 * s), c + V2((-22 - len * 0.55f) * s, (-50 + len) * s), 6 * s),
                        Capsule(c + V2(22 * s, -50 * s), c + V2((22 + len * 0.55f) * s, (-50 + len) * s), 6 * s));
    }
    const float hem = (g.cut == GarmentCut::Dress ? 30.0f : 22.0f) + 60.0f * g.skirtLength;
    const float flare = 26.0f + 120.0f * g.flare;
    Sdf lower;
    if (g.cut == GarmentCut::TopAndTrousers)
        lower = Union(Polygon({c + V2(-23 * s, -12 * s), c + V2(-2 * s, -12 * s), c + V2(-4 * s, 62 * s), c + V2(-24 * s, 62 * s)}),
                      Polygon({c + V2(2 * s, -12 * s), c + V2(23 * s, -12 * s), c + V2(24 * s, 62 * s), c + V2(4 * s, 62 * s)}));
    else
        lower = Union(Polygon({c + V2(-22 * s, -12 * s), c + V2(22 * s, -12 * s), c + V2(flare * s, hem * s), c + V2(-flare * s, hem * s)}),
                      Ellipse(c + V2(0, hem * s), {flare * s, 8 * s}));
    const Sdf upper = Union(bodice, sleeves);
    Styled(r, lower, bottom, c.y - 12 * s, c.y + (hem + 8) * s);
    Styled(r, upper, top, c.y - 54 * s, c.y - 8 * s);
    if (o.print) {
        // The roller prints the piece the paint works on: the top, or the whole of a dress.
        const Sdf printed = g.cut == GarmentCut::Dress ? Union(upper, lower) : upper;
        r.Fill(printed, PrintPaint(o.print, c, 64 * s));
        r.Stroke(printed, 1.5f * s, Hex(0x5B3F63, 0.35f));
    }
    // The waist band in the garment's trim.
    r.Fill(Box(c + V2(0, -10 * s), {24 * s, 3.5f * s}, 2 * s), o.print ? Hex(0xFFFFFF, 0.85f) : FromColor(g.trim));
    // The necklace: the gems in an arc across the neckline.
    for (std::size_t i = 0; i < o.gems.size() && i < 7; ++i) {
        const float t = o.gems.size() == 1 ? 0.5f : static_cast<float>(i) / static_cast<float>(std::min<std::size_t>(o.gems.size(), 7) - 1);
        const V2 p = c + V2((-14 + 28 * t) * s, (-50 + 10 * std::sin(t * 3.14159265f)) * s);
        Styled(r, Circle(p, 3.6f * s), o.gems[i], p.y - 4 * s, p.y + 4 * s, {false, true, true, 1.2f, 0, 0});
    }
}

inline Raster OrderCardFor(const Order& o, int n, bool vip) {
    Raster r(192, 192);
    const Sdf card = Box({96, 93}, {84, 84}, 30);
    r.Shadow(card, {0, 5}, 7, Hex(0x5B3F63, 0.25f));
    r.Fill(Grow(card, 2), vip ? Darker(pal::Gold, 0.3f) : Darker(pal::Lilac, 0.35f));
    r.Fill(Grow(card, -3), vip ? pal::Gold : pal::White);
    r.Fill(Grow(card, -9), VGradient(Lighter(PastelOf(n + 5), 0.6f), Lighter(PastelOf(n + 5), 0.3f), 10, 180));
    DrawOutfit(r, {92, 104}, 1.0f, o);
    // What goes with the outfit, at the card's right edge, top to bottom.
    float y = 22;
    for (int a : o.accessories) {
        BlitScaled(r, Accessory(a), 126, y, 52, 52);
        y += 48;
        break; // the wished one
    }
    if (o.keepsake) {
        BlitScaled(r, Keepsake(o.keepsake), 128, y, 48, 48);
        y += 46;
    }
    if (o.polish) BlitScaled(r, PolishBottle(o.polish), 134, std::max(y, 118.0f), 36, 48);
    if (o.catwalk) Styled(r, Star({34, 34}, 17, 7.5f), pal::Gold, 17, 51, {true, true, false, 2.0f, 1, 2});
    if (vip) Styled(r, Polygon({{70, 24}, {78, 8}, {88, 20}, {96, 4}, {104, 20}, {114, 8}, {122, 24}}), pal::Gold, 4, 26,
                    {true, true, false, 2.5f, 2, 3});
    return r;
}
} // namespace sprites
