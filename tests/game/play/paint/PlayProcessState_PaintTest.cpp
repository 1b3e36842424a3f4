/*
 * Checks the spray-painting step, first the rule of its bar alone and then the whole step under
 * simulated touches. The fixture builds the step on the cutting scene and runs the state's update
 * with the frames. A test turns a world position into a screen point, writes it to the shared
 * input and runs frames; the outcome is read from the state, the view and the bar. EnterPaint must
 * come before any touch, because the state does not exist until then.
 */
#include "game/play/paint/PlayProcessState_Paint.hpp"

#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/play/paint/PaintAssets.hpp"
#include "game/play/paint/PaintCreate.hpp"
#include "game/play/paint/PaintFacade.hpp"
#include "game/play/paint/PaintView.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/Camera.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/settings/PlayProcessState_PaintSettings.hpp"
#include "tests/game/play/cut/CutTestKit.hpp"

#include <cmath>
#include <stdexcept>

namespace atelier::painttest {
namespace {
// The customer of the cutting fixture (garment 3001) on the stage at play height, with the spray
// step built beside her and its state entered; touches go through the shared input record.
class PlayProcessState_PaintTest : public cuttest::CutFixture {
protected:
    PlayProcessState_PaintTest() {
        RegisterPaintAssets(cache);
        stage.modelAnchor.SetPosition(Vec3(0));
        // Where the stage direction has her for a step: mid-stage, facing the camera.
        Customer().SetLocalPosition(Vec3(0));
        Customer().SetLocalEulerDegrees(Vec3(0, 180, 0));
        paintSettings.StartPaintPos = Vec3(-0.13f, 0.84f, -1.6f);
        paintSettings.CameraDistance_PaintShowObj = 0.9f;
        paintSettings.RotateSpeedParam_ChooseModel = 30;
        paintSettings.RotateSpeedParam_ChoosePaint = 0.35f;
        bus.Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 0});
        // Frames already run in this constructor, before a state exists, hence the null check.
        afterUpdate = [this] {
            if (paint) paint->Update();
        };
        Frames(2);
    }
    // Disposes the state while the services it refers to are still alive. A test that only builds
    // never creates one.
    ~PlayProcessState_PaintTest() override {
        if (paint) paint->Dispose();
        paint.reset();
    }

    // The order matters: the builder reads the needs, and the state is created on what the builder
    // has laid out.
    void EnterPaint(std::vector<int> needs = {1}) {
        levelFacade.NeedIndexes() = std::move(needs);
        create.Build();
        paint = std::make_unique<PlayProcessState_Paint>(bus, scheduler, tweens, time, paintSettings, layers, physics, stage,
                                                         levelFacade, input, modelFacade, facade, inGame, effect);
        paint->Start();
        bus.Publish(Event_ChooseButtonClick{0}); // as the panel's row does once it is built
        Frames(10);
    }

    // Screen point (reference pixels, y up as touches are) of a world position.
    Vec2 ScreenOf(const Vec3& world) const {
        // The camera's y is flipped against the 1280 px height, so a point at 300 becomes 980.
        const Vec3 s = stage.mainCamera.WorldToScreenPoint(world, Vec2(720, 1280));
        return {s.x, 1280.0f - s.y};
    }
    Vec2 CanPoint() const { return ScreenOf(facade.View->paintModelObj->Position()); }
    void Press(Vec2 at) {
        input.MousePosition = Vec3(at, 0);
        Down();
    }
    // Jumps to the point in the first frame and rests there for the others; nothing is
    // interpolated.
    void MoveTo(Vec2 at, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input.MousePosition = Vec3(at, 0);
            Frame();
        }
    }
    // glm takes this angle from an arcsine, so it lies between -90 and 90 and her starting 180
    // reads as about 0. Compare two readings, but do not take one as her heading.
    float Yaw() const { return glm::degrees(glm::eulerAngles(Customer().LocalRotation()).y); }
    Node& Customer() const { return *modelFacade.GetView(0)->M_SelfTransform; }
    bool Spraying() const { return facade.View->particlesOnlyShow.front()->IsEmitting(); }
    // Sweeps the working point (below the finger by the touch offset) across her front.
    void SweepFront() {
        // Raises the finger by the offset so that the working point, which hangs below it, lands
        // on the y of the loop. Eleven rows of two points at 8 frames each make 176 frames, nearly
        // three seconds.
        const float offset = -PaintView::TouchOffsetShare * 1280.0f;
        for (float y = 620; y >= 300; y -= 30)
            for (float x : {250.0f, 470.0f})
                MoveTo(Vec2(x, y + offset), 8);
    }

    PlayProcessState_PaintSettings paintSettings;
    PaintFacade facade;
    PaintCreate create{bus, scheduler, tweens, cache, audio, physics, time, levelCreate, levelFacade, modelFacade,
                       facade, stage, input, layers, paintSettings};
    // Null until EnterPaint.
    std::unique_ptr<PlayProcessState_Paint> paint;
};
} // namespace

