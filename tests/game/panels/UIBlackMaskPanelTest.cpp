#include "PanelTestKit.hpp"
#include "engine/flow/Ease.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"

namespace atelier {
namespace {
using paneltest::PanelFixture;

struct Sample {
    int frame;   // frames after the call (0 = the next frame, the first of the fade in)
    float alpha; // expected
    float tolerance;
};
struct FlashCase {
    const char* name;
    bool screenshot;
    int closeFrame; // the frame (after the first) in which the panel closes
    std::vector<Sample> samples;
};

class UIBlackMaskPanelFlash : public PanelFixture, public ::testing::WithParamInterface<FlashCase> {};

TEST_P(UIBlackMaskPanelFlash, FollowsItsTimingAndClosesItself) {
    const FlashCase& c = GetParam();
    panels.Register<UIBlackMaskPanel>([this] { return std::make_unique<UIBlackMaskPanel>(scheduler, tweens); });
    auto& mask = panels.Open<UIBlackMaskPanel>(PanelLayer::Common);
    mask.Rmg_Bg().SetAlpha(0.6f); // whatever it was, the flash starts from 0
    c.screenshot ? mask.ScreenshotEffect() : mask.FlashEffect();
    EXPECT_FALSE(mask.Rmg_Bg().RaycastTarget()); // the game stays playable under the flash
    EXPECT_EQ(mask.Rmg_Bg().Alpha(), 0);
    const Color c0 = mask.Rmg_Bg().GetColor();
    EXPECT_EQ(Vec3(c0.r, c0.g, c0.b), Vec3(1)) << "flashes are white";
    // The frame of the call shows alpha 0; the fade starts with the next one (frame 0).
    int f = -1;
    for (const Sample& s : c.samples) {
        Frames(s.frame - f);
        f = s.frame;
        EXPECT_NEAR(mask.Rmg_Bg().Alpha(), s.alpha, s.tolerance) << c.name << " at frame " << s.frame;
    }
    Frames(c.closeFrame - 1 - f);
    EXPECT_TRUE(panels.IsOpen<UIBlackMaskPanel>()) << "closed too early";
    Frame();
    EXPECT_FALSE(panels.IsOpen<UIBlackMaskPanel>()) << "not closed on time";
    EXPECT_NEAR(mask.Rmg_Bg().Alpha(), 0, 1e-4f);
    const Color after = mask.Rmg_Bg().GetColor();
    EXPECT_EQ(Vec3(after.r, after.g, after.b), Vec3(0)) << "the scene change finds its black mask again";
}

// Fades use the tween service's default ease (out-quad). A fade made in a frame first advances in
// that frame's tween tick, so after frame k of a fade it has run k + 1 frames.
float In(int framesRun, int frames) { return EvaluateEase(Ease::OutQuad, static_cast<float>(framesRun) / frames); }
float Out(int framesRun, int frames) { return 1 - In(framesRun, frames); }
INSTANTIATE_TEST_SUITE_P(
    Timings, UIBlackMaskPanelFlash,
    ::testing::Values(
        // in 0.05 s (3 frames), hold until 0.1 s (frame 6), out over 0.4 s (24 frames), close at 30
        FlashCase{"level start", false, 30,
                  {{0, In(1, 3), 1e-4f}, {2, 1, 1e-4f}, {5, 1, 1e-4f}, {6, Out(1, 24), 1e-4f}, {6 + 12, Out(13, 24), 1e-4f},
                   {29, Out(24, 24), 1e-4f}}},
        // in 0.05 s (3 frames), hold until 0.15 s (frame 9), out over 0.5 s (30 frames), close at 39
        FlashCase{"success photo", true, 39,
                  {{1, In(2, 3), 1e-4f}, {2, 1, 1e-4f}, {8, 1, 1e-4f}, {9 + 15, Out(16, 30), 1e-4f}, {38, 0, 1e-4f}}}),
    [](const ::testing::TestParamInfo<FlashCase>& i) { return i.param.screenshot ? "Screenshot" : "Flash"; });

TEST_F(PanelFixture, BlackMaskClosedEarlyStopsItsFlash) {
    panels.Register<UIBlackMaskPanel>([this] { return std::make_unique<UIBlackMaskPanel>(scheduler, tweens); });
    auto& mask = panels.Open<UIBlackMaskPanel>(PanelLayer::Forward);
    mask.FlashEffect();
    Frames(10);
    panels.Close<UIBlackMaskPanel>();
    const float a = mask.Rmg_Bg().Alpha();
    Frames(200);
    EXPECT_EQ(mask.Rmg_Bg().Alpha(), a); // no tween or sequence touches it any more
    EXPECT_EQ(scheduler.RunningCount(), 0u);
    // Reopened as the scene change's mask: it still works without a flash.
    panels.Open<UIBlackMaskPanel>(PanelLayer::Forward);
    EXPECT_TRUE(panels.IsOpen<UIBlackMaskPanel>());
}

TEST_F(PanelFixture, BlackMaskWithoutSchedulerRefusesFlashes) {
    panels.Register<UIBlackMaskPanel>([] { return std::make_unique<UIBlackMaskPanel>(); });
    auto& mask = panels.Open<UIBlackMaskPanel>(PanelLayer::Forward);
    EXPECT_THROW(mask.FlashEffect(), std::logic_error);
    EXPECT_EQ(mask.Rmg_Bg().Name(), "Rmg_Bg");
    EXPECT_EQ(&mask.Rmg_Bg().GetNode(), mask.FindControl("Rmg_Bg"));
}
} // namespace
} // namespace atelier
