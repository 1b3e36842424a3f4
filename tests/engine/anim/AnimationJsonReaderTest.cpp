// Animation assets as JSON: clips, controllers and timelines through the asset cache, and errors
// that name the asset, the key path and the line.
#include "engine/anim/AnimationJsonReader.hpp"

#include "engine/anim/AnimationAssetKinds.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/scene/Scene.hpp"
#include "tests/engine/assets/TempFolder.hpp"

#include <gtest/gtest.h>
#include <memory>
#include <string>

using namespace atelier;

namespace {
// Rotation keys come in both accepted forms: Euler degrees, and a quaternion in x, y, z, w order
// that is a 90 degree turn about y.
constexpr const char* kIdle1 = R"({
  "loop": true,
  "tracks": [
    { "path": "Bip001 Head", "interpolation": "hermite",
      "position": [ {"t": 0, "v": [1, 0, 0]}, {"t": 1, "v": [1, 0, 0]} ],
      "rotation": [ {"t": 0, "euler": [0, 0, 0]}, {"t": 1, "q": [0, 0.7071068, 0, 0.7071068]} ] }
  ],
  "curves": [ { "path": "Effect", "property": "active", "interpolation": "step", "keys": [ {"t": 0, "v": 0}, {"t": 0.5, "v": 1} ] } ],
  "events": [ { "t": 0.5, "function": "M_happy_1", "int": 2, "string": "clap" } ]
})";

// Idle is listed second, so starting in it proves that defaultState is obeyed. Walk_Inline is
// defined in the controller itself, while Model_Idle_1 is a separate asset. The transition to Walk
// has no "from", and the test takes it out of Idle.
constexpr const char* kController = R"({
  "parameters": [ {"name": "Idle", "type": "trigger"}, {"name": "IdleFloat", "type": "float", "default": 1},
                  {"name": "Walk", "type": "trigger"}, {"name": "Play", "type": "bool", "default": true} ],
  "rootMotionBone": "Bip001",
  "clips": { "Walk_Inline": { "loop": true, "tracks": [ {"path": "Bip001", "position": [ {"t": 0, "v": [0, 0, 0]}, {"t": 1, "v": [0, 0, 1]} ]} ] } },
  "defaultState": "Idle",
  "states": [
    { "name": "Walk", "clip": "Walk_Inline" },
    { "name": "Idle", "blend": { "parameter": "IdleFloat", "children": [ {"threshold": 1, "clip": "Model_Idle_1"}, {"threshold": 2, "clip": "Model_Idle_1"} ] } }
  ],
  "transitions": [
    { "to": "Walk", "conditions": [ {"parameter": "Walk"} ], "duration": 0 },
    { "from": "Walk", "to": "Idle", "conditions": [ {"parameter": "Idle", "mode": "if"} ], "duration": 0.3 }
  ]
})";

// The markers are written in reverse time order on purpose, so that the test can see them sorted.
constexpr const char* kTimeline = R"({
  "duration": 4,
  "tracks": [
    { "type": "animation", "name": "Avatar", "target": "Avatar", "start": 1, "clip": "Model_Idle_1" },
    { "type": "activation", "name": "Line", "target": "Line_1", "active": [ [0, 2] ] },
    { "type": "camera", "stream": "Camera Track", "fov": 35, "keys": [ {"t": 0, "position": [0, 1, -2], "euler": [6, 0, 0]} ] },
    { "type": "markers", "markers": [ {"t": 3, "method": "_PushEventEnd"}, {"t": 2, "method": "_PushEventPause", "float": 0} ] }
  ]
})";

