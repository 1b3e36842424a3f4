/*
 * Holds the counters' running counts against slow recounts written out here. MaskOf finds the
 * texels that belong to a mesh, CountEqual and CountAlpha count within that mask, and the stroke
 * test compares them with six differently set up counters after every stroke. The other tests
 * cover the combined ratio of several counters and the order in which counter and texture may be
 * destroyed. Counters must be watching before the strokes, since they follow the painting from
 * there.
 */
#include "engine/paint/PaintCounter.hpp"

#include "PaintTestKit.hpp"
#include "engine/core/Random.hpp"
#include "engine/paint/AlphaCounter.hpp"
#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/SeamFixer.hpp"

#include <gtest/gtest.h>

using namespace atelier;
using namespace atelier::painttest;

namespace {
constexpr Rgba Start{50, 100, 150, 255};

// The mask a counter should use, rasterised here texel by texel.
std::vector<bool> MaskOf(const Mesh* mesh, const TexelSpace& space) {
    // Without a mesh every texel belongs to the mask, matching a counter that was given a null
    // mesh.
    std::vector<bool> mask(space.TexelCount(), mesh == nullptr);
    if (mesh)
        for (std::size_t i = 0; i + 2 < mesh->indices.size(); i += 3)
            space.ForEachTexelInTriangle(mesh->uv[mesh->indices[i]], mesh->uv[mesh->indices[i + 1]],
                                         mesh->uv[mesh->indices[i + 2]],
                                         [&](int x, int y) { mask[space.Index(x, y)] = true; });
    return mask;
}

struct BruteCount {
    std::size_t total = 0, count = 0;
};

// A texel is equal only if each channel, alpha included, is within the tolerance: at 3, a red of
// 53 still matches 50 and 54 does not. The bytes are subtracted as ints, so a negative difference
// does not wrap.
BruteCount CountEqual(const Texture& t, const Texture& ref, const std::vector<bool>& mask, int tolerance) {
    BruteCount b;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            if (!mask[static_cast<std::size_t>(y) * t.Width() + x]) continue;
            ++b.total;
            bool equal = true;
            for (int c = 0; c < t.Channels(); ++c)
                equal &= std::abs(t.PixelAt(x, y)[c] - ref.PixelAt(x, y)[c]) <= tolerance;
            b.count += equal;
        }
    return b;
}

// Strictly above: at threshold 127 an alpha of 127 is left out and 128 counts. It reads the fourth
// channel, so the texture must have one.
BruteCount CountAlpha(const Texture& t, const std::vector<bool>& mask, int threshold) {
    BruteCount b;
    for (int y = 0; y < t.Height(); ++y)
        for (int x = 0; x < t.Width(); ++x) {
            if (!mask[static_cast<std::size_t>(y) * t.Width() + x]) continue;
            ++b.total;
            b.count += t.PixelAt(x, y)[3] > threshold;
        }
    return b;
}
} // namespace

