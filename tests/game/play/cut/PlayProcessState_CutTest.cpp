#include "game/play/cut/PlayProcessState_Cut.hpp"

#include "engine/render/Camera.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "tests/game/play/cut/CutTestKit.hpp"

#include <algorithm>
#include <cmath>

namespace atelier::cuttest {
namespace {
class PlayProcessState_CutTest : public CutFixture {
protected:
    // Holds the finger until the timeline is past `t` (or the cut is over).
    bool HoldPast(double t) {
        Down();
        return RunUntil([&] { return !Avatar() || Now() > t; });
    }
    std::size_t Words() {
        auto* panel = panels.Get<UIEffectPanel>();
        if (!panel) return 0;
        std::size_t n = 0;
        for (const auto& c : panel->Effect_StepClear().Children()) n += c->IsDestroyPending() ? 0 : 1;
        return n;
    }
    // Cuts segment after segment as a player would: down, hold to the segment's end, lift.
    void CutEverything() {
        const auto segments = Segments();
        for (const auto& s : segments) {
            if (inGame.StepComplete().Value() || state->IsSuccess()) break;
            Down();
            RunUntil([&] { return state->IsSuccess() || Now() > s.EndTime + 0.05; });
            Up();
            Seconds(0.7f);
        }
        RunUntil([&] { return inGame.StepComplete().Value(); }, 10);
    }
};

TEST_F(PlayProcessState_CutTest, StartStandsAtTheFirstSegmentWithTheHintShown) {
    Enter();
    Frames(10);
    EXPECT_EQ(levelFacade.NowPlayProcessState(), PlayProcessStates::Cut);
    EXPECT_FALSE(inGame.StepComplete().Value());
    EXPECT_EQ(prompts, std::vector<bool>{true});
    EXPECT_EQ(Now(), 0.0);
    EXPECT_EQ(inGame.Process().Value(), 0);
    ASSERT_EQ(Segments().size(), 3u);
    EXPECT_EQ(state->HandleOutTime(), Segments()[0].Time);
    // The customer is hidden behind her copy; the garment counts as cut from now on.
    EXPECT_FALSE(modelFacade.GetView(0)->M_SelfTransform->ActiveSelf());
    EXPECT_TRUE(levelCreate.ClothBeCut());
    EXPECT_NE(levelCreate.NowMaterial(), nullptr);
    Node* loose = Camera()->ScissorsMoved;
    ASSERT_NE(loose, nullptr);
    EXPECT_EQ(loose->Parent(), objects.toolsParent);
}

TEST_F(PlayProcessState_CutTest, HeldFingerPlaysAtCutSpeedAndAReleaseFreezesTheCutWhereItStopped) {
    settings.CutSpeed = 1.5f;
    Enter();
    Frames(2);
    const auto seg = Segments()[0];
    ASSERT_TRUE(HoldPast(seg.Time + 0.6));
    EXPECT_TRUE(state->IsStartCut());
    EXPECT_FLOAT_EQ(Avatar()->cutPlayableDirector->Speed(), 1.5f);
    EXPECT_FLOAT_EQ(Camera()->cutPlayableDirector->Speed(), 1.5f);
    EXPECT_EQ(prompts, (std::vector<bool>{true, false}));
    Up();
    const double stopped = Now();
    EXPECT_LT(stopped, seg.EndTime - settings.IgnoreTime); // not the automatic finish
    Seconds(1.0f);
    EXPECT_DOUBLE_EQ(Now(), stopped);
    EXPECT_EQ(prompts.back(), true);
    EXPECT_DOUBLE_EQ(state->HandleOutTime(), stopped);
    // The next touch flies back and resumes exactly there.
    Down();
    Seconds(settings.EnterPathTime + 0.05f);
    Frames(1);
    // At most two frames at cut speed have played since the resume (plus rounding).
    EXPECT_NEAR(Now(), stopped, 1.5 / 60.0 * 2 + 1e-6);
    Seconds(0.3f);
    EXPECT_GT(Now(), stopped + 0.2);
}

TEST_F(PlayProcessState_CutTest, AFreeFingerStandsStillInAHeldStretch) {
    Enter();
    ASSERT_TRUE(HoldPast(Segments()[0].Time + 0.3));
    input.HandleStay = false; // the finger is gone without a lift being reported yet
    Frames(2);
    const double t = Now();
    Seconds(0.5f);
    EXPECT_DOUBLE_EQ(Now(), t);
    EXPECT_FLOAT_EQ(Avatar()->cutPlayableDirector->Speed(), 0.0f);
}

TEST_F(PlayProcessState_CutTest, TheScissorsCutTheDashesOfTheSegmentTheyPass) {
    Enter();
    const std::size_t first = DashesLeft(0), second = DashesLeft(1);
    ASSERT_GT(first, 5u);
    ASSERT_TRUE(HoldPast(Segments()[0].EndTime + 0.02));
    Frames(2);
    EXPECT_EQ(DashesLeft(0), 0u);
    // The scissors end on the boundary: at most the next segment's first dash goes with them.
    EXPECT_GE(DashesLeft(1) + 1, second);
}

TEST_F(PlayProcessState_CutTest, ASelfPlayingStretchBeginsWithAPraiseWord) {
    Enter();
    ASSERT_TRUE(HoldPast(Segments()[0].EndTime + 0.02));
    EXPECT_FLOAT_EQ(state->BaseSpeed(), 1.0f);
    EXPECT_EQ(speedMarkers.back(), 1.0f);
    EXPECT_GE(Words(), 1u);
    // Lifting in the stretch sends the next touch to the next segment.
    Up();
    EXPECT_TRUE(state->NeedAddOneIndex());
    EXPECT_DOUBLE_EQ(state->HandleOutTime(), Segments()[1].Time);
    Seconds(0.8f);
    Down();
    Seconds(settings.EnterPathTime + 0.1f);
    EXPECT_FALSE(state->NeedAddOneIndex());
    EXPECT_GE(Now(), Segments()[1].Time);
    EXPECT_LT(Now(), Segments()[1].Time + 0.2);
}

TEST_F(PlayProcessState_CutTest, ALiftJustBeforeASegmentEndsFinishesTheSegmentByItself) {
    Enter();
    const auto seg = Segments()[0];
    ASSERT_TRUE(HoldPast(seg.EndTime - 0.15));
    Up();
    EXPECT_TRUE(state->IsForcePlay());
    EXPECT_FLOAT_EQ(state->BaseSpeed(), 1.0f);
    EXPECT_TRUE(state->NeedAddOneIndex());
    EXPECT_DOUBLE_EQ(state->HandleOutTime(), Segments()[1].Time);
    // A touch during the forced play starts nothing: the timeline runs on alone to the end of the
    // segment and stands there; the next segment waits for a touch after it.
    Down();
    RunUntil([&] { return !state->IsForcePlay(); }, 2);
    EXPECT_FALSE(state->IsForcePlay());
    EXPECT_GE(Now(), seg.EndTime);
    const double t = Now();
    Seconds(0.5f);
    EXPECT_DOUBLE_EQ(Now(), t);
    EXPECT_FALSE(Camera()->cutPlayableDirector->IsPlaying());
    EXPECT_FLOAT_EQ(Avatar()->cutPlayableDirector->Speed(), 0.0f);
    EXPECT_DOUBLE_EQ(state->HandleOutTime(), Segments()[1].Time);
}

TEST_F(PlayProcessState_CutTest, TheBarClimbsAPercentPerCheckAtMostAndShowsAHundredOnlyAtTheEnd) {
    Enter();
    CutEverything();
    ASSERT_TRUE(inGame.StepComplete().Value());
    // From the step's 0 on (the scene starts the bar hidden at -10).
    process.erase(process.begin(), std::find(process.begin(), process.end(), 0));
    ASSERT_GE(process.size(), 3u);
    EXPECT_EQ(process.back(), 100);
    for (std::size_t i = 1; i + 1 < process.size(); ++i) {
        EXPECT_GE(process[i], process[i - 1]);
        EXPECT_LE(process[i] - process[i - 1], 1) << "at " << i;
        EXPECT_LT(process[i], 100);
    }
}

TEST_F(PlayProcessState_CutTest, TheFinishedCutRebuildsHerInTheFinishedGarmentAndCompletes) {
    Enter();
    ModelView* before = modelFacade.GetView(0);
    CutEverything();
    ASSERT_TRUE(inGame.StepComplete().Value());
    ASSERT_EQ(models.size(), 1u);
    EXPECT_EQ(models[0].m_ClothIndex, -kCloth);
    EXPECT_EQ(models[0].m_Target, 0);
    EXPECT_EQ(modelFacade.GetView(3), before);
    ModelView* after = modelFacade.GetView(0);
    ASSERT_NE(after, nullptr);
    EXPECT_NE(after, before);
    EXPECT_EQ(after->M_SelfTransform->LocalPosition().x, 0.0f);
    // The timelines are gone, the loose scissors stay with the tools.
    EXPECT_EQ(Avatar(), nullptr);
    EXPECT_EQ(Camera(), nullptr);
    EXPECT_TRUE(state->IsSuccess());
}

TEST_F(PlayProcessState_CutTest, TheCutSoundAndVibrationRunWhileTheSparkleDoes) {
    Enter();
    ASSERT_TRUE(HoldPast(Segments()[0].Time + 0.5));
    EXPECT_TRUE(Camera()->IsCutSoundPlaying());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), std::string(TimeLineObjIndex::CutSound)), sounds.end());
    const auto medium = std::count(vibrations.begin(), vibrations.end(), HapticTypes::MediumImpact);
    EXPECT_GE(medium, 1);
    Up();
    RunUntil([&] { return !Camera()->IsCutSoundPlaying(); }, 3);
    EXPECT_FALSE(Camera()->IsCutSoundPlaying());
    const auto after = std::count(vibrations.begin(), vibrations.end(), HapticTypes::MediumImpact);
    Seconds(1.5f);
    EXPECT_EQ(std::count(vibrations.begin(), vibrations.end(), HapticTypes::MediumImpact), after);
}