// Builds a real asset folder and the chain from database to cache to loader over it. Members are
// destroyed in reverse order of declaration, so the loader goes first and the folder last; keep
// that order when adding members.
class AnimationJsonReaderTest : public testing::Test {
protected:
    AnimationJsonReaderTest() {
        tmp.Write("anim/Model_Idle_1.json", kIdle1);
        tmp.Write("anim/Animator_Model.json", kController);
        tmp.Write("anim/Clothes_TimeLine_Avatar_1.json", kTimeline);
        // The files are written before the database is built over the folder; a test that adds a
        // file later builds a new database, as the broken clip case does.
        db = std::make_unique<AssetDatabase>(tmp.Path());
        cache = std::make_unique<AssetCache>(*db);
        RegisterAnimationAssetKinds(*cache);
        loader = std::make_unique<ResourceLoader>(*cache);
    }
    // The error a document raises when read as a controller (or "" when it reads).
    static std::string ControllerError(const std::string& text) {
        // Parsing sits inside the try as well, so syntax errors are returned as text too.
        // Exceptions other than AssetError escape and fail the test.
        try {
            AnimationJsonReader(JsonDocument::Parse(text, "Animator_Bad")).ReadController();
        } catch (const AssetError& e) {
            return e.what();
        }
        return {};
    }

    test::TempFolder tmp{"anim-json"};
    std::unique_ptr<AssetDatabase> db;
    std::unique_ptr<AssetCache> cache;
    std::unique_ptr<ResourceLoader> loader;
};
} // namespace

TEST_F(AnimationJsonReaderTest, AClipAssetCarriesItsCurvesEventsAndLoopFlag) {
    auto clip = loader->Load<AnimationClip>("resources://Model_Idle_1");
    EXPECT_EQ(clip->Name(), "Model_Idle_1");
    EXPECT_TRUE(clip->Loop());
    EXPECT_FLOAT_EQ(clip->Length(), 1);
    const NodeTrack* head = clip->FindTrack("Bip001 Head");
    ASSERT_NE(head, nullptr);
    EXPECT_FLOAT_EQ(head->position.Evaluate(0.5f).x, 1) << "smooth tangents of a flat run stay flat";
    // Halfway between 0 and 90 degrees is 45. A quaternion and its negative are the same rotation,
    // hence the absolute value of the dot product.
    EXPECT_NEAR(std::abs(glm::dot(head->rotation.Evaluate(0.5f), EulerDegrees(0, 45, 0))), 1, 1e-5);
    ASSERT_EQ(clip->Curves().size(), 1u);
    // The step curve holds 0 until its key at 0.5; linear interpolation would already give 0.98 at
    // 0.49.
    EXPECT_FLOAT_EQ(clip->Curves()[0].curve.Evaluate(0.49f), 0) << "a step curve";
    ASSERT_EQ(clip->Events().size(), 1u);
    EXPECT_EQ(clip->Events()[0].functionName, "M_happy_1");
    // The JSON gives just "int" and "string"; the argument left out reads as 0.
    EXPECT_EQ(clip->Events()[0].args, (AnimationEventArgs{0, 2, "clap"}));
}