// The key property: after every one of hundreds of random strokes the incremental counts equal a
// recount of the whole texture. Strokes paint random colours and the start colour itself, erase and
// restore alpha, print the start texture back, across islands and their seam borders.
TEST(PaintCounter, IncrementalCountsMatchABruteForceRecountAfterRandomStrokes) {
    const int size = 96;
    auto mesh = SeamFixer::Generate(*TwoIslandMesh(), 0, 1e-6f, 0.005f);
    PaintScene s(mesh, MakeTexture(size, size, Start));
    auto other = MakeTexture(size, size, {0, 0, 0, 0});
    // A fixed seed repeats the same strokes on each run, so the stroke number in a failure can be
    // found again.
    Random random(20240611);
    for (auto& b : other->Pixels())
        b = static_cast<std::uint8_t>(random.Range(0, 3) * 100); // few values: real matches

    Node& counters = s.scene.CreateNode("counters");
    auto& unchanged = counters.AddComponent<ChangeCounter>();
    unchanged.Watch(*s.texture, mesh.get());
    auto& loose = counters.AddComponent<ChangeCounter>();
    loose.Watch(*s.texture, nullptr);
    // Set after Watch, so the counter must bring its existing count up to date; check(0) sees this
    // before any stroke.
    loose.SetTolerance(3);
    auto& versusOther = counters.AddComponent<ChangeCounter>();
    versusOther.Watch(*s.texture, mesh.get(), other);
    auto& alpha = counters.AddComponent<AlphaCounter>();
    alpha.Watch(*s.texture, mesh.get());
    auto frontOnly = OneIslandMesh({0.05f, 0.1f, 0.45f, 0.9f}); // the front island alone: strokes on the
    auto& front = counters.AddComponent<ChangeCounter>();       // back change texels outside this mask
    front.Watch(*s.texture, frontOnly.get());
    auto& alphaHigh = counters.AddComponent<AlphaCounter>();
    alphaHigh.Watch(*s.texture, nullptr);
    alphaHigh.SetThreshold(200);

    const TexelSpace space = s.texture->Canvas().Space();
    // Built once, as the meshes stay the same throughout; only the texels change.
    const auto meshMask = MaskOf(mesh.get(), space), fullMask = MaskOf(nullptr, space),
               frontMask = MaskOf(frontOnly.get(), space);
    const Texture& start = *s.texture->StartTexture();
    const Texture& painted = s.Painted();
    auto check = [&](int stroke) {
        auto expectCount = [&](const PaintCounter& c, BruteCount b, const char* what) {
            // A failed ASSERT returns from this lambda alone, so the remaining counters are still
            // compared; the stroke loop looks at HasFatalFailure to stop.
            ASSERT_EQ(c.Total(), b.total) << what << " after stroke " << stroke;
            ASSERT_EQ(c.Count(), b.count) << what << " after stroke " << stroke;
        };
        expectCount(unchanged, CountEqual(painted, start, meshMask, 0), "unchanged");
        expectCount(loose, CountEqual(painted, start, fullMask, 3), "unchanged within 3");
        expectCount(front, CountEqual(painted, start, frontMask, 0), "unchanged on the front");
        expectCount(versusOther, CountEqual(painted, *other, meshMask, 0), "equal to another texture");
        // This counter never had a threshold set, so 127 is the default being checked.
        expectCount(alpha, CountAlpha(painted, meshMask, 127), "alpha set");
        expectCount(alphaHigh, CountAlpha(painted, fullMask, 200), "alpha above 200");
    };
    check(0);

    const Color startColor{Start[0] / 255.0f, Start[1] / 255.0f, Start[2] / 255.0f, 1};
    std::size_t changedTotal = 0;
    for (int stroke = 1; stroke <= 300; ++stroke) {
        PaintBrush b;
        b.radius = random.Range(0.01f, 0.2f);
        b.hardness = random.Value();
        switch (random.Range(0, 6)) {
        case 0:
            b.color = {random.Value(), random.Value(), random.Value(), random.Value()};
            break;
        case 1:
            // Puts texels back to the start colour, so the unchanged counts must be able to rise
            // as well as fall.
            b.color = startColor, b.mode = PaintBlendMode::Replace;
            break;
        case 2:
            // A partly opaque start colour draws texels towards the start, which yields the near
            // matches that the tolerance of 3 is about.
            b.color = startColor, b.color.a = random.Value();
            break;
        case 3:
            b.color = {0, 0, 0, 0}, b.mode = PaintBlendMode::Replace, b.channels = {0, 0, 0, 1};
            break; // erase
        case 4:
            b.color = {0, 0, 0, 1}, b.mode = PaintBlendMode::Replace, b.channels = {0, 0, 0, 1};
            break; // restore
        default:
            b.mode = PaintBlendMode::ReplaceWithTexture,
            b.replaceTexture = random.Value() < 0.5f ? s.texture->StartTexture() : other;
            break;
        }
        // Slightly beyond 0..1, so some strokes begin off the texture and are cut by its edge.
        Vec2 from{random.Range(-0.1f, 1.1f), random.Range(-0.1f, 1.1f)};
        // About three in ten are dots, with both ends in one place.
        Vec2 to =
            random.Value() < 0.3f ? from : from + Vec2(random.Range(-0.3f, 0.3f), random.Range(-0.3f, 0.3f));
        // One stroke in five may paint any island; the others are held to the island of a randomly
        // picked triangle.
        int island = random.Value() < 0.2f
                         ? UvIslandMap::AnyIsland
                         : s.texture->IslandOf(static_cast<std::uint32_t>(random.Range(0, 4)));
        changedTotal += s.texture->Stamp(from, to, island, b).changed;
        check(stroke);
        if (HasFatalFailure()) return;
    }
    // Without this the comparison could pass on strokes that changed nothing.
    EXPECT_GT(changedTotal, 10000u) << "the strokes really painted";
    EXPECT_GT(unchanged.Count(), 0u);
    // Together with the line above: the final count is neither none nor all, so equality with the
    // recount means something.
    EXPECT_LT(unchanged.Count(), unchanged.Total());
}

