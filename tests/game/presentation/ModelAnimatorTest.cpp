/*
 * Checks how a character's body and its separate garment react to animation requests. A test
 * publishes Event_ModelAnimatorChange, which both pieces hear on the bus, or calls a catwalk
 * method on the body, which passes it on to the garment. The effect is then read from the
 * Animator's floats and triggers, from the list of sounds played, or from the bones. Trigger
 * checks run no frames after the request, so a trigger is still pending when it is read; sound and
 * movement checks step the scene with Frames.
 */
#include "game/presentation/ModelAnimator.hpp"

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/BipedSkeleton.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace atelier {
namespace {
// One step at 60 frames a second, so Frames(30) is half a second and Frames(150) is 2.5 seconds.
constexpr float kFrame = 1.0f / 60.0f;

// Built on the first call and then shared by the Animators of all tests in this program. That
// works because it is const: the pending triggers and float values belong to the Animator on a
// piece, not to the controller.
const std::shared_ptr<const AnimatorController>& Controller() {
    static const std::shared_ptr<const AnimatorController> c = ModelAnimation::BuildController();
    return c;
}

// A character put together as the game does (body, head, separate garment), with animation on
// the body and on the garment as the assembly attaches it; the shipped sounds; a recording of
// every sound that starts.
class ModelAnimatorTest : public testing::Test {
protected:
    // Garment -101 is one that hangs as its own node under m_ClothPoint, so Child(0) is the
    // garment. A combined garment would leave that point empty and the fixture would have no
    // second piece.
    ModelAnimatorTest() {
        // Each name goes into a string of its own in the list, so tests can compare it after the
        // play record is gone.
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { played.emplace_back(r.name); });
        view = &CharacterBuilder::Assemble(scene, nullptr, {1, 1, 1}, -101);
        bodyNode = &view->M_Model->GetNode();
        garmentNode = view->m_ClothPoint->Child(0);
        body = &Attach(*bodyNode);
        garment = &Attach(*garmentNode);
    }
    // The Animator has to be on the node first, because ModelAnimator throws when its piece has
    // none. Root motion is on, so a clip that moved the root would show up in the node's position.
    ModelAnimator& Attach(Node& piece) {
        auto& animator = piece.AddComponent<Animator>();
        animator.SetController(Controller());
        animator.SetApplyRootMotion(true);
        return piece.AddComponent<ModelAnimator>(bus, audio, random);
    }
    Animator& BodyAnimator() const { return *bodyNode->GetComponent<Animator>(); }
    // Tests read the result on the next line, so they count on the bus delivering before Publish
    // returns.
    void Send(ModelAnimatorStates state, float value) { bus.Publish(Event_ModelAnimatorChange{state, value}); }
    // One pass is one whole frame in a fixed order: scene update, then animation, then late
    // update, all with the same time step.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Update(kFrame);
            animation.Update(scene, kFrame);
            scene.LateUpdate(kFrame);
        }
    }
    // The controller's triggers that are set on the body, by name.
    std::set<std::string> SetTriggers() const {
        // The result is a set, so a test compares names without depending on the order of the
        // parameters in the controller.
        std::set<std::string> out;
        for (auto& p : Controller()->Parameters())
            if (p.type == AnimatorParameterType::Trigger && BodyAnimator().IsTriggerSet(p.hash)) out.insert(p.name);
        return out;
    }

    Scene scene{"Stage", 1};
    EventBus bus;
    Random random{11};
    Logger log;
    Time time;
    // Rooted at the shipped sounds folder, so a sound name in the code that has no clip there
    // makes the reaction test fail.
    AssetDatabase sounds{std::filesystem::path(ATELIER_SOURCE_ASSET_DIR) / "sounds"};
    AssetCache cache{sounds, &time};
    // Takes references to the cache, the time and the log, so it has to stay below them: members
    // are built in the order they are declared.
    SilentAudioPlayer audio{cache, time, log};
    std::vector<std::string> played;
    AnimationSystem animation;
    ModelView* view = nullptr;
    Node* bodyNode = nullptr;
    Node* garmentNode = nullptr;
    ModelAnimator* body = nullptr;
    ModelAnimator* garment = nullptr;
};
} // namespace

