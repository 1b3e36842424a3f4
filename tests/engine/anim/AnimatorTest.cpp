// The Animator: trigger rule, blend variants chosen by a float, cross-fades, exit times, root
// motion and clip events. Time goes in fixed frames of 1/60 s.
#include "engine/anim/Animator.hpp"

#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

using namespace atelier;

namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Being a Component lets AddComponent put it on the model node, and being a receiver lets the
// Animator on that node hand its clip events to it. It keeps only the function names, in call
// order, and ignores the arguments.
struct EventLog : Component, AnimationEventReceiver {
    std::vector<std::string> names;
    void OnAnimationEvent(std::string_view function, const AnimationEventArgs&) override { names.emplace_back(function); }
};

// A clip that holds the head bone at x = value (and loops for one second).
std::shared_ptr<AnimationClip> Hold(std::string name, float x, bool loop = true) {
    auto c = std::make_shared<AnimationClip>(std::move(name));
    // Two equal keys pin x to one value at every time and give the clip its length of one second.
    // Normalised time therefore equals seconds, and the head position alone tells which clip is
    // playing and with what weight.
    c->AddPositionKey("Bip001 Head", 0, {x, 0, 0}).AddPositionKey("Bip001 Head", 1, {x, 0, 0});
    c->SetLoop(loop);
    return c;
}

// Builds a transition with a single condition, the named trigger being set. With the default
// duration of 0 there is no cross-fade: the frame that takes the trigger also makes the target the
// current state.
TransitionSpec On(std::string trigger, float duration = 0) {
    TransitionSpec s;
    s.conditions.push_back({std::move(trigger), ConditionMode::If, 0});
    s.duration = duration;
    return s;
}

class AnimatorTest : public testing::Test {
protected:
    AnimatorTest() {
        Node& hips = scene.CreateNode("Bip001", &model);
        // The inner call runs first, so the chain is model, Bip001, Bip001 Spine, Bip001 Head.
        // Clips name the head by its bare bone name, so the Animator has to find it several levels
        // below its own node.
        head = &scene.CreateNode("Bip001 Head", &scene.CreateNode("Bip001 Spine", &hips));
        animator = &model.AddComponent<Animator>();
    }
    void Use(std::shared_ptr<AnimatorController> c) { animator->SetController(std::move(c)); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) animator->Tick(kFrame);
    }

    Scene scene{"test", 0};
    // Initialised from scene, so it must stay declared after it. Members are built in declaration
    // order, before the constructor body that hangs the bones and the Animator on this node.
    Node& model = scene.CreateNode("Female_Model_Old_1");
    Node* head = nullptr;
    Animator* animator = nullptr;
};
} // namespace

TEST_F(AnimatorTest, ASetTriggerFiresOneTransitionAndIsConsumed) {
    auto c = std::make_shared<AnimatorController>("Animator_Model");
    c->AddParameter("Pose", AnimatorParameterType::Trigger).AddParameter("Walk", AnimatorParameterType::Trigger);
    c->AddState("Idle", Hold("Idle", 0)).AddState("Pose", Hold("Pose", 1)).AddState("Walk", Hold("Walk", 2));
    // The source "*" stands for whatever state is current, so both transitions can be taken from
    // Idle and from each other's targets. Idle is added first and is the state the animator begins
    // in.
    c->AddTransition("*", "Pose", On("Pose")).AddTransition("*", "Walk", On("Walk"));
    Use(c);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");

    animator->SetTrigger("Pose");
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Pose");
    EXPECT_FALSE(animator->IsTriggerSet("Pose")) << "consumed by the transition it fired";
    // The frame that entered Pose left it at time 0, so 30 more frames give 30/60 = 0.5 of the
    // one-second clip. A trigger that was still set would take the "*" transition into Pose again
    // and put the time back.
    Frames(30);
    EXPECT_NEAR(animator->GetCurrentStateNormalizedTime(), 0.5f, 1e-3f) << "not entered again: the trigger is gone";
    EXPECT_FLOAT_EQ(head->LocalPosition().x, 1);

    // ResetTrigger cancels a trigger before it fires.
    animator->SetTrigger(Animator::StringToHash("Walk"));
    // The trigger was set by hash and is reset by name: both must reach the same parameter. No
    // frame may run between the two calls, because Tick is what acts on triggers.
    animator->ResetTrigger("Walk");
    Frames(5);
    EXPECT_EQ(animator->GetCurrentStateName(), "Pose");
}