TEST_F(PlayProcessState_CutTest, CompletingDisposesTheStateFromItsOwnSequenceSafely) {
    // The playing panel's reaction, compressed: completion moves the machine on at once, which
    // disposes and destroys the state inside the state's own callback.
    m_watch += inGame.StepComplete().Subscribe([this](const bool& done) {
        if (!done || !state) return;
        state->Dispose();
        state.reset();
        inGame.StepComplete() = false;
    });
    Enter();
    const auto segments = Segments();
    for (const auto& s : segments) {
        if (!state) break;
        Down();
        RunUntil([&] { return !state || state->IsSuccess() || Now() > s.EndTime + 0.05; });
        Up();
        Seconds(0.7f);
    }
    RunUntil([&] { return state == nullptr; }, 10);
    EXPECT_EQ(state, nullptr);
    Seconds(1.0f); // nothing of the state runs any more
    EXPECT_EQ(prompts.back(), false);
    // The tools slid away on the way out.
    EXPECT_FLOAT_EQ(objects.toolsParent->LocalPosition().x, 1.0f);
}

TEST_F(PlayProcessState_CutTest, TwoQuickTapsDuringAnArcMoveDoNotStackMoves) {
    Enter();
    Down();
    Frames(3);
    Up();
    Frames(2);
    Down();
    Frames(3);
    EXPECT_TRUE(state->IsPathMoving());
    RunUntil([&] { return !state->IsPathMoving(); }, 2);
    Seconds(0.2f);
    // One enter sequence won: the cut runs from the first segment with the camera on the track.
    EXPECT_TRUE(state->IsStartCut());
    EXPECT_GT(Now(), Segments()[0].Time);
}