// Runs short sequences and compares the whole set of pending triggers, so a leftover fails as
// surely as a missing one. In "catwalk change then pose", the first call sets Catwalk_Pose_2, and
// the second has to reset it before setting Catwalk_Pose_1.
TEST_F(ModelAnimatorTest, AtMostOneTriggerOfItsOwnIsPendingAndIdleAlsoClearsPose) {
    using Step = std::function<void()>;
    // The step runs long after this lambda has returned, so it keeps its own copies of the state
    // and the value.
    auto send = [this](ModelAnimatorStates s, float v) -> Step { return [=, this] { Send(s, v); }; };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::set<std::string> pending;
    };
    const Case cases[] = {
        {"walk after pose", {send(ModelAnimatorStates::Pose, 0), send(ModelAnimatorStates::Walk, 0)}, {"Walk"}},
        {"happy after idle", {send(ModelAnimatorStates::Idle, 2), send(ModelAnimatorStates::Happy, 3)}, {"Happy"}},
        // Someone else left "Pose" set while the behaviour's last trigger was "Walk".
        {"idle clears a pose it did not set",
         {send(ModelAnimatorStates::Walk, 0), [this] { BodyAnimator().SetTrigger("Pose"); },
          send(ModelAnimatorStates::Idle, 1)},
         {"Idle"}},
        {"catwalk change then pose",
         {[this] { body->PlayCatwalkPose2(); }, [this] { body->PlayCatwalkPose1(); }},
         {"Catwalk_Pose_1"}},
        {"broadcast after a catwalk call",
         {[this] { body->PlayCatwalkWin(); }, send(ModelAnimatorStates::Pose, 1)},
         {"Pose"}},
    };
    for (const Case& c : cases) {
        // Fresh triggers each case: clear what the last one left.
        for (auto& p : Controller()->Parameters())
            if (p.type == AnimatorParameterType::Trigger) BodyAnimator().ResetTrigger(p.hash);
        // No frame runs between the steps, so nothing but the behaviour itself can have cleared an
        // earlier trigger.
        for (const Step& step : c.steps) step();
        EXPECT_EQ(SetTriggers(), c.pending) << c.name;
        // The clearing above touches the Animator alone. LastTrigger carries over from case to
        // case, so a later case starts as if another request had come before it.
        ASSERT_TRUE(body->LastTrigger().has_value()) << c.name;
        EXPECT_EQ(*body->LastTrigger(), Animator::StringToHash(*c.pending.begin())) << c.name;
    }
}

TEST_F(ModelAnimatorTest, EachChangeWritesItsFloatAndTriggersItsState) {
    struct Case {
        ModelAnimatorStates state;
        float value;
        const char* floatName; // written with the value, or null
        const char* trigger;
    };
    const Case cases[] = {
        {ModelAnimatorStates::Idle, 3, "IdleFloat", "Idle"},
        {ModelAnimatorStates::Pose, 1, "PoseFloat", "Pose"},
        {ModelAnimatorStates::Happy, -1, "HappyFloat", "Happy"},
        {ModelAnimatorStates::Walk, 2.5f, nullptr, "Walk"},
    };
    const char* floats[] = {"IdleFloat", "PoseFloat", "HappyFloat", "Catwalk_Pose_Float"};
    for (const Case& c : cases) {
        // Taken anew in each case, because floats keep what earlier cases wrote: IdleFloat is
        // still 3 when the Pose case starts, and has to stay 3.
        std::vector<float> before;
        for (const char* f : floats) before.push_back(BodyAnimator().GetFloat(f));
        Send(c.state, c.value);
        for (std::size_t i = 0; i < std::size(floats); ++i) {
            // Walk has no float, so all four must keep their value. The null test comes first
            // because a string must not be compared with a null pointer.
            const bool written = c.floatName && std::string(floats[i]) == c.floatName;
            EXPECT_EQ(BodyAnimator().GetFloat(floats[i]), written ? c.value : before[i]) << ToString(c.state) << " " << floats[i];
        }
        EXPECT_TRUE(BodyAnimator().IsTriggerSet(c.trigger)) << ToString(c.state);
        // The garment hears the same broadcast.
        EXPECT_TRUE(garmentNode->GetComponent<Animator>()->IsTriggerSet(c.trigger)) << ToString(c.state);
    }
}

// An unknown state is ignored without an exception. The fixture is new for this test, so an empty
// LastTrigger shows that neither call got as far as setting a trigger.
TEST_F(ModelAnimatorTest, AStateOutsideTheTableChangesNothing) {
    Send(static_cast<ModelAnimatorStates>(4), 2);
    Send(static_cast<ModelAnimatorStates>(-1), 2);
    EXPECT_TRUE(SetTriggers().empty());
    EXPECT_FALSE(body->LastTrigger().has_value());
    EXPECT_EQ(BodyAnimator().GetFloat("IdleFloat"), 1.0f); // the controller's default
    EXPECT_EQ(BodyAnimator().GetFloat("HappyFloat"), 1.0f);
}