TEST_F(AnimatorTest, ATriggerWithNoTransitionFromTheCurrentStateWaitsForAStateThatHasOne) {
    auto c = std::make_shared<AnimatorController>("Animator_Model");
    c->AddParameter("Pose", AnimatorParameterType::Trigger).AddParameter("Happy", AnimatorParameterType::Trigger);
    c->AddState("Idle", Hold("Idle", 0)).AddState("Pose", Hold("Pose", 1)).AddState("Happy", Hold("Happy", 3));
    // Happy can be entered only from Pose, so its trigger has nothing to fire while Idle is
    // current. The 0.25 s fade into Pose opens a stretch in which the waiting trigger must still
    // be left alone.
    c->AddTransition("*", "Pose", On("Pose", 0.25f)).AddTransition("Pose", "Happy", On("Happy"));
    Use(c);

    animator->SetTrigger("Happy");
    Frames(20);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(animator->IsTriggerSet("Happy")) << "nothing in Idle uses it, so it stays set";

    animator->SetTrigger("Pose");
    Frames(1);
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_EQ(animator->GetNextStateName(), "Pose");
    // A fade of 0.25 s takes 15 frames after the one that starts it. These 14 bring it to 14/15,
    // so it is still running and Happy must not have been taken yet.
    Frames(14); // no transition is checked during the cross-fade
    EXPECT_TRUE(animator->IsInTransition());
    EXPECT_TRUE(animator->IsTriggerSet("Happy"));
    Frames(1); // 0.25 s: the cross-fade ends and Pose's own transition takes the waiting trigger
    EXPECT_EQ(animator->GetCurrentStateName(), "Happy");
    EXPECT_FALSE(animator->IsTriggerSet("Happy"));
}

TEST_F(AnimatorTest, TheBlendFloatSelectsTheVariantAndWeighsNeighboursBetweenThresholds) {
    auto c = std::make_shared<AnimatorController>("Animator_Model");
    c->AddParameter("IdleFloat", AnimatorParameterType::Float, 1);
    auto a = Hold("Idle_1", 10), b = Hold("Idle_2", 20), d = Hold("Idle_3", 30);
    c->AddBlendState("Idle", "IdleFloat", {{3, d}, {1, a}, {2, b}}); // thresholds in any order
    Use(c);
    struct Case {
        float value;
        float x;
        // Borrowed pointers to clips that the shared pointers above keep alive. The entries stand
        // in ascending threshold order, since the check below compares them with the playing clips
        // index by index.
        std::vector<std::pair<const AnimationClip*, float>> weights;
    };
    // The values 0 and 7 lie outside the thresholds 1 to 3 and take the nearest end clip at full
    // weight. The value 2.25 lies a quarter of the way from 2 to 3, so the weights are 0.75 and
    // 0.25 and x is 0.75 * 20 + 0.25 * 30 = 22.5.
    const Case cases[] = {
        {1, 10, {{a.get(), 1}}},  {2, 20, {{b.get(), 1}}},   {3, 30, {{d.get(), 1}}},
        {0, 10, {{a.get(), 1}}},  {7, 30, {{d.get(), 1}}},   {2.25f, 22.5f, {{b.get(), 0.75f}, {d.get(), 0.25f}}},
    };
    for (const Case& k : cases) {
        animator->SetFloat("IdleFloat", k.value);
        Frames(1);
        SCOPED_TRACE(testing::Message() << "IdleFloat " << k.value);
        EXPECT_NEAR(head->LocalPosition().x, k.x, 1e-4f);
        auto playing = animator->PlayingClips();
        // Has to be an ASSERT: the loop below indexes both lists with one counter, so a shorter
        // expected list would be read past its end. It also shows that clips without weight are
        // left out, as a value right on a threshold lists one clip.
        ASSERT_EQ(playing.size(), k.weights.size());
        for (std::size_t i = 0; i < playing.size(); ++i) {
            EXPECT_EQ(playing[i].clip, k.weights[i].first);
            EXPECT_NEAR(playing[i].weight, k.weights[i].second, 1e-5f);
        }
    }
}

