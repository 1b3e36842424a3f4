/*
 * Drives scenes frame by frame and checks what becomes visible when: the order of component
 * callbacks, parent changes, lookups, and the handover of nodes between scenes by SceneManager.
 * Update and FlushDestroyed are called by hand, because queued destruction and deferred moves take
 * effect only at the flush. Callback order is read from a log vector held by the test and compared
 * whole, so a missing or extra call fails too.
 */
#include "engine/scene/SceneManager.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

using namespace atelier;

namespace {
// Each callback appends the tag and its own name to a vector the test owns. The tests declare that
// vector before the scene, so it outlives the scene and the raw pointer stays valid for callbacks
// made while the scene goes away.
struct Recorder : Component {
    std::vector<std::string>* log;
    std::string tag;
    Recorder(std::vector<std::string>* l, std::string t) : log(l), tag(std::move(t)) {}
    void Awake() override { log->push_back(tag + ".Awake"); }
    void OnEnable() override { log->push_back(tag + ".OnEnable"); }
    void Start() override { log->push_back(tag + ".Start"); }
    void Update(float) override { log->push_back(tag + ".Update"); }
    void OnDisable() override { log->push_back(tag + ".OnDisable"); }
    void OnDestroy() override { log->push_back(tag + ".OnDestroy"); }
};
} // namespace

TEST(Scene, LifecycleRunsInOrderAndDestroyIsDeferred) {
    std::vector<std::string> log;
    Scene scene("s", 0);
    Node& n = scene.CreateNode("a");
    n.AddComponent<Recorder>(&log, "a");
    scene.Update(0.016f);
    scene.Destroy(n);
    EXPECT_EQ(scene.Roots().size(), 1u) << "destroy waits for the end of the frame";
    EXPECT_EQ(scene.Find("a"), nullptr) << "a dying node is no longer found";
    scene.Update(0.016f); // a pending node no longer updates
    scene.FlushDestroyed();
    EXPECT_TRUE(scene.Roots().empty());
    // There is one a.Update although Update ran twice: the second call came after Destroy and must
    // add nothing. Start comes before the first Update within the same frame.
    EXPECT_EQ(log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update", "a.OnDisable",
                                             "a.OnDestroy"}));
}

TEST(Scene, DeactivatingAParentDisablesChildrenAndDormantScenesWaitForActivation) {
    std::vector<std::string> log;
    Scene scene("s", 1, /*activated=*/false);
    Node& parent = scene.CreateNode("p");
    Node& child = scene.CreateNode("c", &parent);
    child.AddComponent<Recorder>(&log, "c");
    EXPECT_TRUE(log.empty()) << "no Awake before the scene activates";
    scene.Activate();
    parent.SetActive(false);
    EXPECT_FALSE(child.ActiveInHierarchy());
    scene.Update(0.016f);
    parent.SetActive(true);
    // The only Update ran while the parent was off, so neither c.Start nor c.Update appears.
    // Switching back on repeats OnEnable but not Awake.
    EXPECT_EQ(log, (std::vector<std::string>{"c.Awake", "c.OnEnable", "c.OnDisable", "c.OnEnable"}));
}

TEST(Scene, ReparentKeepsWorldTransformAndFindsByPath) {
    Scene scene("s", 0);
    Node& a = scene.CreateNode("a");
    a.SetLocalPosition({10, 0, 0});
    a.SetLocalScale({2, 2, 2});
    Node& b = scene.CreateNode("b");
    b.SetLocalPosition({1, 2, 3});
    b.SetParent(&a, true);
    EXPECT_NEAR(b.Position().x, 1, 1e-5);
    // Keeping the world position means solving 10 + 2 * x = 1 through the parent's offset and
    // scale, which gives -4.5.
    EXPECT_NEAR(b.LocalPosition().x, -4.5f, 1e-5);
    EXPECT_EQ(scene.Find("a/b"), &b);
    EXPECT_EQ(b.Path(), "a/b");
    // b already hangs under a, so this would close a cycle. The refusal must leave the tree as it
    // was, because the last check still needs b below a: 0 + 2 * -4.5 = -9.
    EXPECT_THROW(a.SetParent(&b), std::invalid_argument);
    a.SetLocalPosition({0, 0, 0});
    EXPECT_NEAR(b.Position().x, -9, 1e-5) << "world matrix follows a moved parent";
}

