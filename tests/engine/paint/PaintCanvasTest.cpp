#include "engine/paint/PaintCanvas.hpp"

#include "PaintTestKit.hpp"

#include <gtest/gtest.h>

#include <cmath>

using namespace atelier;
using namespace atelier::painttest;

namespace {
constexpr Rgba Black{0, 0, 0, 255};

// The radius is in uv units: 10.0f / 64 reaches 10 texels on a canvas 64 wide.
PaintBrush Brush(Color c, float radius, float hardness, PaintBlendMode mode = PaintBlendMode::AlphaBlend) {
    PaintBrush b;
    b.color = c;
    b.radius = radius;
    b.hardness = hardness;
    b.mode = mode;
    return b;
}

// Measured from the middle of the texel, hence the half: texel (16, 16) lies about 0.71 from the
// point (16, 16).
float DistanceToCentre(int x, int y, Vec2 centre) {
    return glm::length(Vec2(x + 0.5f, y + 0.5f) - centre);
}
} // namespace

// A disc at uv (0.25, 0.75) lands in the upper-left quadrant (v grows upwards, rows downwards), full
// strength inside the hard core, fading to nothing at the rim, nothing beyond.
TEST(PaintCanvas, StampColoursTheDiscUnderTheUvWithHardnessFalloff) {
    struct Case {
        float hardness;
    };
    for (Case c : {Case{1.0f}, Case{0.5f}, Case{0.0f}}) {
        SCOPED_TRACE(c.hardness);
        PaintCanvas canvas(MakeTexture(64, 64, Black));
        canvas.Stamp({0.25f, 0.75f}, Brush({1, 0, 0, 1}, 10.0f / 64, c.hardness));
        const Vec2 centre{16, 48}; // v = 0.75 is three quarters down the rows
        const Texture& t = canvas.GetTexture();
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                float d = DistanceToCentre(x, y, centre) / 10.0f;
                Rgba px = PixelOf(t, x, y);
                ASSERT_EQ(px[1], 0);
                ASSERT_EQ(px[3], 255);
                if (d >= 1.0f) {
                    ASSERT_EQ(px[0], 0) << x << "," << y;
                } else if (d <= c.hardness) {
                    ASSERT_EQ(px[0], 255) << x << "," << y;
                }
            }
        // Along a row out of the centre the red never rises, and a soft brush has a real ramp.
        int previous = 256, ramp = 0;
        for (int x = 16; x < 28; ++x) {
            int red = PixelOf(t, x, 48)[0];
            EXPECT_LE(red, previous) << x;
            ramp += red > 0 && red < 255;
            previous = red;
        }
        if (c.hardness < 1) {
            EXPECT_GE(ramp, 3);
        } else
            EXPECT_EQ(ramp, 0);
    }
}

TEST(PaintCanvas, DirtyRectAndReportCoverExactlyTheChangedTexels) {
    auto tex = MakeTexture(64, 32, {10, 20, 30, 255});
    PaintCanvas canvas(tex);
    // Empties the dirty rectangle first, so that the one taken later holds nothing but the stamp.
    tex->TakeDirty();
    auto before = tex->Pixels();
    auto r = canvas.Stamp({0.3f, 0.4f}, {0.6f, 0.5f}, Brush({1, 1, 1, 1}, 0.07f, 0.3f));

    // Starts inside out, so the first changed texel sets all four bounds.
    int minX = 64, minY = 32, maxX = -1, maxY = -1;
    std::size_t changed = 0;
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 64; ++x) {
            auto i = (static_cast<std::size_t>(y) * 64 + x) * 4;
            if (std::equal(before.begin() + i, before.begin() + i + 4, tex->Pixels().begin() + i)) continue;
            ++changed;
            minX = std::min(minX, x), maxX = std::max(maxX, x), minY = std::min(minY, y),
            maxY = std::max(maxY, y);
        }
    ASSERT_GT(changed, 0u);
    // A texel counts only if one of its bytes differs, so one that the soft rim touches too
    // faintly to alter is in neither number.
    EXPECT_EQ(r.changed, changed);
    PixelRect dirty = tex->TakeDirty();
    EXPECT_EQ(dirty.x, minX);
    EXPECT_EQ(dirty.y, minY);
    // Both bounds are inclusive, hence the + 1. The rectangle has to be tight, not merely large
    // enough.
    EXPECT_EQ(dirty.w, maxX - minX + 1);
    EXPECT_EQ(dirty.h, maxY - minY + 1);

    // Painting what is already there changes nothing and leaves nothing to upload.
    auto same = canvas.Stamp({0.1f, 0.5f}, Brush({10 / 255.0f, 20 / 255.0f, 30 / 255.0f, 1}, 0.05f, 1.0f));
    EXPECT_EQ(same.changed, 0u);
    EXPECT_TRUE(tex->TakeDirty().Empty());
}

// One capsule between two distant points paints every texel along the way, each once.
TEST(PaintCanvas, SegmentStampIsAContinuousStroke) {
    PaintCanvas canvas(MakeTexture(128, 128, Black));
    const Vec2 from{0.1f, 0.2f}, to{0.85f, 0.7f};
    const float radius = 4.0f / 128;
    canvas.Stamp(from, to, Brush({0, 1, 0, 1}, radius, 1.0f));
    auto space = canvas.Space();
    Vec2 a = space.ToTexel(from), b = space.ToTexel(to);
    for (int y = 0; y < 128; ++y)
        for (int x = 0; x < 128; ++x) {
            float d = TexelSpace::SegmentDistance({x + 0.5f, y + 0.5f}, a, b);
            int green = PixelOf(canvas.GetTexture(), x, y)[1];
            // The brush reaches 4 texels; the band from 3.9 to 4.1 is left unchecked, as rounding
            // may decide it either way.
            if (d < 3.9f) {
                ASSERT_EQ(green, 255) << "gap at " << x << "," << y;
            }
            if (d > 4.1f) {
                ASSERT_EQ(green, 0) << "spill at " << x << "," << y;
            }
        }
}

