/*
 * Plays the nail step through its stages and checks what the player and the rest of the game would
 * notice. Trimming the three old pieces moves NowStep from 1 to 2 and opens the polish chooser; a
 * chosen polish lowers the brush, holding the finger paints, and passing the done threshold moves
 * on to 3 and completes the step. Tests of later stages must first go through TrimAll and
 * ChooseFirst, in that order. Some set the polish progress directly instead of holding the finger
 * for the whole stroke.
 */
#include "game/play/dyenails/PlayProcessState_DyeNails.hpp"

#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "tests/game/play/dyenails/DyeNailsTestKit.hpp"

#include <cmath>

namespace atelier::nailtest {
namespace {
using State = PlayProcessState_DyeNails;

class PlayProcessState_DyeNailsTest : public NailFixture {
protected:
    // Chooses the first polish and waits until the brush is down.
    void ChooseFirst() {
        // Button 0 is polish 4. The wait covers the brush's way down, during which painting does
        // not start.
        bus.Publish(Event_ChooseButtonClick{0});
        ASSERT_TRUE(RunUntil([&] { return state->StepTwoReady(); }, 2));
    }
    // Angle in degrees of the turn leading from a to b. Normalising keeps rounding in the product
    // from distorting the result.
    float Angle(const Quat& a, const Quat& b) const { return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b))); }
};

TEST_F(PlayProcessState_DyeNailsTest, StartOpensTheTrimStageOnTheOldNail) {
    Enter();
    EXPECT_EQ(levelFacade.NowPlayProcessState(), PlayProcessStates::DyeNails);
    EXPECT_EQ(facade.NowStep.Value(), 1);
    EXPECT_EQ(facade.BreakPieceAllNum(), DyeNailsAssets::BreakPieceCount);
    EXPECT_EQ(inGame.Process().Value(), 0);
    EXPECT_FALSE(inGame.StepComplete().Value());
    EXPECT_EQ(hintsOpened, 1);
    for (Node* piece : Pieces()) {
        auto* collider = piece->GetComponent<NailPieceCollider>();
        ASSERT_NE(collider, nullptr);
        // Kinematic bodies stay in place under physics, so the pieces hold on to the nail until
        // they are trimmed.
        EXPECT_TRUE(collider->Body()->IsKinematic());
        EXPECT_FLOAT_EQ(collider->Body()->Drag(), NailPieceCollider::Drag);
        EXPECT_FLOAT_EQ(collider->FallVelocity().y, 2.0f);
        // Only the size is checked for x and z, since the sideways direction may have either sign;
        // the upward part is always 2.
        EXPECT_FLOAT_EQ(std::abs(collider->FallVelocity().x), 1.0f);
        EXPECT_FLOAT_EQ(std::abs(collider->FallVelocity().z), 1.0f);
    }
}

TEST_F(PlayProcessState_DyeNailsTest, ThreePiecesFillTheBarInThirdsAndThePraiseComesWithTheLast) {
    Enter();
    Down(GripTouch());
    ASSERT_EQ(state->PressedTool(), &Drill());
    const auto pieces = Pieces();
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        ASSERT_TRUE(Trim(*pieces[i])) << i;
        // Six frames give a praise word time to appear, so one coming too early, after the first
        // or second piece, would be caught.
        Seconds(0.1f);
        EXPECT_EQ(Words(), i + 1 == pieces.size() ? 1u : 0u) << i;
    }
    Up();
    // Whole percents, rounded down: one of three gives 33, two give 66. The leading 0 comes from
    // entering the step.
    EXPECT_EQ(process, (std::vector<int>{0, 33, 66, 100}));
    // The hint closed once, with the first piece.
    EXPECT_EQ(hintsClosed, 1);
    EXPECT_EQ(facade.NowStep.Value(), 2);
    // Once broken off, the bodies are handed to physics and can fall.
    for (Node* piece : pieces) EXPECT_FALSE(piece->GetComponent<NailPieceCollider>()->Body()->IsKinematic());
}

TEST_F(PlayProcessState_DyeNailsTest, APieceTheBandStaysOnCountsOnceButBuzzesEveryStep) {
    Enter();
    Down(GripTouch());
    Node& piece = *Pieces().front();
    ASSERT_TRUE(Trim(piece));
    // Keep the band where it is while the piece drifts under it.
    const int before = vibrations;
    // Half a second of contact with a piece that is already off. The counter must stay at 1, while
    // the vibration needs to come at least once more, since the piece may soon drift out of reach.
    Frames(30);
    EXPECT_EQ(facade._breakPieceNum, 1);
    EXPECT_GE(vibrations - before, 1);
    EXPECT_EQ(facade.NowStep.Value(), 1);
}

