// The necklace step: where gems go on the rope (the index rules on their own), the bar, and the
// real rope with real gems in the physics world (threading only from the hand, the neighbours
// making room, the packing on release).
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/MeshCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/Rope.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/necklace/MakeNecklaceFacade.hpp"
#include "game/play/necklace/MakeNecklaceView.hpp"
#include "game/play/necklace/NecklaceAssets.hpp"
#include "game/play/necklace/NecklacePlan.hpp"
#include "game/play/necklace/PlayProcessState_MakeNecklace.hpp"
#include "game/play/necklace/SinglePearlView.hpp"
#include "game/presentation/JewelMesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/PlayProcessState_MakeNecklaceSettings.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace atelier {
namespace {
// Rebuilds the whole rope as a plan would leave it. A gem with a slide takes its new first link,
// the others keep theirs, and the new gem's link goes in at insertAt, so each case can compare one
// list in rope order.
std::vector<int> Indices(const std::vector<NecklaceSlot>& before, const NecklaceAdd& plan) {
    std::vector<int> out;
    for (std::size_t i = 0; i < before.size(); ++i) out.push_back(plan.slides[i] ? *plan.slides[i] : before[i].index);
    out.insert(out.begin() + static_cast<std::ptrdiff_t>(plan.insertAt), plan.place);
    return out;
}

TEST(NecklacePlanTest, WhereANewGemGoesAndWhoMakesRoom) {
    struct Case {
        const char* what;
        std::vector<NecklaceSlot> onRope;
        int touched;
        int length;
        std::vector<int> after; // first links in list order, the new gem included
    };
    // Tracing the long gem: the old gems start at 4, 5 (covering 5 to 7) and 8. After a touch on
    // 6, the first two move back three links to 1 and 2, the new gem takes 5 and the last closes
    // up to 6, so nothing overlaps. The last two cases hold an index at the end of the rope
    // instead, and there two gems may share a link.
    const Case cases[] = {
        {"empty rope: on the touched link", {}, 9, 1, {9}},
        {"5 and 6, the third touches 6: 4, new 5, old 6", {{5, 1}, {6, 1}}, 6, 1, {4, 5, 6}},
        {"touching the first gem's link: just before it", {{5, 1}, {6, 1}}, 5, 1, {4, 5, 6}},
        {"before the run: where it touched", {{5, 1}, {6, 1}}, 2, 1, {2, 5, 6}},
        {"the link just after the last gem: one further", {{5, 1}, {6, 1}}, 7, 1, {5, 6, 8}},
        {"well after the run: where it touched", {{5, 1}, {6, 1}}, 12, 1, {5, 6, 12}},
        // Touching inside a long gem: k is the gem after it, and everything before k moves back.
        {"inside a long gem", {{4, 1}, {5, 3}, {8, 1}}, 6, 1, {1, 2, 5, 6}},
        {"a long new gem into the middle", {{5, 1}, {6, 1}, {7, 1}}, 6, 3, {4, 3, 8, 9}},
        {"at link 0 in front of a gem on 0: kept on the rope", {{0, 1}}, 0, 1, {0, 0}},
        {"after a gem on the last link: kept on the rope", {{25, 1}}, 26, 1, {25, 25}},
    };
    for (const Case& c : cases) {
        const NecklaceAdd plan = NecklacePlan::Add(c.onRope, c.touched, c.length, 26);
        EXPECT_EQ(Indices(c.onRope, plan), c.after) << c.what;
    }
}

TEST(NecklacePlanTest, PacksIntoAGroupCentredOnTheRope) {
    struct Case {
        std::vector<NecklaceSlot> onRope;
        int ropeLength;
        int start;
    };
    // The halving is whole-number division, so five links taken give (26 - 5) / 2 + 2 = 12. With
    // 24 taken the same sum gives 3, which would put the last gem on link 26 of a rope ending at
    // 25, so 2 is expected.
    const Case cases[] = {
        {{{3, 1}}, 26, 14},                    // (26 - 1) / 2 + 2
        {{{3, 1}, {9, 3}, {20, 1}}, 26, 12},   // 5 links taken
        {std::vector<NecklaceSlot>(24, {0, 1}), 26, 2},
        // 24 of 25 links taken: the centring rule would run past the end, so the group starts at 1.
        {std::vector<NecklaceSlot>(24, {0, 1}), 25, 1},
    };
    for (const Case& c : cases) EXPECT_EQ(NecklacePlan::PackStart(c.onRope, c.ropeLength), c.start) << c.onRope.size();
    // The limit is inclusive: 25 links taken plus 1 fill the 26 exactly, while plus 2 would need
    // 27. The slots all sit at index 0, so the lengths alone have to decide.
    EXPECT_TRUE(NecklacePlan::Fits(std::vector<NecklaceSlot>(25, {0, 1}), 1, 26));
    EXPECT_FALSE(NecklacePlan::Fits(std::vector<NecklaceSlot>(25, {0, 1}), 2, 26));
}

// The judge ticks until it stays put; the bar climbs 2 per tick and ends at the shares' total.
int BarAfter(int onRope, int count) {
    int p = 0;
    // Fifty steps of two already reach 100, so 200 ticks leave ample room and still end the loop
    // if the judge never settles.
    for (int tick = 0; tick < 200; ++tick) {
        const int next = PlayProcessState_MakeNecklace::NextProcess(p, onRope, count);
        if (next == p) break;
        // The step onto 100 is exempt, because completion may jump there from wherever the bar
        // stands.
        if (next != 100) {
            EXPECT_EQ(next - p, 2) << "a tick moves the bar by two";
        }
        p = next;
    }
    return p;
}

TEST(MakeNecklaceJudgeTest, BarFollowsTheGemsAndStopsAt96WhenTheSharesFallShort) {
    struct Case {
        int count;
        int bar;
    };
    // Shares are whole numbers: six gems are worth 16 each and stop at 96, as do eight at 12 and
    // twelve at 8. Seven at 14 come to 98, which is still expected to finish at 100.
    for (const Case c : {Case{4, 100}, Case{5, 100}, Case{6, 96}, Case{7, 100}, Case{8, 96}, Case{12, 96}})
        EXPECT_EQ(BarAfter(c.count, c.count), c.bar) << c.count << " gems";
    EXPECT_EQ(BarAfter(1, 6), 16);
    EXPECT_EQ(BarAfter(2, 6), 32);
    EXPECT_EQ(BarAfter(3, 0), 0) << "no count, no bar";
}

class NecklaceRopeFixture : public ::testing::Test {
protected:
    // A fixed step makes 60 frames one simulated second, whatever the speed of the machine, and
    // the frame counts in the tests rely on that.
    static constexpr float kFrame = 1.0f / 60.0f;

