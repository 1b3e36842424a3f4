#include "engine/paint/ScreenHitPainter.hpp"

#include "PaintTestKit.hpp"
#include "engine/paint/DecalPainter.hpp"

#include <gtest/gtest.h>

using namespace atelier;
using namespace atelier::painttest;

namespace {
constexpr std::uint32_t ClothLayer = 1u << 3;

// A cloth square (world [0, 1]², uv [0, 1]², 128² texels) and a spray tool aimed at it.
struct Rig {
    PaintScene s{OneIslandMesh({0, 0, 1, 1}), MakeTexture(128, 128, {0, 0, 0, 255})};
    std::vector<Vec2> casts;
    DecalPainter* decal = nullptr;
    ScreenHitPainter* hit = nullptr;
    Rig() {
        Node& tool = s.scene.CreateNode("spray");
        decal = &tool.AddComponent<DecalPainter>();
        decal->SetColor({1, 0, 0, 1});
        decal->SetRadius(4.0f / 128); // joins uv jumps up to 8 radii = 0.25 without extra rays
        hit = &tool.AddComponent<ScreenHitPainter>();
        hit->SetHitProvider(s.HitProvider(&casts));
        hit->SetLayerMask(ClothLayer);
    }
    std::size_t PaintedCount() {
        std::size_t n = 0;
        const Texture& t = s.Painted();
        for (int y = 0; y < t.Height(); ++y)
            for (int x = 0; x < t.Width(); ++x)
                n += PixelOf(t, x, y)[0] != 0;
        return n;
    }
    bool PaintedAtScreen(Vec2 p) {
        Vec2 texel = s.texture->Canvas().Space().ToTexel(p / 100.0f);
        return PixelOf(s.Painted(), static_cast<int>(texel.x), static_cast<int>(texel.y))[0] == 255;
    }
};
} // namespace

// Fast drags move many texels a frame; the painted line has no gap between the frames' points.
TEST(ScreenHitPainter, DragLeavesAContinuousStroke) {
    Rig r;
    const std::vector<Vec2> path{{10, 10}, {25, 20}, {40, 30}, {55, 40}, {70, 55}, {80, 70}, {90, 85}};
    for (auto p : path)
        r.hit->StrokeTo(p);
    r.hit->EndStroke();
    auto space = r.s.texture->Canvas().Space();
    for (std::size_t i = 0; i + 1 < path.size(); ++i) {
        Vec2 a = space.ToTexel(path[i] / 100.0f), b = space.ToTexel(path[i + 1] / 100.0f);
        for (int y = 0; y < 128; ++y)
            for (int x = 0; x < 128; ++x)
                if (TexelSpace::SegmentDistance({x + 0.5f, y + 0.5f}, a, b) < 3.5f) {
                    ASSERT_EQ(PixelOf(r.s.Painted(), x, y)[0], 255) << "gap at " << x << "," << y;
                }
    }
    EXPECT_EQ(r.casts.size(), path.size()) << "one island: no extra rays";
}

// The tools switch the mask to no layer when released; nothing paints then, whatever the finger does.
TEST(ScreenHitPainter, NothingPaintsWithoutAMatchingLayerGroupOrPaintable) {
    struct Case {
        const char* name;
        std::uint32_t mask;
        int brushGroup;
        bool removePaintable;
    };
    for (Case c : {Case{"mask nothing", 0u, 0, false}, Case{"other layer", 1u << 4, 0, false},
                   Case{"other group", ClothLayer, 10, false}, Case{"not paintable", ClothLayer, 0, true}}) {
        SCOPED_TRACE(c.name);
        Rig r;
        r.hit->SetLayerMask(c.mask);
        r.decal->SetGroup(c.brushGroup);
        if (c.removePaintable) {
            r.s.node->DestroyComponent(*r.s.node->GetComponent<Paintable>());
            r.s.scene.FlushDestroyed();
        }
        for (auto p : {Vec2{20, 20}, Vec2{50, 50}, Vec2{80, 80}})
            r.hit->StrokeTo(p);
        EXPECT_EQ(r.PaintedCount(), 0u);
        if (c.mask == 0) {
            EXPECT_TRUE(r.casts.empty()) << "no layer: not even a ray";
        }
    }
}

// The mask changes at run time: strokes start where the mask allows them, never from a point cast
// before (the iron is grabbed mid-drag).
TEST(ScreenHitPainter, MaskSwitchedOnMidDragStartsAFreshStroke) {
    EXPECT_EQ(ScreenHitPainter{}.LayerMask(), 0u) << "paints nothing until a step sets its layers";
    Rig r;
    r.hit->SetLayerMask(0);
    r.hit->StrokeTo({10, 50});
    r.hit->SetLayerMask(ClothLayer);
    r.hit->StrokeTo({90, 50});
    EXPECT_TRUE(r.PaintedAtScreen({90, 50}));
    EXPECT_FALSE(r.PaintedAtScreen({50, 50})) << "no line from where the mask was off";
}

TEST(ScreenHitPainter, TouchOffsetMovesThePaintAboveTheFinger) {
    Rig r;
    r.hit->SetTouchOffset(30);
    r.hit->StrokeTo({50, 70});
    ASSERT_EQ(r.casts.size(), 1u);
    EXPECT_EQ(r.casts[0], Vec2(50, 40)) << "30 pixels towards the top of the screen";
    EXPECT_TRUE(r.PaintedAtScreen({50, 40}));
    EXPECT_FALSE(r.PaintedAtScreen({50, 70}));
}

// Off the cloth and back: the screen segment is halved until the stroke reaches the cloth's edge.
TEST(ScreenHitPainter, StrokeLeavingTheClothPaintsUpToItsEdge) {
    Rig r;
    r.hit->StrokeTo({60, 50});
    r.hit->StrokeTo({160, 50}); // off the square (world x > 1)
    EXPECT_TRUE(r.PaintedAtScreen({98, 50})) << "painted to the edge";
    EXPECT_GT(r.hit->LastCastCount(), 1);
    EXPECT_LE(r.hit->LastCastCount(), 1 + (1 << ScreenHitPainter::MaxSplits));
}

// The finger is polled in Update; a node destroyed under the finger ends its part of the stroke.
TEST(ScreenHitPainter, FollowsThePointerAndSurvivesTheClothBeingDestroyed) {
    Rig r;
    std::optional<Vec2> finger = Vec2{20, 20};
    r.hit->SetPointer([&] { return finger; });
    r.s.scene.Update(1.0f / 60);
    EXPECT_TRUE(r.PaintedAtScreen({20, 20}));
    EXPECT_TRUE(r.hit->InStroke());
    finger.reset();
    r.s.scene.Update(1.0f / 60);
    EXPECT_FALSE(r.hit->InStroke());

    finger = Vec2{30, 30};
    r.s.scene.Update(1.0f / 60);
    r.hit->SetHitProvider([](Vec2, std::uint32_t) { return std::optional<SurfaceHit>{}; });
    r.s.scene.Destroy(*r.s.node);
    r.s.scene.FlushDestroyed();
    finger = Vec2{60, 60};
    r.s.scene.Update(1.0f / 60); // the last hit's node is gone: no access to it
    EXPECT_TRUE(r.hit->InStroke());
}
