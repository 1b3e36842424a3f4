#include "game/play/newcut/PlayProcessState_NewCut.hpp"

#include "engine/render/MeshRenderer.hpp"
#include "game/play/StepBuildError.hpp"
#include "game/types/events/Event_TimelineCutOffsetMax.hpp"
#include "game/types/events/Event_TimelineCutOffsetMin.hpp"
#include "tests/game/play/newcut/NewCutTestKit.hpp"

#include <algorithm>
#include <cmath>

namespace atelier::cuttest {
namespace {
using S = PlayProcessState_NewCut;

TEST(PlayProcessState_NewCutRules, TheJoystickHasADeadZoneAndARingAsSharesOfTheWidth) {
    struct Case {
        Vec2 offset;
        S::Zone zone;
    };
    // 720 px wide: the dead zone ends at 14.4 px, the ring at 144 px.
    const Case cases[] = {
        {{0, 0}, S::Zone::Dead},        {{14.3f, 0}, S::Zone::Dead},  {{0, -14.3f}, S::Zone::Dead},
        {{14.5f, 0}, S::Zone::Live},    {{10.5f, 10.5f}, S::Zone::Live}, {{0, 144}, S::Zone::Live},
        {{-144.5f, 0}, S::Zone::Beyond}, {{102, 102}, S::Zone::Beyond},
    };
    for (const Case& c : cases)
        EXPECT_EQ(S::JoystickZone(c.offset, 720, 0.02f, 0.2f), c.zone) << c.offset.x << "," << c.offset.y;
}

TEST(PlayProcessState_NewCutRules, TheAngleIsFromScreenUpAndNegativeToTheLeft) {
    EXPECT_NEAR(S::JoystickAngle({0, 50}), 0, 1e-4);
    EXPECT_NEAR(S::JoystickAngle({50, 0}), 90, 1e-4);
    EXPECT_NEAR(S::JoystickAngle({-50, 0}), -90, 1e-4);
    EXPECT_NEAR(S::JoystickAngle({0, -50}), 180, 1e-4);
    EXPECT_NEAR(S::JoystickAngle({-30, -30}), -135, 1e-3);
    // Pushed right, the direction in the plane of a camera looking along +z is its right.
    const Vec3 d = S::SteerDirection({0, 1, 0}, {0, 0, -1}, 90, {0, 0, -1});
    EXPECT_NEAR(d.x, 1, 1e-5);
    EXPECT_NEAR(d.y, 0, 1e-5);
    // Projected: what points along the scissors' back does not count.
    const Vec3 p = S::SteerDirection({0, 1, 0}, {0, 0, -1}, 0, glm::normalize(Vec3(0, 1, -1)));
    EXPECT_NEAR(glm::dot(p, glm::normalize(Vec3(0, 1, -1))), 0, 1e-5);
}

TEST(PlayProcessState_NewCutRules, TheScissorsCutWithinTheAllowedAngleOnly) {
    struct Case {
        float degrees, allowed;
        bool cuts;
    };
    const Case cases[] = {{0, 40, true}, {39, 40, true}, {40.05f, 40, false}, {-39.5f, 40, true},
                          {-41, 40, false}, {120, 360, true}, {180, 360, true}};
    const Vec3 line(1, 0, 0);
    for (const Case& c : cases) {
        const float r = glm::radians(c.degrees);
        EXPECT_EQ(S::Aligned(line, Vec3(std::cos(r), std::sin(r), 0), c.allowed), c.cuts) << c.degrees;
    }
    // The aligned pose turns the cut's direction into the player's scissors' forward.
    const Vec3 f = S::Q * Vec3(0, 0, 1);
    EXPECT_NEAR(f.x, 1, 1e-5);
}

class PlayProcessState_NewCutTest : public NewCutFixture {
protected:
    // The next touch would start a segment: back at rest and no arc move still settling.
    bool Ready() const { return newState->IsIdleState() && !newState->IsPathMoving(); }
};

TEST_F(PlayProcessState_NewCutTest, StartShowsTheHintAndTheJoystickPanelWithOnlyThePlayersScissorsSeen) {
    EnterNewCut();
    Frames(5);
    EXPECT_EQ(levelFacade.NowPlayProcessState(), PlayProcessStates::NewCut);
    EXPECT_EQ(prompts, std::vector<bool>{true});
    EXPECT_TRUE(panels.IsOpen<UIJoystickPanel>());
    EXPECT_FALSE(panels.Get<UIJoystickPanel>()->IsShown());
    EXPECT_TRUE(newState->IsIdleState());
    EXPECT_EQ(newState->OffsetAngle(), S::NarrowAngle);
    EXPECT_EQ(newState->ContinuePlayTime(), Segments()[0].Time);
    // The loose scissors of the cutting builder are gone; the player's stand in the tools.
    EXPECT_EQ(Camera()->ScissorsMoved, nullptr);
    ASSERT_NE(facade.View(), nullptr);
    EXPECT_EQ(facade.View()->GetNode().Parent(), objects.toolsParent);
    ASSERT_NE(facade.View()->mAnimator, nullptr);
    std::vector<Renderer*> hidden;
    Camera()->ScissorsModel()->GetComponentsInChildren<Renderer>(hidden, true);
    ASSERT_FALSE(hidden.empty());
    for (Renderer* r : hidden) EXPECT_FALSE(r->Enabled());
}

TEST_F(PlayProcessState_NewCutTest, SteeringAlongTheLineCutsAndTheDeadZoneOrAWrongDirectionStopsIt) {
    EnterNewCut();
    StartSegment();
    EXPECT_TRUE(newState->CouldRotateScissor());
    const double t0 = Now();
    SteerFor(0.5f);
    EXPECT_TRUE(newState->IsTimelinePlaying());
    EXPECT_GT(Now(), t0 + 0.3);
    EXPECT_TRUE(facade.View()->IsAnimationPlaying());
    EXPECT_TRUE(Camera()->IsCutSoundPlaying());
    EXPECT_TRUE(panels.Get<UIJoystickPanel>()->IsShown());

    // Inside the dead zone the cut stands still.
    SteerFor(0.2f, 10);
    EXPECT_FALSE(newState->IsTimelinePlaying());
    const double t1 = Now();
    SteerFor(0.3f, 10);
    EXPECT_NEAR(Now(), t1, 1e-9);

    // Pushed across the line the scissors turn away and stop; back along it they cut again.
    SteerFor(0.1f);
    EXPECT_TRUE(newState->IsTimelinePlaying());
    SteerFor(0.5f, 90, 100);
    EXPECT_FALSE(newState->IsTimelinePlaying());
    EXPECT_FALSE(facade.View()->IsAnimationPlaying());
    SteerFor(0.3f);
    EXPECT_TRUE(newState->IsTimelinePlaying());
}

TEST_F(PlayProcessState_NewCutTest, BetweenTheOffsetMarkersAnyDirectionCuts) {
    EnterNewCut();
    StartSegment();
    bus.Publish(Event_TimelineCutOffsetMax{});
    EXPECT_EQ(newState->OffsetAngle(), S::WideAngle);
    SteerFor(0.4f, 90, 150);
    EXPECT_TRUE(newState->IsTimelinePlaying());
    bus.Publish(Event_TimelineCutOffsetMin{});
    EXPECT_EQ(newState->OffsetAngle(), S::NarrowAngle);
    SteerFor(0.4f, 90, 150);
    EXPECT_FALSE(newState->IsTimelinePlaying());
}

TEST_F(PlayProcessState_NewCutTest, TheJoystickStaysOnItsRingAndRestartsFromZeroAtEveryLift) {
    EnterNewCut();
    StartSegment();
    Held(Vec2(0, 100));
    EXPECT_EQ(newState->TopOffset(), Vec3(0, 100, 0));
    // A move that would leave the ring does not count.
    Held(Vec2(0, 60));
    EXPECT_EQ(newState->TopOffset(), Vec3(0, 100, 0));
    Held(Vec2(30, 0));
    EXPECT_EQ(newState->TopOffset(), Vec3(30, 100, 0));
    // The panel draws the knob under the finger and the ring's centre that far back.
    auto* panel = panels.Get<UIJoystickPanel>();
    const Vec2 finger(input.MousePosition.Value());
    EXPECT_EQ(panel->KnobPosition(), finger);
    EXPECT_EQ(panel->CentrePosition(), finger - Vec2(30, 100));
    Up();
    EXPECT_EQ(newState->TopOffset(), Vec3(0));
    EXPECT_FALSE(panel->IsShown());
}

TEST_F(PlayProcessState_NewCutTest, LiftingStopsSoundAndVibrationAtOnceAndTheNextTouchResumesWhereItStopped) {
    EnterNewCut();
    StartSegment();
    SteerFor(0.4f);
    ASSERT_TRUE(Camera()->IsCutSoundPlaying());
    Up();
    EXPECT_FALSE(newState->IsTimelinePlaying());
    EXPECT_FALSE(Camera()->IsCutSoundPlaying());
    const std::size_t beats = vibrations.size();
    const double stopped = Now();
    Seconds(1);
    EXPECT_EQ(vibrations.size(), beats);
    EXPECT_NEAR(Now(), stopped, 1e-9);
    // No new segment start: the scissors are still at the cut and steer at once.
    Touch();
    EXPECT_FALSE(newState->IsPathMoving());
    EXPECT_TRUE(newState->CouldRotateScissor());
    SteerFor(0.2f);
    EXPECT_TRUE(newState->IsTimelinePlaying());
    EXPECT_GT(Now(), stopped);
    EXPECT_LT(Now(), stopped + 0.25);
}

TEST_F(PlayProcessState_NewCutTest, ASegmentEndFliesBackAndTouchesDuringTheReturnAreIgnored) {
    EnterNewCut();
    StartSegment();
    const auto segments = Segments();
    ASSERT_GE(segments.size(), 2u);
    ASSERT_TRUE(RunUntil([&] {
        Steer();
        return Now() > segments[0].EndTime || !newState->CouldRotateScissor();
    }));
    Frame();
    // The finger counts as lifted: the hint is back, the joystick is reset, steering is over.
    EXPECT_TRUE(input.HandleOut.Value());
    EXPECT_EQ(prompts.back(), true);
    EXPECT_FALSE(newState->CouldRotateScissor());
    EXPECT_FALSE(newState->IsTimelinePlaying());
    EXPECT_EQ(newState->ContinuePlayTime(), segments[1].Time);
    Up();
    Frames(5);
    Touch();
    EXPECT_FALSE(newState->IsIdleState());
    Held();
    Up();
    Seconds(0.3f);
    Touch();
    Seconds(0.3f);
    EXPECT_FALSE(newState->CouldRotateScissor()); // neither touch started the next segment
    Up();
    ASSERT_TRUE(RunUntil([&] { return Ready(); }, 2));
    StartSegment();
    EXPECT_TRUE(newState->CouldRotateScissor());
    // The cut resumes at the next segment's start (the first frame of steering plays one frame).
    EXPECT_NEAR(Now(), segments[1].Time, 0.02);
}

TEST_F(PlayProcessState_NewCutTest, SteeringEverySegmentCompletesTheCutWithTheBarClimbingAPercentPerCheck) {
    EnterNewCut();
    const auto segments = Segments();
    for (const auto& s : segments) {
        ASSERT_TRUE(RunUntil([&] { return Ready() || newState->IsSuccess(); }, 3));
        if (newState->IsSuccess()) break;
        StartSegment();
        RunUntil([&] {
            Steer();
            return newState->IsSuccess() || Now() > s.EndTime;
        });
        Up();
    }
    ASSERT_TRUE(RunUntil([&] { return inGame.StepComplete().Value(); }, 5));
    EXPECT_EQ(inGame.Process().Value(), 100);
    // From the 0 of the start one point at a time; only the completion jumps to 100.
    const auto start = std::find(process.begin(), process.end(), 0);
    ASSERT_NE(start, process.end());
    for (auto it = start + 1; it + 1 < process.end(); ++it) EXPECT_EQ(*it, *(it - 1) + 1);
    ASSERT_FALSE(models.empty());
    EXPECT_EQ(models.back().m_ClothIndex, -kCloth);
    EXPECT_FALSE(panels.IsOpen<UIJoystickPanel>());
    EXPECT_EQ(Avatar(), nullptr);
    EXPECT_EQ(Camera(), nullptr);
}
TEST_F(PlayProcessState_NewCutTest, AnEntryThatCannotBeBuiltStopsTheLevelNamingLevelAndEntry) {
    levelCreate.Analyze();
    levelFacade.SetNowStep(2);
    try {
        StepBuildError::Guard(levelFacade, levelCreate, [] { throw std::runtime_error("no timeline for garment 3001"); });
        ADD_FAILURE() << "nothing thrown";
    } catch (const StepBuildError& e) {
        EXPECT_EQ(std::string(e.what()),
                  "level 1 (garment 3001), step 2 \"2+1+1_11_2\" cannot be built: no timeline for garment 3001");
    }
    // A builder that succeeds is left alone.
    bool built = false;
    StepBuildError::Guard(levelFacade, levelCreate, [&] { built = true; });
    EXPECT_TRUE(built);
}
} // namespace
} // namespace atelier::cuttest