TEST(PlayProcessState_PaintJudge, TheBarClimbsTwoAtMostAndReachesOneHundredOnlyPast98) {
    struct Case {
        int process;
        double painted;
        int next;
    };
    // The bar moves only while the painted share is above it, and then by a full two: 0.4 painted
    // already gives 2. It can therefore stand ahead of the share, but by less than two.
    const Case cases[] = {
        {0, 0.0, 0},    {0, 0.4, 2},    {10, 60.0, 12}, {40, 40.0, 40}, {40, 39.0, 40}, // never down
        {96, 97.9, 98}, {98, 97.9, 98}, {98, 98.1, 100}, {100, 100.0, 100},
    };
    for (const Case& c : cases)
        EXPECT_EQ(PlayProcessState_Paint::NextProcess(c.process, c.painted), c.next) << c.process << " at " << c.painted;
    // A garment painted to 97.9 % keeps the bar below 100 however long it is watched.
    int p = 0;
    // The bar needs 49 steps to reach 98; the remaining rounds show that it stays there, since
    // 97.9 is not above 98.
    for (int i = 0; i < 200; ++i) p = PlayProcessState_Paint::NextProcess(p, 97.9);
    EXPECT_EQ(p, 98);
}

TEST_F(PlayProcessState_PaintTest, BuildReadiesTheFirstPieceAndLaysOutTheCanWithTheFirstColour) {
    EnterPaint({1});
    ASSERT_NE(facade.View, nullptr);
    ASSERT_EQ(facade.ChangeCounters.size(), 1u);
    EXPECT_TRUE(facade.ChangeCounters.front()->IsWatching());
    EXPECT_EQ(facade.ChangeCounters.front()->GetNode().Layer(), layers.Cloth);
    // The need of 1 has to show up alike in the chosen colour, the decal's red and the name of the
    // can's material.
    EXPECT_EQ(facade.View->ChosenColour(), 1);
    EXPECT_EQ(facade.View->paintDecal->GetColor(), Color(1, 0, 0, 1));
    EXPECT_EQ(levelFacade.NowPlayProcessState(), PlayProcessStates::Paint);
    EXPECT_EQ(facade.View->paintMeshRender->Materials().front()->Name(), "Mat_Paint_1");
    EXPECT_FALSE(inGame.StepComplete().Value());
    EXPECT_NEAR(paint->PaintedPercent(), 0.0, 1e-9);
}

TEST_F(PlayProcessState_PaintTest, HoldingTheCanOverHerPaintsAndTheFirstReleaseOffersNext) {
    EnterPaint();
    Seconds(1.0f);
    Press(CanPoint());
    EXPECT_TRUE(paint->IsCanHeld());
    SweepFront();
    EXPECT_TRUE(Spraying());
    EXPECT_TRUE(facade.View->IsSoundOn());
    EXPECT_GT(paint->PaintedPercent(), 5.0);
    // Painting alone does not complete the step; the release below does.
    EXPECT_FALSE(inGame.StepComplete().Value());
    Up();
    EXPECT_TRUE(inGame.StepComplete().Value());
    Frames(2);
    EXPECT_FALSE(Spraying());
    EXPECT_FALSE(facade.View->IsSoundOn());
    // The bar follows by two at most per check and never goes back.
    Seconds(3.0f);
    std::vector<int> bar;
    for (int p : process)
        if (p >= 0) bar.push_back(p); // from the step's 0 on (the panel's "no bar" before)
    // Guards the loop below, which would pass without comparing anything on a nearly empty list.
    ASSERT_GE(bar.size(), 3u);
    for (std::size_t i = 1; i < bar.size(); ++i) {
        EXPECT_GE(bar[i], bar[i - 1]);
        EXPECT_LE(bar[i] - bar[i - 1], 2);
    }
    EXPECT_GT(inGame.Process().Value(), 0);
    // Follows from the judge's rule: at 20.5 painted the bar still steps from 20 to 22 and then
    // waits.
    EXPECT_LT(static_cast<double>(inGame.Process().Value()), paint->PaintedPercent() + 2.0);
}

