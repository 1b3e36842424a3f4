/*
 * Checks the controller that drives body and garment animation: its parameters, its registration
 * under an asset name, and the states and clips an Animator reaches with it. The tests that
 * animate attach an Animator to a freshly built piece and step it by hand, since nothing here
 * updates the scene. They set the floats first, then fire a trigger or jump to a state, run some
 * frames and read back the state or the playing clips.
 */
#include "game/presentation/characters/ModelAnimation.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/GarmentStyle.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace atelier {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

// Built on the first call and kept for the rest of the test program, so the animators share one
// const controller. Whatever differs between them has to sit in the Animator.
const std::shared_ptr<const AnimatorController>& Controller() {
    static const std::shared_ptr<const AnimatorController> c = ModelAnimation::BuildController();
    return c;
}

class ModelAnimationTest : public testing::Test {
protected:
    // The piece owns the component, so the reference lasts only as long as the node. Each call
    // adds another Animator, which is why a test calls it once per piece.
    Animator& Animate(Node& piece) {
        auto& a = piece.AddComponent<Animator>();
        a.SetController(Controller());
        a.SetApplyRootMotion(true);
        return a;
    }
    // Advances the animator by n/60 seconds: 30 frames are half a second, 600 are ten seconds.
    static void Frames(Animator& a, int n) {
        for (int i = 0; i < n; ++i) a.Tick(kFrame);
    }
    Scene scene{"Characters", 0};
};
} // namespace

TEST_F(ModelAnimationTest, HasEveryParameterOfTheTableWithItsKind) {
    using T = AnimatorParameterType;
    // The size check catches a parameter too many and the lookup by name catches one missing, so a
    // new parameter must also get a row here.
    const std::pair<const char*, T> table[] = {
        {"Idle", T::Trigger},           {"IdleFloat", T::Float},      {"Pose", T::Trigger},
        {"PoseFloat", T::Float},        {"Walk", T::Trigger},         {"Happy", T::Trigger},
        {"HappyFloat", T::Float},       {"Catwalk_Walk", T::Trigger}, {"Catwalk_Idle", T::Trigger},
        {"Catwalk_Pose_1", T::Trigger}, {"Catwalk_Pose_2", T::Trigger}, {"Catwalk_Win", T::Trigger},
        {"Catwalk_Lose", T::Trigger},   {"Catwalk_Pose_Float", T::Float},
    };
    const auto& c = *Controller();
    EXPECT_EQ(c.Name(), "Animator_Model");
    EXPECT_EQ(c.Parameters().size(), std::size(table));
    for (const auto& [name, kind] : table) {
        const int p = c.FindParameter(name);
        // Stops the test on a missing name: a negative index cast to size_t below would read far
        // outside the list.
        ASSERT_GE(p, 0) << name;
        EXPECT_EQ(c.Parameters()[static_cast<std::size_t>(p)].type, kind) << name;
    }
}

TEST_F(ModelAnimationTest, IsABuiltAssetUnderItsName) {
    // The cache needs a database with a root folder, but the controller is expected from the
    // registration below, not from a file.
    AssetDatabase db{std::filesystem::path(ATELIER_SOURCE_ASSET_DIR) / "sounds"};
    AssetCache cache{db};
    RegisterModelAnimationAssets(cache);
    ResourceLoader loader{cache};
    auto c = loader.Load<AnimatorController>("resources://Animator_Model");
    ASSERT_TRUE(c);
    EXPECT_EQ(c->Name(), "Animator_Model");
    EXPECT_GE(c->FindState("Walk"), 0);
}