TEST_F(ModelAnimatorTest, CatwalkCallsOnTheBodyReachTheGarmentButNoOtherCharacter) {
    // This second character shares the scene and the bus with the first, so a catwalk call that
    // spread further than its own character would show here.
    ModelView& other = CharacterBuilder::Assemble(scene, nullptr, {2, 2, 2}, -102);
    ModelAnimator& otherBody = Attach(other.M_Model->GetNode());
    Animator& otherAnimator = *other.M_Model->GetNode().GetComponent<Animator>();
    Animator& garmentAnimator = *garmentNode->GetComponent<Animator>();
    body->SetCatwalkPoseFloat(7);
    body->PlayCatwalkPose1();
    EXPECT_EQ(BodyAnimator().GetFloat("Catwalk_Pose_Float"), 7.0f);
    EXPECT_EQ(garmentAnimator.GetFloat("Catwalk_Pose_Float"), 7.0f);
    EXPECT_TRUE(garmentAnimator.IsTriggerSet("Catwalk_Pose_1"));
    EXPECT_EQ(garment->LastTrigger(), Animator::StringToHash("Catwalk_Pose_1"));
    EXPECT_EQ(otherAnimator.GetFloat("Catwalk_Pose_Float"), 0.0f);
    EXPECT_FALSE(otherAnimator.IsTriggerSet("Catwalk_Pose_1"));
    // The garment keeps the trigger rule too: the next call resets the pose it had pending.
    body->PlayCatwalkWin();
    EXPECT_FALSE(garmentAnimator.IsTriggerSet("Catwalk_Pose_1"));
    EXPECT_TRUE(garmentAnimator.IsTriggerSet("Catwalk_Win"));
    EXPECT_FALSE(otherBody.LastTrigger().has_value());
}

TEST_F(ModelAnimatorTest, ValuesAreOneToThreeDrawnUniformlyAndMinusOneForUnhappy) {
    std::set<float> happy, idle;
    // If the three values are equally likely, a given one is missing after 200 draws with a chance
    // of (2/3)^200, which is practically nil. Comparing whole sets also catches a value outside 1
    // to 3.
    for (int i = 0; i < 200; ++i) {
        happy.insert(body->GetHappyValue());
        idle.insert(body->GetIdleValue());
    }
    EXPECT_EQ(happy, (std::set<float>{1, 2, 3}));
    EXPECT_EQ(idle, (std::set<float>{1, 2, 3}));
    EXPECT_EQ(body->GetUnhappyValue(), -1.0f);
}

TEST_F(ModelAnimatorTest, EachReactionSaysItsLineOnceFromTheBodyOnly) {
    struct Case {
        float value;
        std::string_view sound;
    };
    const Case cases[] = {
        {1, ModelAnimator::SoundHappy1},
        {2, ModelAnimator::SoundHappy2},
        {3, ModelAnimator::SoundHappy3},
        {-1, ModelAnimator::SoundAngry},
    };
    // Spells the names out, so that changing a constant fails here. The spaces inside two of them
    // are part of the clip names.
    EXPECT_EQ(ModelAnimator::SoundAngry, "女_生气_ 跳过VIP时_AudNor");
    EXPECT_EQ(ModelAnimator::SoundHappy1, "女_高兴 _转圈_AudNor");
    EXPECT_EQ(ModelAnimator::SoundHappy2, "女_高兴_鼓掌_AudNor");
    EXPECT_EQ(ModelAnimator::SoundHappy3, "女_高兴_点赞_AudNor");
    EXPECT_TRUE(body->Speaks());
    EXPECT_FALSE(garment->Speaks());
    for (const Case& c : cases) {
        // Goes back to idle for half a second, so each reaction starts from the same state, and
        // then empties the list so that what was played before does not count.
        Send(ModelAnimatorStates::Idle, 1);
        Frames(30);
        played.clear();
        Send(ModelAnimatorStates::Happy, c.value);
        Frames(150); // the whole reaction and the way back to idle
        // A sound that had no file would not have started: the names match the shipped sounds.
        EXPECT_EQ(played, std::vector<std::string>{std::string(c.sound)}) << c.value;
    }
}

