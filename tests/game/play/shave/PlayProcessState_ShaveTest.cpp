/*
 * Checks the shaving step from its lookup tables and progress rules up to full play in a scene.
 * The scene tests call PreBuild() first, which puts the hair patch on the character, and then
 * Enter(), which starts the state. Stage one covers the strands with foam and stage two removes
 * them; both drive the same progress bar, and the end of stage two moves the level on. Touch tests
 * go through the input, while Foam() and Shave() change an exact number of strands so that the
 * percentages can be worked out. With 120 strands, one strand is worth about 0.83 %.
 */
#include "game/play/shave/PlayProcessState_Shave.hpp"

#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/play/fur/Index2FurConfig.hpp"
#include "game/play/shave/IShaveView.hpp"
#include "tests/game/play/shave/ShaveTestKit.hpp"

#include <algorithm>
#include <cmath>

namespace atelier::shavetest {
namespace {
TEST(Index2FurConfig, TablesByBodyPart) {
    struct Row {
        int index;
        std::string_view bone;
        FurLocation location;
        float scale;
    };
    // Indexes 1 to 7 are real body parts. The neighbours 0 and 8, and a negative index, must give
    // an empty bone name and scale 0 rather than read outside the table.
    for (const Row& r : {Row{1, "Bip001 Spine2", FurLocation::Body, 3}, Row{2, "Bip001 Spine2", FurLocation::Body, 3.5f},
                         Row{3, "Bip001 L UpperArm", FurLocation::Body, 2.7f}, Row{4, "Bip001 L Thigh", FurLocation::Body, 4},
                         Row{5, "Bip001 Head", FurLocation::Head, 4}, Row{6, "Bip001 R Hand", FurLocation::Body, 4.5f},
                         Row{7, "Bip001 Spine", FurLocation::Body, 4}, Row{0, "", FurLocation::Body, 0},
                         Row{8, "", FurLocation::Body, 0}, Row{-1, "", FurLocation::Body, 0}}) {
        SCOPED_TRACE(r.index);
        EXPECT_EQ(Index2FurConfig::M_GetBoneName(r.index).name, r.bone);
        EXPECT_EQ(Index2FurConfig::M_GetBoneName(r.index).location, r.location);
        EXPECT_EQ(Index2FurConfig::M_GetModelInfo(r.index).scale, r.scale);
    }
    // Her right side to the camera, the back of the hand in the middle of the close-up (the
    // placement made for another body put her out of view).
    const FurModelInfo hand = Index2FurConfig::M_GetModelInfo(6);
    EXPECT_EQ(hand.rotation, Vec3(0, 90, 0));
    EXPECT_EQ(hand.position, Vec3(-0.3f, -4.83f, 3.2f));
}

TEST(Index2FurConfig, HairColourIsAnHtmlColourAndBlackOutsideTheTable) {
    const Color first = Index2FurConfig::M_GetColor(1); // "AB3434"
    // Each pair of hex digits is one channel over 255: AB is 171, so red is about 0.67.
    EXPECT_NEAR(first.r, 0xAB / 255.0f, 1e-6f);
    EXPECT_NEAR(first.g, 0x34 / 255.0f, 1e-6f);
    EXPECT_NEAR(first.b, 0x34 / 255.0f, 1e-6f);
    const Color last = Index2FurConfig::M_GetColor(9); // "0057FF"
    EXPECT_NEAR(last.g, 0x57 / 255.0f, 1e-6f);
    EXPECT_NEAR(last.b, 1.0f, 1e-6f);
    // 0 and 10 lie just outside the valid 1 to 9. The colour falls back to black but stays opaque.
    for (int outside : {0, 10, -3}) {
        const Color c = Index2FurConfig::M_GetColor(outside);
        EXPECT_EQ(c.r + c.g + c.b, 0.0f) << outside;
        EXPECT_EQ(c.a, 1.0f);
    }
    Color c;
    // Five digits are too few, and G is not a hex digit; both are refused through the return
    // value.
    EXPECT_FALSE(Index2FurConfig::ParseHtmlColor("#12345", c));
    EXPECT_FALSE(Index2FurConfig::ParseHtmlColor("#12345G", c));
}

TEST(PlayProcessState_ShaveProgress, StageOneNeedsMoreThanNinetyAndStageTwoNinetySix) {
    // The bar's present value and the measured percentage go in; the last two columns are the next
    // value under the stage one and stage two rules.
    struct Row {
        int process;
        double percent;
        int cover, shave;
    };
    // The bar never falls, so 10 at 9 % stays 10. The whole part decides: 90.9 counts as 90 and
    // stays, while 91 fills the foam bar. For shaving, 95.99 still gives 95 and 96 gives 100.
    for (const Row& r : {Row{0, 0.0, 0, 0}, Row{10, 10.0, 10, 10}, Row{10, 9.0, 10, 10}, Row{0, 45.7, 45, 45},
                         Row{0, 90.0, 90, 90}, Row{0, 90.9, 90, 90}, Row{0, 91.0, 100, 91}, Row{0, 95.0, 100, 95},
                         Row{0, 95.99, 100, 95}, Row{0, 96.0, 100, 100}, Row{60, 100.0, 100, 100}}) {
        SCOPED_TRACE(testing::Message() << r.process << " at " << r.percent);
        EXPECT_EQ(PlayProcessState_Shave::NextCoverProcess(r.process, r.percent), r.cover);
        EXPECT_EQ(PlayProcessState_Shave::NextShaveProcess(r.process, r.percent), r.shave);
    }
}

class PlayProcessState_ShaveTest : public ShaveFixture {
protected:
    int Process() { return inGame.Process().Value(); }
    // A touch aimed 0.1 below the bone that carries the patch.
    Vec3 PatchTouch() const { return TouchAt(facade.Fur()->Parent()->Position() + Vec3(0, -0.1f, 0)); }
};

TEST_F(PlayProcessState_ShaveTest, ThePatchGoesOnHerBoneBeforeSheWalksInInHerHairColour) {
    // Enter() is left out on purpose: the patch must already be there before the state starts.
    PreBuild();
    Node* fur = facade.Fur();
    ASSERT_NE(fur, nullptr);
    EXPECT_EQ(fur->Name(), "FurStraight_1");
    EXPECT_EQ(fur->Parent()->Name(), "Bip001 Spine2");
    EXPECT_TRUE(fur->IsDescendantOf(modelFacade.GetView(0)->GetNode()));
    // Her character is "1_4_3": hair number 4, whatever the step entry says.
    std::vector<SkinnedMeshRenderer*> hair;
    // The flag also brings in renderers on inactive nodes, so the patch need not be visible yet.
    fur->GetComponentsInChildren(hair, true);
    ASSERT_FALSE(hair.empty());
    const Color want = Index2FurConfig::M_GetColor(4);
    const Color got = hair.front()->GetMaterial()->GetColor("_Color");
    EXPECT_NEAR(got.r, want.r, 1e-6f);
    EXPECT_NEAR(got.b, want.b, 1e-6f);
}

class ShaveBadEntryTest : public ShaveFixture {
protected:
    // The number after the plus is the body part, and 9 lies beyond the table's last entry, 7.
    ShaveBadEntryTest() : ShaveFixture("10+9_1") {}
};

TEST_F(ShaveBadEntryTest, ABodyPartThatDoesNotExistStopsTheLevelNamingLevelAndEntry) {
    try {
        PreBuild();
        // Reached only if PreBuild() does not throw, so a silent success counts as a failure.
        FAIL() << "no error";
    } catch (const FurError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("level 1"), std::string::npos) << text;
        EXPECT_NE(text.find("\"10+9_1\""), std::string::npos) << text;
        EXPECT_NE(text.find("body part 9"), std::string::npos) << text;
    }
    // The error must leave no half-built patch behind.
    EXPECT_EQ(facade.Fur(), nullptr);
    // She keeps her normal place rather than vanish at scale 0.
    EXPECT_EQ(modelFacade.GetView(0)->GetNode().LocalScale(), Vec3(1));
}

class ShaveSecondStepTest : public ShaveFixture {
protected:
    // The first step has no shaving, so the patch has to come from the second step's own creation.
    ShaveSecondStepTest() : ShaveFixture("1,10+2_2") {}
};

TEST_F(ShaveSecondStepTest, AShavingStepWithoutAPatchGrowsItsOwnAndBringsTheCameraIn) {
    std::vector<CameraType> cameras;
    // Subscribed before anything is built so that no camera change is missed. The subscription is
    // kept in m_watch, because the handler writes to a local list of this test.
    m_watch += bus.Subscribe<Event_CameraChange>([&](const Event_CameraChange& e) { cameras.push_back(e._CameraType); });
    PreBuild(); // the level starts with a cut: nothing grows before she walks in
    EXPECT_EQ(facade.Fur(), nullptr);
    // Steps count from 1, so this selects the entry "10+2_2".
    levelFacade.SetNowStep(2);
    levelCreate.Create();
    ASSERT_NE(facade.Fur(), nullptr);
    EXPECT_EQ(facade.Fur()->Name(), "FurCurve_2");
    // Comparing the whole list also proves that the camera changed only once.
    EXPECT_EQ(cameras, std::vector<CameraType>{CameraType::Game_FurDefault});
    // 3.5 is the scale that the table gives for body part 2.
    EXPECT_EQ(modelFacade.GetView(0)->GetNode().LocalScale(), Vec3(3.5f));
    EXPECT_EQ(machine.States.back(), PlayProcessStates::Shave);
}

TEST_F(PlayProcessState_ShaveTest, StartShowsTheCanInTheCloseUpAndDisposeEndsIt) {
    PreBuild();
    Enter();
    EXPECT_EQ(levelFacade.NowPlayProcessState(), PlayProcessStates::Shave);
    EXPECT_EQ(state->AllCoverFur(), 120);
    EXPECT_EQ(Process(), 0);
    EXPECT_TRUE(facade.FoamKitView()->m_Root->ActiveSelf());
    EXPECT_FALSE(facade.ShaveView()->m_Root->ActiveSelf());
    Node& her = modelFacade.GetView(0)->GetNode();
    EXPECT_EQ(her.LocalScale(), Vec3(3));
    EXPECT_NEAR(her.LocalPosition().y, -2.87f, 1e-6f);
    // The strands are touchable; she is grabbed by her body and head colliders.
    for (ShaveFurCollider* s : Strands()) ASSERT_NE(s->GetNode().GetComponent<BoxCollider>(), nullptr);
    // Dispose() puts the character back at once but leaves the patch for later. The state is then
    // released, so the delayed removal has to work without it.
    state->Dispose();
    state.reset();
    EXPECT_EQ(her.LocalScale(), Vec3(1));
    // A quaternion and its negative are the same turn, so the absolute dot product is compared
    // with 1.
    EXPECT_NEAR(std::abs(glm::dot(her.LocalRotation(), EulerDegrees(0, 180, 0))), 1.0f, 1e-5f);
    Seconds(2.1f);
    EXPECT_EQ(facade.Fur(), nullptr); // the patch goes two seconds later
}

TEST_F(PlayProcessState_ShaveTest, ATouchOnEmptySpaceGrabsNothing) {
    PreBuild();
    Enter();
    Down(Vec3(8, 1272, 0)); // the wall above her shoulder
    // The finger stays down for half a second, long enough for a wrong grab to show as spray,
    // sound or vibration.
    Seconds(0.5f);
    EXPECT_FALSE(state->HoldsTool());
    EXPECT_FALSE(state->HoldsModel());
    EXPECT_EQ(vibrations, 0);
    EXPECT_TRUE(sounds.empty() || std::find(sounds.begin(), sounds.end(), "喷泡沫_AudBb") == sounds.end());
    Up();
    EXPECT_EQ(covered, 0);
}

TEST_F(PlayProcessState_ShaveTest, TheHeldCanSpraysFoamAndEachStrandCountsOnce) {
    PreBuild();
    Enter();
    Seconds(0.5f); // the tools slide in
    Down(ToolGrip(*facade.FoamKitView()));
    ASSERT_TRUE(state->HoldsTool());
    EXPECT_TRUE(state->ShaveParticleOn());
    EXPECT_NE(std::find(sounds.begin(), sounds.end(), "喷泡沫_AudBb"), sounds.end());
    // The finger stays on one point over many moves, which gives the can time to arrive and the
    // foam time to land.
    for (int i = 0; i < 90; ++i) MoveTo(PatchTouch());
    Up();
    Seconds(0.6f);
    const auto strands = Strands();
    // How many strands the spray hits is not fixed, so the count is taken from the strands and
    // then compared with the events and the state.
    const int foamed = static_cast<int>(std::count_if(strands.begin(), strands.end(), [](ShaveFurCollider* s) { return s->m_added.Value(); }));
    EXPECT_GT(foamed, 5);
    // Equality shows that each foamed strand was reported once, though the spray kept hitting the
    // same area.
    EXPECT_EQ(covered, foamed);
    EXPECT_EQ(state->NowCoverFur(), foamed);
    EXPECT_GT(vibrations, 3);
    // Foamed strands are triggers now; the can is home and no longer sprays.
    for (ShaveFurCollider* s : strands)
        if (s->m_added.Value()) {
            EXPECT_TRUE(s->GetNode().GetComponent<BoxCollider>()->IsTrigger());
        }
    EXPECT_FALSE(state->HoldsTool());
    std::vector<ParticleSystem*> spray;
    facade.FoamKitView()->m_Particle->GetComponentsInChildren(spray, true);
    ASSERT_FALSE(spray.empty());
    EXPECT_FALSE(spray.front()->IsEmitting());
}

TEST_F(PlayProcessState_ShaveTest, StageOneEndsAboveNinetyAndTheBarShowsAHundredForASecond) {
    PreBuild();
    Enter();
    // 108 of 120 is exactly 90 %, and the stage needs more than that, so it must not end here.
    Foam(108); // 90 %
    Seconds(1.5f);
    EXPECT_EQ(state->StepIndex(), 1);
    EXPECT_EQ(Process(), 90);
    Foam(1); // 90.8 %: its whole part is still 90
    Seconds(0.3f);
    EXPECT_EQ(state->StepIndex(), 1);
    // 110 of 120 is 91.7 %. Its whole part, 91, is the first one above 90.
    Foam(1); // 91.7 %
    Seconds(0.15f);
    ASSERT_EQ(state->StepIndex(), 2);
    EXPECT_EQ(Process(), 100);
    // With the 0.15 s before, about 0.95 s have passed, so the bar still shows 100. The 0.3 s
    // further down take it past the full second, and it starts again from 0.
    Seconds(0.8f);
    EXPECT_EQ(Process(), 100);
    EXPECT_TRUE(facade.ShaveView()->m_Root->ActiveSelf());
    EXPECT_NEAR(facade.ShaveView()->m_Root->Position().y, 0.0f, 1e-4f); // flown in
    EXPECT_GT(facade.FoamKitView()->m_Root->Position().y, 1.9f);         // flown off
    Seconds(0.3f);
    EXPECT_EQ(Process(), 0);
}

TEST_F(PlayProcessState_ShaveTest, StageTwoCompletesAtNinetySixAndMovesOnHalfASecondLater) {
    PreBuild();
    Enter();
    Foam(120);
    Seconds(1.2f);
    ASSERT_EQ(state->StepIndex(), 2);
    // Lets the second of showing 100 run out, so the bar is at 0 before shaving is measured.
    Seconds(1.1f);
    // Shave() passes over strands already marked for removal, so repeated calls add up: 114, then
    // 115, then 116 of 120.
    Shave(114); // 95 %
    Seconds(0.3f);
    EXPECT_EQ(Process(), 95);
    Shave(1); // 95.8 %
    Seconds(0.3f);
    EXPECT_EQ(Process(), 95);
    EXPECT_TRUE(nextAt.empty());
    Shave(1); // 96.7 %
    // Stops as soon as the bar is full, so the time read next is close to the moment of
    // completion.
    ASSERT_TRUE(RunUntil([&] { return Process() == 100; }, 0.2f));
    const double done = time.TimeSinceStart();
    Frames(1);
    EXPECT_EQ(StrandsLeft(), 0); // the rest go at once
    ASSERT_TRUE(RunUntil([&] { return !nextAt.empty(); }, 1));
    EXPECT_NEAR(nextAt.front() - done, 0.5, 0.05);
    // The bar never fell while stage 2 ran.
    std::vector<int> stageTwo;
    // The 1.5 s window starts after the bar's reset from 100 to 0; including that drop would make
    // the list look unsorted.
    for (const auto& [t, p] : process)
        if (t > done - 1.5) stageTwo.push_back(p);
    EXPECT_TRUE(std::is_sorted(stageTwo.begin(), stageTwo.end()));
}

TEST_F(PlayProcessState_ShaveTest, TheRazorTakesFoamedStrandsOnlyAndOnlyTheRazor) {
    PreBuild();
    Enter();
    auto strands = Strands();
    // Stops the test here if there are too few strands, since the first two are indexed below.
    ASSERT_GE(strands.size(), 2u);
    Node& razor = scene.CreateNode("RazorEdge");
    razor.SetLayer(Module_LayerIndex::RazorLayer);
    // Both colliders have the same size, so only their layer tells the razor from the other
    // object.
    auto& edge = razor.AddComponent<BoxCollider>(physics, Vec3(0.01f));
    Node& other = scene.CreateNode("Other");
    other.SetLayer(layers.HandleObj);
    auto& notRazor = other.AddComponent<BoxCollider>(physics, Vec3(0.01f));
    ShaveFurCollider& bare = *strands[0];
    ShaveFurCollider& foamed = *strands[1];
    foamed.M_AutoAdd();
    foamed.M_AutoAdd(); // counted once
    EXPECT_EQ(covered, 1);
    // The trigger handler is called directly, so the result depends on the strand's foam and the
    // collider's layer, not on a physics overlap.
    bare.OnTriggerEnter(edge);
    foamed.OnTriggerEnter(notRazor);
    // A shaved strand is removed through its parent node, so the parent is the one to check.
    EXPECT_FALSE(bare.GetNode().Parent()->IsDestroyPending());
    EXPECT_FALSE(foamed.GetNode().Parent()->IsDestroyPending());
    foamed.OnTriggerEnter(edge);
    EXPECT_TRUE(foamed.GetNode().Parent()->IsDestroyPending());
    // The removal is only pending until a frame has run; after that, 119 of 120 remain.
    Frames(1);
    EXPECT_EQ(StrandsLeft(), 119);
}
} // namespace
} // namespace atelier::shavetest