TEST_F(ModelAnimationTest, TriggersWithTheirFloatsReachTheirStates) {
    struct Case {
        const char* floatName; // or null
        float value;
        const char* trigger;
        const char* state;
    };
    // One trigger can lead to several states, with the float choosing among them: "Happy" goes to
    // "Unhappy" at -1 and to "Happy_2" at 2. Rows with a null float name depend on the trigger
    // alone.
    const Case cases[] = {
        {"IdleFloat", 1, "Idle", "Idle_1"},       {"IdleFloat", 2, "Idle", "Idle_2"},
        {"IdleFloat", 3, "Idle", "Idle_3"},       {"PoseFloat", 0, "Pose", "Pose_0"},
        {"PoseFloat", 1, "Pose", "Pose_1"},       {nullptr, 0, "Walk", "Walk"},
        {"HappyFloat", -1, "Happy", "Unhappy"},   {"HappyFloat", 1, "Happy", "Happy_1"},
        {"HappyFloat", 2, "Happy", "Happy_2"},    {"HappyFloat", 3, "Happy", "Happy_3"},
        {nullptr, 0, "Catwalk_Walk", "Catwalk_Walk"}, {nullptr, 0, "Catwalk_Idle", "Catwalk_Idle"},
        {nullptr, 0, "Catwalk_Pose_1", "Catwalk_Pose_1"}, {nullptr, 0, "Catwalk_Pose_2", "Catwalk_Pose_2"},
        {nullptr, 0, "Catwalk_Win", "Catwalk_Win"}, {nullptr, 0, "Catwalk_Lose", "Catwalk_Lose"},
    };
    Node& body = CharacterBuilder::Body(scene, nullptr, BodyBuild::Old);
    Animator& a = Animate(body);
    EXPECT_EQ(a.GetCurrentStateName(), "Idle_1");
    // One animator runs through the whole table, so floats keep the values of earlier rows until a
    // row sets them again.
    for (const Case& c : cases) {
        a.Play("Catwalk_Idle"); // start each from a state none of them is
        // The float goes in before the trigger, so that it is already in place when the next tick
        // weighs the transitions.
        if (c.floatName) a.SetFloat(c.floatName, c.value);
        a.SetTrigger(c.trigger);
        Frames(a, 30);
        EXPECT_EQ(a.GetCurrentStateName(), c.state) << c.trigger << " " << c.value;
        // A trigger left set could fire again later and pull the animator out of a state it had
        // already reached.
        EXPECT_FALSE(a.IsTriggerSet(c.trigger)) << c.trigger << " is consumed";
    }
}

TEST_F(ModelAnimationTest, TheCatwalkPoseFloatPicksOneStruckPosePerNumber) {
    Node& body = CharacterBuilder::Body(scene, nullptr, BodyBuild::Old);
    Animator& a = Animate(body);
    for (int pose : {0, 7, 19}) {
        a.SetFloat("Catwalk_Pose_Float", static_cast<float>(pose));
        // Jumps straight to the state, so no transition from the starting idle adds a clip of its
        // own to the list.
        a.Play("Catwalk_Pose_1");
        Frames(a, 2);
        const auto clips = a.PlayingClips();
        // A blend of two neighbouring poses would list two clips. The stop also protects the
        // access to the first entry below.
        ASSERT_EQ(clips.size(), 1u) << pose;
        EXPECT_EQ(clips[0].clip->Name(), "Model_Catwalk_Pose_" + std::to_string(pose));
    }
}

TEST_F(ModelAnimationTest, AReactionPlaysOnceThenSettlesIntoTheIdleItsFloatPicks) {
    Node& body = CharacterBuilder::Body(scene, nullptr, BodyBuild::Old);
    Animator& a = Animate(body);
    a.SetFloat("IdleFloat", 2);
    a.SetFloat("HappyFloat", 3);
    a.SetTrigger("Happy");
    // After one second the reaction still runs; two more seconds see it finished. "IdleFloat" is 2
    // and "HappyFloat" 3, so ending in "Idle_2" shows that the way back reads the idle's own
    // float.
    Frames(a, 60);
    EXPECT_EQ(a.GetCurrentStateName(), "Happy_3");
    Frames(a, 120);
    EXPECT_EQ(a.GetCurrentStateName(), "Idle_2");
    // A stage state stays until told otherwise.
    a.SetTrigger("Walk");
    Frames(a, 600);
    EXPECT_EQ(a.GetCurrentStateName(), "Walk");
}

TEST_F(ModelAnimationTest, EveryClipFindsEveryBoneOnEachKindOfPiece) {
    // A body, a separate garment and a combined garment each carry the rig under their own name.
    Node& body = CharacterBuilder::Body(scene, nullptr, BodyBuild::New);
    int separate = 0, combined = 0;
    for (int n : GarmentStyles::Numbers()) {
        // The reference selects which counter this style fills, and only the first style of each
        // kind is kept. Zero means "none yet", so this counts on style numbers not being zero.
        int& first = GarmentStyles::For(n, GarmentState::Initial).combined ? combined : separate;
        if (first == 0) first = n;
    }
    ASSERT_NE(separate, 0);
    ASSERT_NE(combined, 0);
    Node& garment = CharacterBuilder::Garment(scene, nullptr, separate, GarmentState::Finish);
    Node& whole = CharacterBuilder::Combined(scene, nullptr, combined, GarmentState::Initial);
    for (Node* piece : {&body, &garment, &whole}) {
        Animator& a = Animate(*piece);
        Frames(a, 1);
        // The message is built only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(a.MissingBindings().empty()) << piece->Name() << " misses " << a.MissingBindings().front();
    }
}
} // namespace atelier