TEST_F(PlayProcessState_DyeNailsTest, TheDrillFollowsAPointAFifthOfTheScreenAboveTheFingerAndGoesBackOnRelease) {
    Enter();
    const Vec3 home = Drill().Position();
    // Pressed at the finger itself: the grip, not the point above it, decides what is picked up.
    Down(GripTouch());
    ASSERT_EQ(state->PressedTool(), &Drill());
    const Vec2 finger(300, 300);
    Move(finger);
    // Screen y runs downwards here and touch y upwards, hence 1280 minus y. A finger at 300 puts
    // the drill at 300 + 256 = 556.
    const Vec3 screen = stage.mainCamera.WorldToScreenPoint(Drill().Position(), ScreenLayout::ReferenceSize());
    EXPECT_NEAR(screen.x, finger.x, 0.5f);
    EXPECT_NEAR(1280.0f - screen.y, finger.y + 0.2f * 1280.0f, 0.5f);
    EXPECT_NEAR(Drill().Position().y, -settings.Pos_Y, 1e-4f);
    // The band spins while held.
    const Quat before = Drill().Child(1)->LocalRotation();
    Frame();
    EXPECT_GT(Angle(before, Drill().Child(1)->LocalRotation()), 1.0f);
    // The list holds exactly one entry although the drill was held over several frames: the sound
    // is started once, not per frame.
    EXPECT_EQ(sounds, std::vector<std::string>{std::string(State::TrimSound)});
    Up();
    EXPECT_EQ(state->PressedTool(), nullptr);
    EXPECT_NEAR(glm::distance(Drill().Position(), home), 0.0f, 1e-5f);
    EXPECT_FALSE(state->IsSoundOn());
}

TEST_F(PlayProcessState_DyeNailsTest, TouchingAnythingButTheDrillDragsNothing) {
    Enter();
    const Vec3 home = Drill().Position();
    // Well away from the drill. The later move must not pick it up either, because the tool is
    // chosen at the press.
    Down(Vec2(100, 1100));
    EXPECT_EQ(state->PressedTool(), nullptr);
    Move(Vec2(360, 500));
    Up();
    EXPECT_NEAR(glm::distance(Drill().Position(), home), 0.0f, 1e-6f);
    EXPECT_FALSE(state->IsSoundOn());
    EXPECT_TRUE(sounds.empty());
}

TEST_F(PlayProcessState_DyeNailsTest, AllPiecesOffBringsAFreshNailTheBrushAndThePolishChooser) {
    Enter();
    TrimAll();
    EXPECT_EQ(inGame.Process().Value(), -1);
    ASSERT_NE(state->Overlay(), nullptr);
    ASSERT_NE(state->Brush(), nullptr);
    Node& nail = Room().PointNail();
    // The broken nail is gone; the slid-in nail and the colour overlay remain.
    ASSERT_EQ(nail.ChildCount(), 2u);
    EXPECT_EQ(nail.Child(1), state->Overlay());
    EXPECT_NEAR(nail.Child(0)->LocalPosition().z, 0.0f, 1e-5f);
    // The fallback -1 differs from the expected 0, so a material lacking the property cannot pass.
    EXPECT_FLOAT_EQ(state->PolishMaterial()->GetFloat("_StartPoint", -1), 0.0f);
    EXPECT_NEAR(state->Brush()->LocalPosition().y, -0.1f, 1e-6f);
    EXPECT_NEAR(Drill().LocalPosition().x, 0.1f, 1e-4f);
}

TEST_F(PlayProcessState_DyeNailsTest, AFingerHeldBeforeTheBrushArrivesPressesItTheMomentItDoes) {
    Enter();
    TrimAll();
    // The finger goes down before any polish is chosen and stays down, so no new press happens
    // once the brush is ready.
    Down(Vec2(360, 500));
    bus.Publish(Event_ChooseButtonClick{1});
    EXPECT_EQ(chooser.back(), false);
    // Still lowering: holding does nothing yet.
    Seconds(0.3f);
    EXPECT_FLOAT_EQ(state->Progress(), 0.0f);
    EXPECT_FALSE(state->IsVibrating());
    ASSERT_TRUE(RunUntil([&] { return state->StepTwoReady(); }, 1));
    // Three frames beyond the turning time, so the brush has reached its end rotation and painting
    // has begun.
    Seconds(settings.BrushRotateTime + 0.05f);
    EXPECT_LT(Angle(Room().PointNailBrush().LocalRotation(), settings.Brush_Rot_End), 0.5f);
    EXPECT_GT(state->Progress(), 0.0f);
    EXPECT_TRUE(state->IsVibrating());
    EXPECT_EQ(state->PolishMaterial()->Name(), "Mat_Nail_5");
    Up();
    // Letting go keeps the polish already applied; only the brush turns back and the vibration
    // stops.
    const float held = state->Progress();
    Seconds(settings.BrushRotateTime + 0.05f);
    EXPECT_FLOAT_EQ(state->Progress(), held);
    EXPECT_FALSE(state->IsVibrating());
    EXPECT_LT(Angle(Room().PointNailBrush().LocalRotation(), settings.Brush_Rot_Start), 0.5f);
}