TEST_F(AnimatorTest, ACrossFadeMovesWeightToTheNextStateOverItsDuration) {
    auto c = std::make_shared<AnimatorController>("Animator_Model");
    c->AddParameter("Walk", AnimatorParameterType::Trigger);
    c->AddState("Idle", Hold("Idle", 0)).AddState("Walk", Hold("Walk", 12));
    c->AddTransition("*", "Walk", On("Walk", 0.5f));
    Use(c);
    animator->SetTrigger("Walk");
    Frames(1); // the transition starts with all weight still on Idle
    EXPECT_TRUE(animator->IsInTransition());
    // The fade lasts 0.5 s, or 30 frames, and this loop covers the first 29. Idle holds x at 0 and
    // Walk at 12, so x is 12 times the progress: at frame 15 the progress is 15/60/0.5 = 0.5 and x
    // is 6.
    for (int frame = 1; frame < 30; ++frame) {
        Frames(1);
        const float w = frame * kFrame / 0.5f;
        ASSERT_TRUE(animator->IsInTransition()) << "frame " << frame;
        EXPECT_NEAR(animator->TransitionProgress(), w, 1e-4f);
        EXPECT_NEAR(head->LocalPosition().x, 12 * w, 1e-3f) << "frame " << frame;
    }
    // The 30th frame completes the fade, and Walk turns from the next state into the current one
    // with all the weight.
    Frames(1);
    EXPECT_FALSE(animator->IsInTransition());
    EXPECT_EQ(animator->GetCurrentStateName(), "Walk");
    EXPECT_FLOAT_EQ(head->LocalPosition().x, 12);
}

TEST_F(AnimatorTest, AnExitTimeTransitionLeavesAFinishedStateOnItsOwn) {
    auto c = std::make_shared<AnimatorController>("Animator_Model");
    c->AddParameter("Happy", AnimatorParameterType::Trigger);
    c->AddState("Idle", Hold("Idle", 0)).AddState("Happy", Hold("Happy", 5, /*loop=*/false));
    c->AddTransition("*", "Happy", On("Happy"));
    TransitionSpec back;
    // There are no conditions here, so time alone fires this transition. The exit time is a
    // fraction of the clip's length: 0.9 of one second is 54 frames.
    back.exitTime = 0.9f;
    back.duration = 0;
    c->AddTransition("Happy", "Idle", back);
    Use(c);
    animator->SetTrigger("Happy");
    // This frame is spent on taking the trigger and entering Happy at time 0, so it does not count
    // towards the exit time.
    Frames(1);
    Frames(53); // 53 frames = 0.883 s of Happy
    EXPECT_EQ(animator->GetCurrentStateName(), "Happy");
    // The 54th frame of Happy reaches 54/60 = 0.9, and with a duration of 0 Idle is current at
    // once.
    Frames(1);
    EXPECT_EQ(animator->GetCurrentStateName(), "Idle");
}

TEST_F(AnimatorTest, RootMotionMovesTheAnimatedNodeAndKeepsTheBoneInPlace) {
    auto walk = std::make_shared<AnimationClip>("Walk");
    // One pass carries the hips 1 forward along z and lifts them from 0.9 to 1.0. The two axes are
    // there because root motion must take the first and leave the second.
    walk->AddPositionKey("Bip001", 0, {0, 0.9f, 0}).AddPositionKey("Bip001", 1, {0, 1.0f, 1});
    walk->SetLoop(true);
    auto c = std::make_shared<AnimatorController>("Animator_Model");
    c->AddState("Walk", walk).SetRootMotionBone("Bip001");
    Node& hips = *model.Find("Bip001");

    Use(c);
    Frames(90); // 1.5 s, across one wrap of the loop
    // After 1.5 s the clip is half way through its second pass, so the bone has jumped back at the
    // wrap and stands at 0.5, not 1.5. The model node itself has not moved.
    EXPECT_NEAR(hips.LocalPosition().z, 0.5f, 1e-3f) << "without root motion the bone walks on the spot";
    EXPECT_FLOAT_EQ(model.Position().z, 0);

    model.SetLocalEulerDegrees({0, 90, 0}); // facing +x: forward in the model is +x in the world
    // Setting the controller again starts Walk from time 0. Had the clip run on from 1.5 s, the
    // next 90 frames would end at 3.0 s, where the bone is at height 0.9 and not the 0.95 expected
    // below.
    Use(c);
    animator->SetApplyRootMotion(true);
    Frames(90);
    // One whole pass adds 1 and the following half pass 0.5. The wrap must count as forward
    // motion: plain differences of the bone's position would subtract 1 there. The yaw of 90
    // degrees turns the model's z into world x.
    EXPECT_NEAR(model.Position().x, 1.5f, 1e-3f);
    EXPECT_NEAR(model.Position().z, 0, 1e-3f);
    // The forward part now belongs to the model node, so it is taken off the bone. Otherwise the
    // body would be moved twice. Height stays: 0.9 + 0.5 * 0.1 = 0.95.
    EXPECT_NEAR(hips.LocalPosition().z, 0, 1e-5f);
    EXPECT_NEAR(hips.LocalPosition().y, 0.95f, 1e-3f) << "the vertical motion stays on the bone";
}

