// The animation step of the frame: which animators and timelines run, and in which order.
#include "engine/anim/AnimationSystem.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/scene/SceneManager.hpp"

#include <gtest/gtest.h>
#include <memory>

using namespace atelier;

namespace {
// Moves the child "Prop" from 0 to x in one second, so after half a second it stands at x / 2.
std::shared_ptr<AnimatorController> Slide(float x) {
    auto clip = std::make_shared<AnimationClip>("Slide");
    clip->AddPositionKey("Prop", 0, {0, 0, 0}).AddPositionKey("Prop", 1, {x, 0, 0});
    auto c = std::make_shared<AnimatorController>("Slide");
    c->AddState("Slide", clip);
    return c;
}

// Destroys its own node when its clip says so.
struct SelfDestroy : Component, AnimationEventReceiver {
    // The receiver is destroyed inside its own callback, while its animator is still ticking, so
    // nothing may use this component after the call.
    void OnAnimationEvent(std::string_view, const AnimationEventArgs&) override { GetNode().GetScene().DestroyImmediate(GetNode()); }
};
} // namespace

TEST(AnimationSystem, TicksActiveAnimatorsThenTimelinesAndSkipsWhatIsInactiveOrGone) {
    Scene scene("main", 1);
    Node& a = scene.CreateNode("A");
    Node& propA = scene.CreateNode("Prop", &a);
    a.AddComponent<Animator>().SetController(Slide(1));
    Node& hidden = scene.CreateNode("Hidden");
    Node& propHidden = scene.CreateNode("Prop", &hidden);
    hidden.AddComponent<Animator>().SetController(Slide(1));
    hidden.SetActive(false);
    auto& disabled = scene.CreateNode("Disabled").AddComponent<Animator>();
    disabled.SetController(Slide(1));
    disabled.SetEnabled(false);

    // The timeline drives the same prop as A's animator: it runs after, so it wins.
    auto clip = std::make_shared<AnimationClip>("Hold");
    // The empty path addresses the track's target itself, and a single key holds the same position
    // at any time.
    clip->AddPositionKey("", 0, {0, 7, 0});
    auto tl = std::make_shared<TimelineAsset>("T");
    tl->AddAnimationTrack("Prop", "Prop", clip);
    tl->SetDuration(1);
    auto& player = a.AddComponent<TimelinePlayer>();
    player.SetAsset(tl);
    player.Play();

    // An animator whose event destroys it, and one after it that still runs.
    auto boom = std::make_shared<AnimationClip>("Boom");
    // The clip has no keys to give it a length. The event at 0.1 falls within the first update of
    // 0.5 seconds.
    boom->SetLength(1);
    boom->AddEvent(0.1f, "Boom");
    auto boomController = std::make_shared<AnimatorController>("Boom");
    boomController->AddState("Boom", boom);
    Node& doomed = scene.CreateNode("Doomed");
    doomed.AddComponent<SelfDestroy>();
    doomed.AddComponent<Animator>().SetController(boomController);
    Node& after = scene.CreateNode("After");
    Node& propAfter = scene.CreateNode("Prop", &after);
    after.AddComponent<Animator>().SetController(Slide(2));

    AnimationSystem system;
    system.Update(scene, 0.5f);
    // A, Doomed and After count; the inactive node and the disabled component do not. Doomed is
    // included although it was destroyed during this update.
    EXPECT_EQ(system.AnimatorCount(), 3u);
    EXPECT_EQ(system.TimelineCount(), 1u);
    // A's animator alone would have left x at 0.5.
    EXPECT_FLOAT_EQ(propA.LocalPosition().x, 0) << "the timeline had the last word";
    EXPECT_FLOAT_EQ(propA.LocalPosition().y, 7);
    EXPECT_FLOAT_EQ(propHidden.LocalPosition().x, 0);
    EXPECT_EQ(scene.Find("Doomed"), nullptr);
    // Half of 2, which shows that the loop went on correctly after an animator vanished in the
    // middle of it.
    EXPECT_FLOAT_EQ(propAfter.LocalPosition().x, 1);
    system.Update(scene, 0.25f);
    EXPECT_EQ(system.AnimatorCount(), 2u);
    // 0.5 + 0.25, still short of the timeline's duration of 1.
    EXPECT_DOUBLE_EQ(player.Time(), 0.75);
}

// The manager overload has to reach both the loaded scene and the persistent one, each with an
// animator that brings its prop to 0.5 in half a second.
TEST(AnimationSystem, RunsThePersistentAndLoadedScenesButNotDormantOnes) {
    SceneManager scenes;
    scenes.Register(0, SceneBuilder{"start", [](Scene& s) {
                                         Node& n = s.CreateNode("Model");
                                         s.CreateNode("Prop", &n);
                                         n.AddComponent<Animator>().SetController(Slide(1));
                                     }, {}, {}});
    Scene& start = scenes.LoadScene(0);
    Node& keep = scenes.PersistentScene().CreateNode("Keep");
    Node& keptProp = scenes.PersistentScene().CreateNode("Prop", &keep);
    keep.AddComponent<Animator>().SetController(Slide(1));
    // Never registered with the manager, so it is later passed to Update directly, to show that
    // the scene overload itself skips a scene that is not activated.
    Scene dormant("dormant", 5, /*activated=*/false);
    dormant.CreateNode("Model").AddComponent<Animator>().SetController(Slide(1));

    AnimationSystem system;
    system.Update(scenes, 0.5f);
    EXPECT_EQ(system.AnimatorCount(), 2u);
    EXPECT_FLOAT_EQ(start.Find("Model/Prop")->LocalPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(keptProp.LocalPosition().x, 0.5f);
    system.Update(dormant, 0.5f);
    // The count covers the latest Update alone; the two animators from the call before are not
    // carried over.
    EXPECT_EQ(system.AnimatorCount(), 0u);
}