TEST(SceneManager, HeldBackLoadStopsAtNinetyPercentUntilAllowed) {
    SceneManager scenes;
    int activated = 0;
    // The first function fills the scene and the second counts activations, so building and
    // activating can be told apart.
    scenes.Register(1, {"Main", [](Scene& s) { s.CreateNode("Stage"); }, [&](Scene&) { ++activated; }, {}});
    auto op = scenes.LoadSceneAsync(1, false);
    for (int i = 0; i < 5; ++i) scenes.Update();
    EXPECT_FLOAT_EQ(op->Progress(), 0.9f);
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(op->GetScene()->IsActivated());
    op->SetAllowSceneActivation(true);
    scenes.Update();
    EXPECT_TRUE(op->IsDone());
    EXPECT_FLOAT_EQ(op->Progress(), 1.0f);
    EXPECT_EQ(activated, 1);
    EXPECT_NE(op->GetScene()->Find("Stage"), nullptr);
    EXPECT_THROW(scenes.LoadSceneAsync(7), std::out_of_range);
}

TEST(SceneManager, PersistentNodesSurviveInTheirOwnScene) {
    SceneManager scenes;
    scenes.Register(0, {"Init", [](Scene& s) { s.CreateNode("UIRoot"); }, {}, {}});
    Scene& init = scenes.LoadScene(0);
    Node* root = init.Find("UIRoot");
    scenes.MarkPersistent(*root);
    EXPECT_EQ(init.Find("UIRoot"), nullptr);
    // The address is the same as before: the node is moved, not copied, so pointers to it stay
    // good.
    EXPECT_EQ(scenes.PersistentScene().Find("UIRoot"), root);
}

namespace atelier {
namespace {
TEST(SceneManager, DeferredPersistenceMovesTheRootAtTheEndOfTheFrame) {
    SceneManager sm;
    sm.Register(0, SceneBuilder{"A", [](Scene& s) {
                                    Node& root = s.CreateNode("Root");
                                    s.CreateNode("Child", &root);
                                },
                                {}, {}});
    Scene& a = sm.LoadScene(0);
    Node* child = a.Find("Root/Child");
    ASSERT_NE(child, nullptr);
    // Marking a child takes its whole tree along, which the later lookup of Root/Child in the
    // persistent scene confirms.
    sm.MarkPersistentAtEndOfFrame(*child);
    EXPECT_EQ(&child->GetScene(), &a); // nothing moves mid-frame
    sm.FlushDestroyed();
    EXPECT_EQ(a.Find("Root"), nullptr);
    ASSERT_NE(sm.PersistentScene().Find("Root/Child"), nullptr);
    // A node destroyed before the end of the frame is not moved.
    Node& gone = sm.PersistentScene().CreateNode("Gone");
    sm.MarkPersistentAtEndOfFrame(gone);
    sm.PersistentScene().Destroy(gone);
    sm.FlushDestroyed();
    EXPECT_EQ(sm.PersistentScene().Find("Gone"), nullptr);
}
} // namespace
} // namespace atelier

namespace {
struct Base : Component {};
struct Derived final : Base {};
// Looks for its sibling component while dying. Both pointers must be set before destruction, as
// OnDestroy dereferences them.
struct Other final : Component {
    Node* self = nullptr;
    bool* sawDerivedWhileDying = nullptr;
    void OnDestroy() override { *sawDerivedWhileDying = self->GetComponent<Derived>() != nullptr; }
};
} // namespace

TEST(Scene, ComponentLookupsFollowAddsAndDestroysThoughTheyAreRemembered) {
    Scene scene("s", 0);
    Node& n = scene.CreateNode("a");
    EXPECT_EQ(n.GetComponent<Derived>(), nullptr); // a remembered miss
    // The miss above must be forgotten here, or the next lookup would still answer null.
    Derived& d = n.AddComponent<Derived>();
    EXPECT_EQ(n.GetComponent<Derived>(), &d);
    EXPECT_EQ(n.GetComponent<Base>(), &d) << "found through its base too";
    EXPECT_EQ(n.GetComponent<Base>(), &d);
    n.DestroyComponent(d);
    scene.FlushDestroyed();
    EXPECT_EQ(n.GetComponent<Derived>(), nullptr);
    EXPECT_EQ(n.GetComponent<Base>(), nullptr);
    n.AddComponent<Derived>();
    // Starts true so that the final check also fails if OnDestroy never runs.
    bool saw = true;
    Other& o = n.AddComponent<Other>();
    o.self = &n;
    o.sawDerivedWhileDying = &saw;
    scene.Update(0.016f);
    scene.DestroyImmediate(n);
    EXPECT_FALSE(saw) << "a component already destroyed is not handed out";
}