// Calls the handler directly, without running a clip. The unknown event is ignored, and M_angry
// makes no sound because it goes to the garment, which does not speak.
TEST_F(ModelAnimatorTest, VoiceEventsAreTheOnlyOnesItAnswers) {
    body->OnAnimationEvent("M_happy_2", {});
    body->OnAnimationEvent("M_unknown", {});
    garment->OnAnimationEvent("M_angry", {});
    EXPECT_EQ(played, std::vector<std::string>{std::string(ModelAnimator::SoundHappy2)});
}

TEST_F(ModelAnimatorTest, TheGarmentMovesInStepWithTheBody) {
    // Returns the largest gap between matching bones of the two pieces, and the largest turn of a
    // body bone away from no rotation. Both pieces must have every required bone, since the
    // lookups are used without a null check.
    auto differs = [&] {
        float worst = 0, moved = 0;
        for (const std::string& name : BipedSkeleton::RequiredBoneNames()) {
            const Node* b = bodyNode->FindDeep(name);
            const Node* g = garmentNode->FindDeep(name);
            // A quaternion and its negative are the same rotation, so the sign of the dot product
            // is dropped; equal rotations give 0.
            worst = std::max(worst, 1 - std::abs(glm::dot(b->LocalRotation(), g->LocalRotation())));
            worst = std::max(worst, glm::length(b->LocalPosition() - g->LocalPosition()));
            // For a unit quaternion w is the cosine of half the angle, so the limit of 0.001 used
            // below means a turn of about 5 degrees.
            moved = std::max(moved, 1 - std::abs(b->LocalRotation().w));
        }
        return std::pair{worst, moved};
    };
    struct Change {
        const char* name;
        std::function<void()> send;
    };
    const Change changes[] = {
        {"walk", [this] { Send(ModelAnimatorStates::Walk, 0); }},
        {"happy", [this] { Send(ModelAnimatorStates::Happy, 2); }},
        {"idle", [this] { Send(ModelAnimatorStates::Idle, 3); }},
        {"pose", [this] { Send(ModelAnimatorStates::Pose, 1); }},
        {"catwalk pose", [this] { body->SetCatwalkPoseFloat(12), body->PlayCatwalkPose1(); }},
        {"catwalk walk", [this] { body->PlayCatwalkWalk(); }},
    };
    // The changes follow one another without a reset, so each one starts from wherever the last
    // left the pieces.
    for (const Change& change : changes) {
        change.send();
        // Samples after 10, 20, 30 and 40 frames, so the pieces are compared on the way into the
        // new state and not just at the end.
        for (int i = 0; i < 4; ++i) {
            Frames(10);
            const auto [worst, moved] = differs();
            EXPECT_LT(worst, 1e-6f) << change.name;
            EXPECT_GT(moved, 1e-3f) << change.name; // the bones do move, so the match means something
        }
        EXPECT_EQ(BodyAnimator().GetCurrentStateName(), garmentNode->GetComponent<Animator>()->GetCurrentStateName()) << change.name;
    }
    // Pieces stay where the assembly put them: the clips carry no root motion.
    EXPECT_EQ(bodyNode->LocalPosition(), Vec3(0));
    EXPECT_EQ(garmentNode->LocalPosition(), Vec3(0));
}

TEST_F(ModelAnimatorTest, ListensForTheLifetimeOfItsPieceOnly) {
    EXPECT_EQ(bus.SubscriberCount<Event_ModelAnimatorChange>(), 2u);
    // Destroys at once instead of at the end of the frame, so the count drops by the next line.
    // The fixture's garment and garmentNode pointers must not be used after this.
    scene.DestroyImmediate(*garmentNode);
    EXPECT_EQ(bus.SubscriberCount<Event_ModelAnimatorChange>(), 1u);
    Send(ModelAnimatorStates::Walk, 0);
    EXPECT_TRUE(BodyAnimator().IsTriggerSet("Walk"));
}

// The refusal comes while the component is being added. Its message has to hold both the
// component's name and the node's, so that the badly built piece can be found.
TEST_F(ModelAnimatorTest, APieceWithoutAnAnimatorIsRefusedByName) {
    Node& bare = scene.CreateNode("Bare_Piece");
    try {
        bare.AddComponent<ModelAnimator>(bus, audio, random);
        FAIL() << "a ModelAnimator needs an Animator on its piece";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("ModelAnimator"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("Bare_Piece"), std::string::npos);
    }
}
} // namespace atelier