TEST_F(AnimatorTest, ClipEventsReachTheReceiversOnTheNodeOncePerPassAndInOrder) {
    auto& log = model.AddComponent<EventLog>();
    auto happy = Hold("Happy_1", 0);
    happy->AddEvent(0.25f, "M_happy_1").AddEvent(0.75f, "M_angry");
    auto other = Hold("Happy_2", 0);
    other->AddEvent(0.25f, "M_happy_2");
    auto c = std::make_shared<AnimatorController>("Animator_Model");
    c->AddParameter("HappyFloat", AnimatorParameterType::Float, 1);
    c->AddBlendState("Happy", "HappyFloat", {{1, happy}, {2, other}});
    Use(c);
    // At 1.4 between the thresholds 1 and 2 the weights are 0.6 for Happy_1 and 0.4 for Happy_2,
    // so M_happy_2 must not appear in the log.
    animator->SetFloat("HappyFloat", 1.4f); // both clips weigh in; only the heavier one speaks
    Frames(120);
    EXPECT_EQ(log.names, (std::vector<std::string>{"M_happy_1", "M_angry", "M_happy_1", "M_angry"}));

    log.names.clear();
    // The clock stands at 2.0 s after the 120 frames and goes to 4.6 s. The events on the way lie
    // at 2.25, 2.75, 3.25, 3.75 and 4.25; the next one, at 4.75, is not reached.
    animator->Tick(2.6f); // one long frame passes every event on the way
    EXPECT_EQ(log.names, (std::vector<std::string>{"M_happy_1", "M_angry", "M_happy_1", "M_angry", "M_happy_1"}));
    log.names.clear();
    animator->SetSpeed(0);
    Frames(10);
    EXPECT_TRUE(log.names.empty()) << "standing still fires nothing again";
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersAndStatesAreRefusedByName) {
    auto c = std::make_shared<AnimatorController>("Animator_Model");
    c->AddParameter("Pose", AnimatorParameterType::Trigger).AddParameter("PoseFloat", AnimatorParameterType::Float);
    auto tail = std::make_shared<AnimationClip>("Tail");
    tail->AddEulerKey("Bip001 Tail", 0, {0, 0, 0});
    // A state may have no clip at all. Wag has one, but its only track names a bone that the
    // fixture's body lacks.
    c->AddState("Idle", nullptr).AddState("Wag", tail);
    // Must come before Use: the controller set there does know Pose, so only the lack of a
    // controller can make this call throw.
    EXPECT_THROW(animator->SetTrigger("Pose"), std::invalid_argument) << "no controller yet";
    Use(c);
    // Written out instead of EXPECT_THROW because the text matters too: it has to quote the
    // refused name. ADD_FAILURE is reached only when nothing was thrown.
    try {
        animator->SetTrigger("Catwalk_Walk");
        ADD_FAILURE() << "unknown trigger accepted";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("'Catwalk_Walk'"), std::string::npos) << e.what();
    }
    // Pose exists but is a trigger, so the type is checked as well as the name. NaN is refused as
    // a value, and a negative speed as well, while a speed of 0 is allowed.
    EXPECT_THROW(animator->SetFloat("Pose", 1), std::invalid_argument);
    EXPECT_THROW(animator->SetFloat("PoseFloat", NAN), std::invalid_argument);
    EXPECT_THROW(animator->Play("Jump"), std::invalid_argument);
    EXPECT_THROW(animator->SetSpeed(-1), std::invalid_argument);
    EXPECT_TRUE(animator->HasParameter(Animator::StringToHash("PoseFloat")));
    Frames(1);
    // The missing bone is reported after one frame although Wag was never entered, so the list
    // covers states other than the current one. It is no error: the frame runs without throwing.
    EXPECT_EQ(animator->MissingBindings(), (std::vector<std::string>{"Bip001 Tail"})) << "a track this body has no bone for";
}