TEST_F(AnimationJsonReaderTest, AControllerAssetSharesNamedClipsAndPlaysInAnAnimator) {
    auto controller = loader->Load<AnimatorController>("resources://Animator_Model");
    EXPECT_EQ(controller->States().size(), 2u);
    // The blend names Model_Idle_1 twice and Walk uses Walk_Inline, so three uses come down to two
    // clips.
    EXPECT_EQ(controller->Clips().size(), 2u) << "the same named clip is one clip";
    // Loading the controller also brought the clip it names into the shared cache, under the
    // clip's own name.
    EXPECT_TRUE(cache->IsCached<AnimationClip>("Model_Idle_1"));
    EXPECT_EQ(controller->RootMotionBone(), "Bip001");

    Scene scene("test", 0);
    Node& model = scene.CreateNode("Model");
    // The head sits two levels below the animator's node, yet the clip's track names it simply
    // "Bip001 Head"; the position check below shows that the track still finds it.
    Node& head = scene.CreateNode("Bip001 Head", &scene.CreateNode("Bip001", &model));
    auto& animator = model.AddComponent<Animator>();
    animator.SetController(controller);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");
    EXPECT_TRUE(animator.GetBool("Play"));
    animator.Tick(0.1f);
    // Both keys of the track hold x = 1, so the result does not depend on the blend weights or the
    // exact play time.
    EXPECT_FLOAT_EQ(head.LocalPosition().x, 1);
    animator.SetTrigger("Walk");
    // The trigger is acted on during a tick, and the transition's duration of 0 lets this single
    // tick finish the change to Walk.
    animator.Tick(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Walk");
}

TEST_F(AnimationJsonReaderTest, ATimelineAssetBuildsEveryKindOfTrack) {
    auto tl = loader->Load<TimelineAsset>("resources://Clothes_TimeLine_Avatar_1");
    EXPECT_DOUBLE_EQ(tl->Duration(), 4);
    ASSERT_EQ(tl->AnimationTracks().size(), 1u);
    EXPECT_DOUBLE_EQ(tl->AnimationTracks()[0].start, 1);
    ASSERT_NE(tl->FindCameraStream("Camera Track"), nullptr);
    EXPECT_FLOAT_EQ(tl->FindCameraStream("Camera Track")->defaultFieldOfView, 35);
    ASSERT_EQ(tl->Markers().size(), 2u);
    EXPECT_EQ(tl->Markers()[0].method, "_PushEventPause") << "markers are kept in time order";
    EXPECT_TRUE(tl->ActivationTracks()[0].ActiveAt(1, 4));
    // The window [0, 2] includes its start but not its end: 1 is active, 2 is not.
    EXPECT_FALSE(tl->ActivationTracks()[0].ActiveAt(2, 4));
}

TEST_F(AnimationJsonReaderTest, MistakesNameTheAssetTheKeyPathAndWhatIsWrong) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // Each text holds one mistake, and the expected part is either a key path, with array
    // positions as numbers, or a piece of the message. In the fourth case the condition names no
    // mode, and the default one does not suit a float parameter.
    const Case cases[] = {
        {R"({"states": [ {"name": "Idle", "clip": {"tracks": [ {"path": "Bip001", "positon": []} ]}} ]})",
         "Animator_Bad: states.0.clip.tracks.0.positon (line 1"},
        {R"({"states": [ {"name": "Idle"} ], "transitions": [ {"to": "Jump", "exitTime": 1} ]})", "unknown state 'Jump'"},
        {R"({"parameters": [ {"name": "Idle", "type": "flaot"} ], "states": [ {"name": "Idle"} ]})", "parameters.0.type"},
        {R"({"parameters": [ {"name": "IdleFloat", "type": "float"} ], "states": [ {"name": "Idle"} ],
             "transitions": [ {"to": "Idle", "conditions": [ {"parameter": "IdleFloat"} ]} ]})", "cannot use that mode"},
        {R"({"states": [ {"name": "Idle", "clip": "Model_Idle_9"} ]})", "states.0.clip"},
        {R"({"states": []})", "at least one state"},
        {R"({"states": [ {"name": "Idle", "clip": {"tracks": [ {"path": "a", "position": [ {"t": 1, "v": [0,0,0]}, {"t": 0.5, "v": [0,0,0]} ]} ]}} ]})",
         "must not go back"},
    };
    for (const Case& c : cases) {
        const std::string error = ControllerError(c.text);
        EXPECT_NE(error.find(c.expected), std::string::npos) << "got: " << error;
        // A result of 0 from rfind with start 0 means that the message begins with the asset's
        // name.
        EXPECT_EQ(error.rfind("Animator_Bad", 0), 0u) << "names the asset: " << error;
    }

    tmp.Write("anim/Broken_Clip.json", R"({"loop": true, "events": [ {"t": 0.5} ]})");
    // A new database and cache are built over the same folder to pick up the file just written;
    // the new cache needs its asset kinds registered again.
    AssetDatabase again(tmp.Path());
    AssetCache fresh(again);
    RegisterAnimationAssetKinds(fresh);
    try {
        fresh.Acquire<AnimationClip>("Broken_Clip");
        // Reached just when nothing was thrown; without it, a reader that accepts the broken clip
        // would let the test pass.
        ADD_FAILURE() << "an event without a function was read";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken_Clip: events.0.function"), std::string::npos) << e.what();
    }
}
