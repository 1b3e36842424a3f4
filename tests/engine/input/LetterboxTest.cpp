#include "engine/input/Letterbox.hpp"

#include <gtest/gtest.h>

using namespace atelier;

TEST(LetterboxTest, FitsTheReferenceScreenCentredAndConvertsWithYUp) {
    struct Case {
        float windowW, windowH;
        Vec2 window;    // a window point (origin top left)
        Vec2 reference; // the same point on the reference screen (origin bottom left)
    };
    const Case cases[] = {
        {720, 1280, {0, 0}, {0, 1280}},         // same size: only y flips
        {720, 1280, {360, 1280}, {360, 0}},
        {1600, 900, {546.875f, 0}, {0, 1280}},  // wide window: bars left and right, 506.25 wide
        {1600, 900, {800, 450}, {360, 640}},
        {1600, 900, {1053.125f, 900}, {720, 0}},
        {450, 1000, {0, 100}, {0, 1280}},       // tall window: bars above and below, 800 high
        {450, 1000, {225, 500}, {360, 640}},
    };
    for (const Case& c : cases) {
        Letterbox box = Letterbox::Fit(c.windowW, c.windowH);
        Vec2 r = box.WindowToReference(c.window);
        EXPECT_NEAR(r.x, c.reference.x, 1e-3) << c.windowW << "x" << c.windowH;
        EXPECT_NEAR(r.y, c.reference.y, 1e-3) << c.windowW << "x" << c.windowH;
        Vec2 back = box.ReferenceToWindow(r);
        EXPECT_NEAR(back.x, c.window.x, 1e-3);
        EXPECT_NEAR(back.y, c.window.y, 1e-3);
        EXPECT_TRUE(box.Contains(c.window));
    }
    Letterbox wide = Letterbox::Fit(1600, 900);
    EXPECT_FALSE(wide.Contains({100, 450}));
    EXPECT_EQ(Letterbox::ClampToReference({-5, 2000}), Vec2(0, 1280));
    EXPECT_THROW(Letterbox::Fit(0, 100), std::invalid_argument);
}