TEST(PaintCanvas, ReplaceWithTextureCopiesTheSourceTexels) {
    auto source = std::make_shared<Texture>("pattern", 32, 32);
    // Texel 0 gets 0, 37, 74, 111, and the same four bytes come back only 251 texels later, so a
    // copy shifted by a texel or a row would show.
    for (std::size_t i = 0; i < source->Pixels().size(); ++i)
        source->Pixels()[i] = static_cast<std::uint8_t>(i * 37 % 251);

    struct Case {
        int canvasSize;
        Vec4 channels;
    };
    for (Case c : {Case{32, Vec4(1)}, Case{64, Vec4(1)}, Case{32, Vec4(1, 1, 1, 0)}}) {
        SCOPED_TRACE(c.canvasSize);
        PaintCanvas canvas(MakeTexture(c.canvasSize, c.canvasSize, {1, 2, 3, 4}));
        PaintBrush b = Brush({1, 1, 1, 1}, 2.0f, 1.0f, PaintBlendMode::ReplaceWithTexture); // covers it all
        b.replaceTexture = source;
        b.channels = c.channels;
        canvas.Stamp({0.5f, 0.5f}, b);
        // On the 64 canvas the scale is 2: texel (5, 3) must show source texel (2, 1).
        int scale = c.canvasSize / 32; // nearest texel of the same uv
        for (int y = 0; y < c.canvasSize; ++y)
            for (int x = 0; x < c.canvasSize; ++x) {
                Rgba got = PixelOf(canvas.GetTexture(), x, y), want = PixelOf(*source, x / scale, y / scale);
                // With no weight on alpha the canvas keeps the 4 it was made with.
                if (c.channels.w == 0) want[3] = 4;
                ASSERT_EQ(got, want) << x << "," << y;
            }
    }
}

// Erasing moves alpha alone; restoring brings it back without touching the colour.
TEST(PaintCanvas, ChannelWeightsEraseAndRestoreAlphaOnly) {
    PaintCanvas canvas(MakeTexture(16, 16, {200, 100, 50, 255}));
    PaintBrush erase = Brush({0, 0, 0, 0}, 1.0f, 1.0f, PaintBlendMode::Replace);
    erase.channels = {0, 0, 0, 1};
    canvas.Stamp({0.5f, 0.5f}, erase);
    EXPECT_EQ(PixelOf(canvas.GetTexture(), 7, 7), (Rgba{200, 100, 50, 0}));
    PaintBrush restore = erase;
    // Black with alpha 1, yet the texel's colour survives, because the weights copied from erase
    // let only alpha through.
    restore.color = {0, 0, 0, 1};
    canvas.Stamp({0.5f, 0.5f}, restore);
    EXPECT_EQ(PixelOf(canvas.GetTexture(), 7, 7), (Rgba{200, 100, 50, 255}));
}

// Ironing paints the flat normal into a normal map: fully where the iron presses, and where it only
// brushes past the normal stays a unit vector (a plain colour blend would shorten it and darken).
TEST(PaintCanvas, NormalMapConversionBlendsUnitNormals) {
    auto creased =
        MakeTexture(32, 32, {204, 128, 230}, TextureFormat::RGB8); // (0.6, 0, 0.8): tilted along +x
    PaintCanvas canvas(creased);
    canvas.SetConversion(PaintConversion::NormalMap);
    canvas.Stamp({0.5f, 0.5f},
                 Brush({128 / 255.0f, 128 / 255.0f, 1, 1}, 12.0f / 32, 0.3f, PaintBlendMode::Replace));
    const Texture& t = canvas.GetTexture();
    EXPECT_EQ(PixelOf(t, 16, 16), (Rgba{128, 128, 255, 255}));
    int partial = 0;
    for (int x = 16; x < 32; ++x) {
        Rgba p = PixelOf(t, x, 16);
        // Maps a byte back to -1..1: 204 becomes 0.6.
        Vec3 n = Vec3(p[0], p[1], p[2]) * (2.0f / 255) - 1.0f;
        // Halfway between (0.6, 0, 0.8) and (0, 0, 1) a plain blend gives (0.3, 0, 0.9), about
        // 0.95 long, which this tolerance rejects while allowing for byte rounding.
        EXPECT_NEAR(glm::length(n), 1.0f, 0.02f) << x;
        partial += p[0] != 128 && p[0] != 204;
    }
    EXPECT_GT(partial, 0) << "the soft rim blends between creased and flat";
}

TEST(PaintCanvas, BadBrushesAreRefusedByName) {
    PaintCanvas canvas(MakeTexture(8, 8, Black));
    // Gives the text of the refusal; a brush that was accepted yields "no error", which none of
    // the searches below matches.
    auto message = [&](PaintBrush b) {
        try {
            canvas.Stamp({0.5f, 0.5f}, b);
        } catch (const std::invalid_argument& e) {
            return std::string(e.what());
        }
        return std::string("no error");
    };
    EXPECT_NE(message(Brush({1, 1, 1, 1}, 0.0f, 1.0f)).find("radius 0"), std::string::npos);
    EXPECT_NE(message(Brush({1, 1, 1, 1}, 0.1f, 1.5f)).find("hardness 1.5"), std::string::npos);
    EXPECT_NE(message(Brush({1, 1, 1, 1}, 0.1f, 1.0f, PaintBlendMode::ReplaceWithTexture))
                  .find("without a texture"),
              std::string::npos);
}