    NecklaceRopeFixture() {
        RegisterNecklaceAssets(cache);
        ResourceLoader loader(cache);
        Node& root = loader.Load<Prefab>("resources://Rope")->Instantiate(scene, &point);
        view = root.GetComponent<MakeNecklaceView>();
        view->Setup(facade, physics, layers, scheduler, point);
        point.SetPosition(Vec3(0, 1.12f, -0.63f));
        Frames(60); // the rope settles and its twist is locked
    }

    // Runs one frame in a fixed order: clock, scene, scheduled sequences, physics, end of frame.
    // Destroyed nodes are flushed last, after the other steps have finished with them.
    void Frame() {
        time.BeginFrame(kFrame);
        scene.Update(kFrame);
        scheduler.Update();
        physics.Step(kFrame);
        scheduler.EndOfFrame();
        scene.FlushDestroyed();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // Assembles a gem by hand: the body and the view sit on the root, the collider on the child
    // that carries the mesh. The gem starts idle and loose, and a test has to put it in the hand
    // or thread it.
    SinglePearlView& Gem(const Vec3& at, int number = 1) {
        ResourceLoader loader(cache);
        Node& gem = loader.Load<Prefab>("resources://Pearl_" + std::to_string(number))->Instantiate(scene, nullptr);
        gem.SetLayer(layers.HandleObj);
        gem.SetPosition(at);
        gem.SetLocalScale(Vec3(1.2f));
        auto& collider = gem.Child(0)->AddComponent<MeshCollider>(physics);
        collider.SetConvex(true);
        // The collision shape is a support hull worked out from the render mesh, not the render
        // mesh itself.
        collider.SetMesh(JewelMesh::SupportHull(*gem.Child(0)->GetComponent<MeshRenderer>()->GetMesh()));
        gem.Child(0)->SetLayer(layers.HandleObj);
        auto& body = gem.AddComponent<Rigidbody>(physics);
        body.SetMass(0.05f);
        body.SetDrag(10);
        auto& v = gem.AddComponent<SinglePearlView>(
            SinglePearlView::Services{facade, settings, layers, physics, scheduler, tweens, audio, bus, random}, 1);
        v.Bind(body, collider);
        // The facade keeps a plain pointer, so the gem's node must stay alive for as long as the
        // facade may look at it.
        facade.Pearls.push_back(&v);
        return v;
    }

    // Reads the link's position at the moment of the call. The rope moves, so a stored result goes
    // stale after a frame.
    Vec3 LinkAt(int i) const { return facade.Link(i)->Position(); }

    // Members are built in this order and destroyed in reverse. The scheduler needs time and
    // tweens, the audio needs cache and logger, and the scene comes after the physics world so
    // that its bodies and colliders go first.
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    Random random{7};
    Logger logger;
    SilentAudioPlayer audio{cache, time, logger};
    PhysicsWorld physics;
    Scene scene{"MainScene", 1};
    Node& point = scene.CreateNode("PointRope");
    Module_LayerIndex layers;
    PlayProcessState_MakeNecklaceSettings settings;
    PlayerInputState input;
    MakeNecklaceFacade facade{input, logger};
    MakeNecklaceView* view = nullptr;
};

TEST_F(NecklaceRopeFixture, OnlyAGemInTheHandThreads) {
    // The link numbers and the packing sums in these tests assume 26 links.
    ASSERT_EQ(facade.RopeLength(), 26);
    // Dropped loose right onto the middle of the rope: it bounces off or rests there, never threads.
    SinglePearlView& loose = Gem(LinkAt(13) + Vec3(0, 0.03f, 0));
    Frames(60);
    EXPECT_EQ(loose.GetState(), SinglePearlView::State::InIdle);
    EXPECT_TRUE(facade.PearlOnRope.empty());

    // The same kind of gem held in the finger and brought against link 10 threads there.
    SinglePearlView& held = Gem(LinkAt(10) + Vec3(0, 0, -0.06f));
    held.SetState(SinglePearlView::State::InHand);
    // The state is what allows threading; making the body kinematic lets the loop place it without
    // gravity or contacts moving it.
    held.Body().SetKinematic(true);
    for (int i = 0; i < 30 && facade.PearlOnRope.empty(); ++i) {
        // Halves the remaining gap each frame, from 0.06 to 0.03 to 0.015, and reads the link
        // again each time because the rope can give way.
        held.Body().SetPosition(glm::mix(held.Body().Position(), LinkAt(10), 0.5f));
        Frame();
    }
    // The loose gem is still in the scene, so a count of one also shows that it has not threaded
    // in the meantime.
    ASSERT_EQ(facade.PearlOnRope.size(), 1u);
    EXPECT_EQ(held.GetState(), SinglePearlView::State::InRope);
    EXPECT_NEAR(held.NowRopeIndex(), 10, 2) << "on (or next to) the link it touched";
    // Once threaded, the gem is moved by the simulation again, and its collider only reports
    // contacts instead of pushing the rope and its neighbours.
    EXPECT_FALSE(held.Body().IsKinematic());
    EXPECT_TRUE(held.GetCollider()->IsTrigger());
}

TEST_F(NecklaceRopeFixture, NeighboursMakeRoomAndTheReleasePacksTheGroupInTheMiddle) {
    SinglePearlView& a = Gem(LinkAt(5));
    SinglePearlView& b = Gem(LinkAt(6));
    // Calling the facade directly skips the contact, so the test decides exactly which link was
    // touched.
    facade.AnalysisAddPos(b, 6);
    facade.AnalysisAddPos(a, 5); // in front of the run, where it touched
    EXPECT_EQ(a.NowRopeIndex(), 5);
    SinglePearlView& c = Gem(LinkAt(6) + Vec3(0, 0, -0.05f));
    // The gem touches b's link 6, so b stays, c takes 5 and a gives way to 4, as in the second
    // case of the plan table.
    facade.AnalysisAddPos(c, 6);
    Frames(60); // slides of one link take 0.2 s
    ASSERT_EQ(facade.PearlOnRope.size(), 3u);
    // The list follows the order along the rope, not the order of adding, which was b, a, c.
    EXPECT_EQ(facade.PearlOnRope[0], &a);
    EXPECT_EQ(facade.PearlOnRope[1], &c);
    EXPECT_EQ(facade.PearlOnRope[2], &b);
    EXPECT_EQ(a.NowRopeIndex(), 4);
    EXPECT_EQ(c.NowRopeIndex(), 5);
    EXPECT_EQ(b.NowRopeIndex(), 6);

    facade.AnalysisUseGravityPos();
    // The first gem has nine links to go, from 4 to 13, about 1.8 s at 0.2 s a link, so four
    // seconds leave time to settle.
    Frames(4 * 60);
    // (26 - 3) / 2 + 2 = 13: the group slid link by link to 13, 14, 15 and is joined there.
    EXPECT_EQ(a.NowRopeIndex(), 13);
    EXPECT_EQ(c.NowRopeIndex(), 14);
    EXPECT_EQ(b.NowRopeIndex(), 15);
    EXPECT_FALSE(a.IsSliding());
    EXPECT_LT(glm::length(b.GetNode().Position() - LinkAt(15)), 0.01f) << "held on its link by the joint";
}

TEST_F(NecklaceRopeFixture, AStrongPullTearsAThreadedGemOffAndTheOthersCloseUp) {
    SinglePearlView& a = Gem(LinkAt(12));
    SinglePearlView& b = Gem(LinkAt(13));
    facade.AnalysisAddPos(a, 12);
    facade.AnalysisAddPos(b, 14);
    Frames(10);
    b.Unfreeze();
    bool torn = false;
    for (int i = 0; i < 30 && !torn; ++i) {
        // The force is added again before every physics step, as a finger that keeps pulling would
        // do.
        b.Body().AddForce(Vec3(0, -1, 0) * (40.0f * settings.MoveForceParam)); // 40 px of pull
        Frame();
        torn = b.GetState() == SinglePearlView::State::InHand;
    }
    ASSERT_TRUE(torn);
    // An index of -1 means that the gem is on no link.
    EXPECT_EQ(b.NowRopeIndex(), -1);
    ASSERT_EQ(facade.PearlOnRope.size(), 1u);
    EXPECT_EQ(facade.PearlOnRope[0], &a);
    // A torn gem is back in the hand, the state in which a touch threads it, so an enabled
    // collider could put it straight back on the rope.
    EXPECT_FALSE(b.GetCollider()->Enabled()) << "off for a moment after the tear";
    Frames(30);
    EXPECT_TRUE(b.GetCollider()->Enabled());
}
} // namespace
} // namespace atelier
