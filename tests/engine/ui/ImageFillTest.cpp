/*
 * Feeds Image::BuildFill a square centred on the origin and checks the quads it writes for partly
 * filled images. The function returns how many quads it used, and only that many entries of the
 * array are read. Linear fills are checked by the corner that moves and its uv, radial ones by
 * total area and by the position of the cut.
 */
#include "engine/ui/Image.hpp"

#include <cmath>
#include <gtest/gtest.h>

namespace atelier {
namespace {
// Centred on the origin with y up, so a corner's angle comes straight from atan2 and the full area
// is 10000.
const UiRect kRect{-50, -50, 100, 100};
const Vec4 kUv{0, 0, 1, 1};

// Shoelace formula over the four corners, with % 4 closing the loop. The absolute value makes the
// winding irrelevant, and a quad with two equal corners still gives the area of its triangle.
float Area(const Image::FillQuad& q) {
    float a = 0;
    for (int i = 0; i < 4; ++i) {
        const Vec2 p = q.position[i], n = q.position[(i + 1) % 4];
        a += p.x * n.y - n.x * p.y;
    }
    return std::abs(a) * 0.5f;
}

TEST(ImageFill, HorizontalAndVerticalCutPositionAndUv) {
    // Four entries, because a full radial fill uses one quad per quarter.
    Image::FillQuad q[4];
    ASSERT_EQ(Image::BuildFill(kRect, kUv, FillMethod::Horizontal, 0, 0.25f, true, q), 1);
    EXPECT_FLOAT_EQ(q[0].position[1].x, -25); // top-right corner of a left-origin fill
    EXPECT_FLOAT_EQ(q[0].uv[1].x, 0.25f);
    // Origin 1 fills from the right, so the left edge moves: 50 - 0.25 * 100 = 25, with u = 1 -
    // 0.25.
    ASSERT_EQ(Image::BuildFill(kRect, kUv, FillMethod::Horizontal, 1, 0.25f, true, q), 1);
    EXPECT_FLOAT_EQ(q[0].position[0].x, 25); // right origin
    EXPECT_FLOAT_EQ(q[0].uv[0].x, 0.75f);
    ASSERT_EQ(Image::BuildFill(kRect, kUv, FillMethod::Vertical, 0, 0.4f, true, q), 1);
    EXPECT_FLOAT_EQ(q[0].position[0].y, -10); // top edge of a bottom-origin fill
    EXPECT_FLOAT_EQ(q[0].uv[0].y, 0.6f);      // v grows downwards
    // An empty fill yields no quads at all, not one of zero width.
    EXPECT_EQ(Image::BuildFill(kRect, kUv, FillMethod::Horizontal, 0, 0, true, q), 0);
}

// A fill share and the quads it takes, one for each quarter begun: 0.375 covers one quarter and
// half of the next, so 2.
struct RadialCase {
    float amount;
    int quads;
};
class ImageRadialFill : public ::testing::TestWithParam<RadialCase> {};

// Area matches the share only at multiples of an eighth, where the cut meets a corner or the
// middle of an edge. At 0.1 the swept triangle is 0.5 * 50 * 50 * tan 36°, about 908 and not 1000,
// so other amounts do not belong in this list.
TEST_P(ImageRadialFill, CoversItsShareOfTheRectAtOctantBoundaries) {
    Image::FillQuad q[4];
    const int n = Image::BuildFill(kRect, kUv, FillMethod::Radial360, 0, GetParam().amount, true, q);
    EXPECT_EQ(n, GetParam().quads);
    float area = 0;
    for (int i = 0; i < n; ++i) area += Area(q[i]);
    EXPECT_NEAR(area, GetParam().amount * 10000, 1e-2f);
}

INSTANTIATE_TEST_SUITE_P(Amounts, ImageRadialFill,
                         ::testing::Values(RadialCase{0.125f, 1}, RadialCase{0.25f, 1}, RadialCase{0.375f, 2},
                                           RadialCase{0.5f, 2}, RadialCase{0.875f, 4}, RadialCase{1.0f, 4}));

TEST(ImageFill, RadialSweepsClockwiseFromItsOrigin) {
    Image::FillQuad q[4];
    // From the bottom, clockwise on screen: the first quarter is the bottom-left one.
    ASSERT_EQ(Image::BuildFill(kRect, kUv, FillMethod::Radial360, 0, 0.25f, true, q), 1);
    // All four corners must stay in the lower-left quarter; the tolerance allows for rounding on
    // the axes.
    for (const Vec2& p : q[0].position) {
        EXPECT_LE(p.x, 1e-4f);
        EXPECT_LE(p.y, 1e-4f);
    }
    // From the top, counter-clockwise: the top-left quarter.
    ASSERT_EQ(Image::BuildFill(kRect, kUv, FillMethod::Radial360, 2, 0.1f, false, q), 1);
    // Corner 2 is the outer end of the cut. A tenth of a turn is 36 degrees, so it lies on the top
    // edge near (-36.3, 50).
    const float angle = glm::degrees(std::atan2(q[0].position[2].y, q[0].position[2].x));
    EXPECT_NEAR(angle, 90 + 36, 1e-2f); // the cut sits 36 degrees past the top
    // The uv must follow the cut corner linearly, or the picture would stretch: x = -36.3 gives u
    // = 0.5 - 0.363 = 0.137.
    EXPECT_NEAR(q[0].uv[2].x, 0.5f + q[0].position[2].x / 100, 1e-5f);
}
} // namespace
} // namespace atelier
