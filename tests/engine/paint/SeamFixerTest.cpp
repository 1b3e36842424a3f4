#include "engine/paint/SeamFixer.hpp"

#include "PaintTestKit.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/paint/ScreenHitPainter.hpp"
#include "engine/paint/UvIslandMap.hpp"

#include <gtest/gtest.h>

using namespace atelier;
using namespace atelier::painttest;

namespace {
float DistanceOutside(Vec2 p, UvRect r) {
    float dx = std::max({r.u0 - p.x, 0.0f, p.x - r.u1});
    float dy = std::max({r.v0 - p.y, 0.0f, p.y - r.v1});
    return std::sqrt(dx * dx + dy * dy);
}
const UvRect IslandA{0.05f, 0.1f, 0.45f, 0.9f}, IslandB{0.55f, 0.1f, 0.95f, 0.9f};
} // namespace

TEST(SeamFixer, AddsAreaLessStripsAroundEveryIsland) {
    auto plain = TwoIslandMesh(IslandA, IslandB);
    plain->boneWeights.assign(plain->VertexCount(), Vec4(1, 0, 0, 0));
    const float border = 0.02f;
    auto fixed = SeamFixer::Generate(*plain, 0, 1e-6f, border);

    // The original stays first and untouched; every stream keeps one entry per vertex.
    ASSERT_GE(fixed->indices.size(), plain->indices.size());
    EXPECT_TRUE(std::equal(plain->indices.begin(), plain->indices.end(), fixed->indices.begin()));
    EXPECT_TRUE(std::equal(plain->uv.begin(), plain->uv.end(), fixed->uv.begin()));
    EXPECT_EQ(fixed->normals.size(), fixed->VertexCount());
    EXPECT_EQ(fixed->boneWeights.size(), fixed->VertexCount());
    for (std::size_t t = plain->TriangleCount(); t < fixed->TriangleCount(); ++t)
        ASSERT_TRUE(UvTopology::HasNoArea(*fixed, t)) << t;
    for (std::size_t v = plain->VertexCount(); v < fixed->VertexCount(); ++v) {
        Vec2 uv = fixed->uv[v];
        float d = std::min(DistanceOutside(uv, IslandA), DistanceOutside(uv, IslandB));
        ASSERT_NEAR(d, border, 1e-5f) << "strip ends lie one border out";
    }

    // In texels: the ring is painted as part of its island, out to the border and no further.
    const int size = 256;
    UvTopology topology(*fixed, 1e-6f);
    ASSERT_EQ(topology.IslandCount(), 2);
    UvIslandMap map(*fixed, topology, -1, size, size);
    const int a = topology.IslandOf(0), b = topology.IslandOf(2);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            Vec2 uv = map.Space().CentreUv(x, y);
            float da = DistanceOutside(uv, IslandA), db = DistanceOutside(uv, IslandB);
            int owner = map.OwnerAt(map.Space().Index(x, y));
            if (da < border * 0.7f) {
                ASSERT_EQ(owner, a) << x << "," << y;
            } // corners: a fan's chord
            else if (db < border * 0.7f) {
                ASSERT_EQ(owner, b) << x << "," << y;
            } else if (std::min(da, db) > border * 1.001f) {
                ASSERT_EQ(owner, UvIslandMap::None) << x << "," << y;
            }
        }
}

// Two islands packed closer than twice the border split the gap: each texel goes to the nearer one.
TEST(SeamFixer, ContestedBorderGoesToTheNearestIsland) {
    const UvRect left{0.1f, 0.1f, 0.5f, 0.9f}, right{0.52f, 0.1f, 0.9f, 0.9f};
    auto fixed = SeamFixer::Generate(*TwoIslandMesh(left, right), 0, 1e-6f, 0.02f);
    UvTopology topology(*fixed, 1e-6f);
    UvIslandMap map(*fixed, topology, -1, 256, 256);
    int checked = 0;
    for (int x = 0; x < 256; ++x) {
        Vec2 uv = map.Space().CentreUv(x, 128);
        if (uv.x <= left.u1 || uv.x >= right.u0) continue;
        int want = uv.x - left.u1 < right.u0 - uv.x ? topology.IslandOf(0) : topology.IslandOf(2);
        EXPECT_EQ(map.OwnerAt(map.Space().Index(x, 128)), want) << x;
        ++checked;
    }
    EXPECT_GE(checked, 4);
}

// A drag across the 3D seam between two islands. Every texel a bilinear sample of the painted surface
// reads must be painted; without the border the texels just outside the islands' edges stay bare.
TEST(SeamFixer, StrokeAcrossASeamLeavesNoGapTexels) {
    struct Case {
        bool fixSeams;
        const char* name;
    };
    for (Case c : {Case{true, "seam-fixed"}, Case{false, "plain"}}) {
        SCOPED_TRACE(c.name);
        const int size = 256;
        auto mesh = TwoIslandMesh(IslandA, IslandB);
        PaintScene s(c.fixSeams ? SeamFixer::Generate(*mesh, 0, 1e-6f, 0.005f) : mesh,
                     MakeTexture(size, size, {0, 0, 0, 255}));
        Node& tool = s.scene.CreateNode("spray");
        auto& decal = tool.AddComponent<DecalPainter>();
        decal.SetColor({1, 1, 1, 1});
        decal.SetRadius(0.06f); // 0.15 world units: 0.4 uv span one world unit on either island
        auto& hit = tool.AddComponent<ScreenHitPainter>();
        hit.SetHitProvider(s.HitProvider());
        hit.SetLayerMask(1u << 3);
        for (float x = 55; x <= 146; x += 15)
            hit.StrokeTo({x, 50});
        hit.EndStroke();

        // Sample the surface 0.6 .. 1.4 along x, within half the radius of the stroke's centre line.
        int bare = 0;
        const Texture& t = s.Painted();
        for (float wx = 0.6f; wx <= 1.4f; wx += 0.005f)
            for (float wy = 0.45f; wy <= 0.55f; wy += 0.01f) {
                const UvRect& r = wx < 1 ? IslandA : IslandB;
                float f = wx < 1 ? wx : wx - 1;
                Vec2 uv{r.u0 + (r.u1 - r.u0) * f, r.v0 + (r.v1 - r.v0) * wy};
                Vec2 tap = s.texture->Canvas().Space().ToTexel(uv) - 0.5f;
                int x0 = static_cast<int>(std::floor(tap.x)), y0 = static_cast<int>(std::floor(tap.y));
                for (int dy = 0; dy < 2; ++dy)
                    for (int dx = 0; dx < 2; ++dx)
                        bare += PixelOf(t, x0 + dx, y0 + dy)[0] != 255;
            }
        if (c.fixSeams) {
            EXPECT_EQ(bare, 0);
        } else
            EXPECT_GT(bare, 0) << "the control: without borders the seam shows";
    }
}

TEST(SeamFixer, RefusesBadArgumentsByName) {
    auto mesh = OneIslandMesh();
    EXPECT_THROW(SeamFixer::Generate(*mesh, 1, 1e-6f, 0.005f), std::invalid_argument);
    EXPECT_THROW(SeamFixer::Generate(*mesh, 0, -1.0f, 0.005f), std::invalid_argument);
    try {
        SeamFixer::Generate(*mesh, 0, 1e-6f, -0.5f);
        FAIL();
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("border -0.5"), std::string::npos);
    }
}