TEST_F(PlayProcessState_DyeNailsTest, PolishFollowsTheProgressAndOnlyMoreThanNinetyPercentFinishes) {
    Enter();
    TrimAll();
    ChooseFirst();
    // Assigning the progress notifies its listeners at once, so material and brush can be read
    // without running a frame.
    state->PolishProgress() = 0.5f;
    EXPECT_FLOAT_EQ(state->PolishMaterial()->GetFloat("_StartPoint"), 0.5f);
    EXPECT_NEAR(Room().PointNailBrush().LocalPosition().z, 0.0f, 1e-6f);
    // One close came with the first trimmed piece, the second with the polishing.
    EXPECT_EQ(hintsClosed, 2);
    state->PolishProgress() = State::DoneProgress;
    Frames(5);
    EXPECT_EQ(facade.NowStep.Value(), 2);
    // The next float above the threshold is enough, while the threshold itself was not: the
    // comparison is strict. The step changes within the assignment.
    state->PolishProgress() = std::nextafter(State::DoneProgress, 1.0f);
    EXPECT_EQ(facade.NowStep.Value(), 3);
}

TEST_F(PlayProcessState_DyeNailsTest, DoneColoursTheWholeHandCompletesAndTheNextNailStartsClean) {
    Enter();
    Renderer& hand = Room().HandNailsRenderer();
    // Kept from before the fill, to tell later whether the hand got its own material back.
    const auto handPolish = hand.Materials().front();
    TrimAll();
    ChooseFirst();
    state->PolishProgress() = 0.95f;
    Frames(2);
    EXPECT_EQ(hand.Materials().front(), state->PolishMaterial());
    EXPECT_FLOAT_EQ(state->PolishMaterial()->GetFloat("_MaxMask"), State::FullMask);
    // Completion comes with a delay after the fill, within the 72 frames allowed below.
    EXPECT_FALSE(inGame.StepComplete().Value());
    ASSERT_TRUE(RunUntil([&] { return inGame.StepComplete().Value(); }, 1.2f));
    const std::size_t words = Words();
    // Leaving the state brings up one more praise word, hence the count taken just before.
    state->Dispose();
    Frames(2);
    EXPECT_EQ(Words(), words + 1);
    state.reset();

    // The next customer's nail: the old nail again, her hand in its own polish, the polish asset
    // untouched by the last fill.
    Enter();
    EXPECT_EQ(hand.Materials().front(), handPolish);
    EXPECT_EQ(facade.BreakPieceAllNum(), DyeNailsAssets::BreakPieceCount);
    // Only the old nail: the slid-in one and the colour overlay of the last customer are gone.
    EXPECT_EQ(Room().PointNail().ChildCount(), 1u);
    ResourceLoader loader(cache);
    // The fill wrote its mask to a copy of the material. Had it written to the cached asset, the
    // next nail would start with the raised value.
    EXPECT_FLOAT_EQ(loader.Load<Material>("resources://Mat_Nail_4")->GetFloat("_MaxMask"), 1.0f);
}

TEST_F(PlayProcessState_DyeNailsTest, APolishWithoutAMaterialFailsNamingTheLevelAndItsStep) {
    Enter();
    TrimAll();
    // The list is read at the click, so replacing it now is enough. The level's step string stays
    // as it was, which is why the message still quotes 4_5_6.
    levelFacade.NeedIndexes() = {4, 99};
    try {
        // The exception may come out of the publish or out of a following frame, so both stand
        // inside the try.
        bus.Publish(Event_ChooseButtonClick{1});
        Frames(2);
        ADD_FAILURE() << "a missing polish was accepted";
    } catch (const std::runtime_error& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("level 1 step 0 (\"8+1+4_5_6\") asks for polish 99"), std::string::npos) << text;
        EXPECT_NE(text.find("Mat_Nail_99"), std::string::npos) << text;
    }
}

TEST_F(PlayProcessState_DyeNailsTest, DragPlaneMeetsARayOrSaysItMisses) {
    const struct {
        Vec3 origin, direction;
        bool hits;
        Vec3 point;
    } cases[] = {
        {{0, 2, 0}, {0, -1, 0}, true, {0, 1, 0}},
        {{0, 2, 0}, {1, -1, 0}, true, {1, 1, 0}},
        {{0, 2, 0}, {0, 1, 0}, false, {}},  // away from the plane
        {{0, 2, 0}, {1, 0, 0}, false, {}},  // along it
    };
    for (const auto& c : cases) {
        // The height is passed negated, as in the settings: -1 means the plane y = 1. From (0,2,0)
        // along (1,-1,0) the ray meets it after one step, at (1,1,0).
        const auto hit = State::OnDragPlane(c.origin, c.direction, -1.0f);
        ASSERT_EQ(hit.has_value(), c.hits);
        if (hit) {
            EXPECT_NEAR(glm::distance(*hit, c.point), 0.0f, 1e-6f);
        }
    }
}
} // namespace
} // namespace atelier::nailtest