TEST_F(PlayProcessState_PaintTest, PressingHerTurnsHerByTheHorizontalDragOnlyAndPaintsNothing) {
    EnterPaint();
    const Vec2 chest = ScreenOf(Customer().Position() + Vec3(0, 1.1f, 0));
    Press(chest);
    EXPECT_TRUE(paint->IsCustomerHeld());
    const float before = Yaw();
    MoveTo(chest + Vec2(0, 120), 5); // straight up: no turn
    EXPECT_NEAR(Yaw(), before, 1e-3f);
    MoveTo(chest + Vec2(60, 120), 5);
    EXPECT_GT(std::abs(Yaw() - before), 1.0f);
    Up();
    // Gives the step time to react, so a late completion or a late spray would show as well.
    Seconds(1.5f);
    EXPECT_FALSE(inGame.StepComplete().Value());
    EXPECT_NEAR(paint->PaintedPercent(), 0.0, 1e-9);
    EXPECT_FALSE(Spraying());
}

TEST_F(PlayProcessState_PaintTest, APressOnNothingHoldsNothingAndItsReleaseOnlyClears) {
    EnterPaint();
    Press(Vec2(30, 1250)); // the floor corner: neither the can nor her
    EXPECT_FALSE(paint->IsCanHeld());
    EXPECT_FALSE(paint->IsCustomerHeld());
    const float before = Yaw();
    // A sideways drag of 170 px, which would turn her if the press had caught her.
    MoveTo(Vec2(200, 1250), 5);
    EXPECT_NEAR(Yaw(), before, 1e-3f);
    Up();
    EXPECT_FALSE(inGame.StepComplete().Value());
}

TEST_F(PlayProcessState_PaintTest, TheCanHeldAtTheCentreDoesNotTurnHerOffCentreItDoes) {
    EnterPaint();
    Press(CanPoint());
    const float before = Yaw();
    // 360 is the middle of the 720 px width. The second move keeps the same height, so only the
    // sideways distance can cause the turn.
    MoveTo(Vec2(360, 1100), 20);
    EXPECT_NEAR(Yaw(), before, 1e-3f);
    MoveTo(Vec2(600, 1100), 20);
    EXPECT_GT(std::abs(Yaw() - before), 5.0f);
    Up();
}

TEST_F(PlayProcessState_PaintTest, TheShakeWaitsWhileTheCanIsHeldButAnswersAColourChoice) {
    // Two needs, so that there is a second entry for the choice of index 1 below.
    EnterPaint({1, 1});
    Press(CanPoint());
    Seconds(3.5f); // past the first shake and a repeat
    EXPECT_FALSE(facade.View->IsShaking());
    bus.Publish(Event_ChooseButtonClick{1});
    Frame();
    EXPECT_TRUE(facade.View->IsShaking());
    Up();
}

TEST_F(PlayProcessState_PaintTest, AStepItCannotBuildStopsNamingLevelAndEntry) {
    // Both an empty list and a need of 7 must make the builder throw.
    const std::vector<std::vector<int>> bad = {{}, {7}};
    for (const auto& needs : bad) {
        levelFacade.NeedIndexes() = needs;
        try {
            create.Build();
            ADD_FAILURE() << "built with " << needs.size() << " needs";
        } catch (const std::runtime_error& e) {
            // Checks only the part that names the place, so the reason given in the message may be
            // reworded freely.
            EXPECT_NE(std::string(e.what()).find("level 1 entry"), std::string::npos) << e.what();
        }
    }
}
} // namespace atelier::painttest