TEST(PaintCounter, CombinedRatioWeighsEveryCounterByItsTexels) {
    PaintScene small(OneIslandMesh({0, 0, 0.25f, 1}), MakeTexture(32, 32, Start)); // a quarter of the texels
    PaintScene large(OneIslandMesh({0, 0, 0.75f, 1}), MakeTexture(32, 32, Start)); // three quarters
    auto& a = small.node->AddComponent<ChangeCounter>();
    a.Watch(*small.texture, small.renderer->DrawnMesh());
    auto& b = large.node->AddComponent<ChangeCounter>();
    b.Watch(*large.texture, large.renderer->DrawnMesh());
    ASSERT_EQ(a.Total(), 32u * 8);
    ASSERT_EQ(b.Total(), 32u * 24);

    PaintBrush cover;
    cover.radius = 2;
    small.texture->Stamp({0.5f, 0.5f}, {0.5f, 0.5f}, UvIslandMap::AnyIsland, cover); // all of `small` painted
    // A null entry is skipped, not counted as empty.
    std::vector<ChangeCounter*> list{&a, nullptr, &b};
    EXPECT_FLOAT_EQ(a.Ratio(), 0.0f);
    // 0 of 256 and 768 of 768 give 768 / 1024 = 0.75; averaging the two ratios would give 0.5.
    EXPECT_FLOAT_EQ(PaintCounter::CombinedRatio(list), 0.75f);
    EXPECT_EQ(PaintCounter::CombinedCount(list), 32u * 24);
    EXPECT_FLOAT_EQ(PaintCounter::CombinedRatio(std::vector<ChangeCounter*>{}), 1.0f) << "nothing watched";

    // The restore goes through the canvas and nobody calls Recount, so the counter has to notice
    // it by itself.
    small.texture->Canvas().RestoreStart();
    EXPECT_FLOAT_EQ(PaintCounter::CombinedRatio(list), 1.0f) << "a restored texture is counted again";
}

// Counter and texture end in either order (the erasing step destroys the pieces it counted).
TEST(PaintCounter, OutlivesItsTextureAndMayDieFirst) {
    PaintScene s(OneIslandMesh(), MakeTexture(16, 16, Start));
    // The survivor sits on a node of its own, so destroying s.node takes the texture away and
    // leaves the counter.
    Node& holder = s.scene.CreateNode("holder");
    auto& survivor = holder.AddComponent<AlphaCounter>();
    survivor.Watch(*s.texture, nullptr);
    auto& early = s.node->AddComponent<ChangeCounter>();
    early.Watch(*s.texture, nullptr);
    s.node->DestroyComponent(early);
    s.scene.FlushDestroyed();

    PaintBrush b;
    // Painting right after the early counter is gone would reach a dead object if the texture
    // still kept it.
    s.texture->Stamp({0.5f, 0.5f}, {0.5f, 0.5f}, UvIslandMap::AnyIsland,
                     b); // the destroyed counter is not told
    s.scene.Destroy(*s.node);
    s.scene.FlushDestroyed();
    EXPECT_FALSE(survivor.IsWatching());
    EXPECT_EQ(survivor.Total(), 256u) << "the last counts stay readable";
}