TEST(PlayProcessState_CutProgress, OneCheckCatchesUpByOnePercentAtMost) {
    struct Case {
        int process;
        double percent;
        int expected;
    };
    for (const Case& c : {Case{0, 0.0, 0}, Case{0, 0.5, 1}, Case{0, 40.0, 1}, Case{10, 10.0, 10}, Case{10, 9.0, 10},
                          Case{97, 99.0, 98}})
        EXPECT_EQ(PlayProcessState_Cut::NextProcess(c.process, c.percent), c.expected) << c.process << " " << c.percent;
}
} // namespace
} // namespace atelier::cuttest

namespace atelier::cuttest {
// From the last segment's close-up back to the resting view the camera goes round her: every
// frame of the way she stays in the picture (a straight blend cut across her and showed the floor).
TEST_F(PlayProcessState_CutTest, TheWayBackFromTheLastSegmentKeepsHerInView) {
    Enter();
    const auto segments = Segments();
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        Down();
        RunUntil([&] { return Now() > segments[i].EndTime + 0.05; });
        Up();
        Seconds(0.8f);
    }
    Down();
    ASSERT_TRUE(RunUntil([&] { return state->IsSuccess(); }));
    // Some point of her from knee to chest is on screen (the close-up starts at the hem).
    const auto sees = [&] {
        for (float h : {0.45f, 0.6f, 0.75f, 0.9f, 1.05f, 1.2f}) {
            const Vec3 s = stage.mainCamera.WorldToScreenPoint({0, heights.GameBasePos_Y + h, 0}, Vec2(720, 1280));
            if (s.z > 0 && s.x > 0 && s.x < 720 && s.y > 0 && s.y < 1280) return true;
        }
        return false;
    };
    for (int frame = 0; frame < 70; ++frame) {
        Frame();
        EXPECT_TRUE(sees()) << "frame " << frame;
    }
    Up();
    RunUntil([&] { return inGame.StepComplete().Value(); }, 5);
    EXPECT_TRUE(inGame.StepComplete().Value());
    // She ends framed as the resting view frames her.
    const Vec3 rest = virtualCamera.GetCamera(CameraType::Game_FocusWomanDefault).Position();
    Frames(10);
    EXPECT_LT(glm::length(stage.mainCamera.GetNode().Position() - rest), 0.05f);
}
} // namespace atelier::cuttest
