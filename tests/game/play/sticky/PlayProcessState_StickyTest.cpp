#include "game/play/sticky/PlayProcessState_Sticky.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "tests/game/play/sticky/StickyWorld.hpp"

#include <gtest/gtest.h>

#include <algorithm>

namespace atelier::stickytest {
namespace {
TEST(PlayProcessState_StickyRules, TheRestIsGluedAboveNinetySixAndAPeelMustPassPointEight) {
    struct Row {
        int process;
        double percent;
        int next;
    };
    for (const Row& r : {Row{0, 0.0, 0}, Row{0, 43.3, 43}, Row{50, 49.0, 50}, Row{0, 96.0, 96}, Row{0, 96.9, 96},
                         Row{0, 97.0, 100}, Row{96, 97.5, 100}}) {
        SCOPED_TRACE(testing::Message() << r.process << " at " << r.percent);
        EXPECT_EQ(PlayProcessState_Sticky::NextGlueProcess(r.process, r.percent), r.next);
    }
    // A drag of 0.7 × the centre's height is a full peel; exactly 0.8 of it is not past the mark.
    EXPECT_EQ(PlayProcessState_Sticky::PeelBlend(1000, 1000, 500), 0.0f);
    EXPECT_EQ(PlayProcessState_Sticky::PeelBlend(1000, 1100, 500), 0.0f); // upwards
    EXPECT_EQ(PlayProcessState_Sticky::PeelBlend(1000, 500, 500), 1.0f);
    const float exactly = PlayProcessState_Sticky::PeelBlend(1000, 720, 500);
    EXPECT_EQ(exactly, 0.8f);
    EXPECT_FALSE(exactly > PlayProcessState_Sticky::PeelDone);
    EXPECT_TRUE(PlayProcessState_Sticky::PeelBlend(1000, 719, 500) > PlayProcessState_Sticky::PeelDone);
}

TEST(StickyFurCollider, AStrandIsHeldByTheNearestAnchorTheFirstOfEquals) {
    Scene scene{"S", 1};
    Node& a = scene.CreateNode("A");
    Node& b = scene.CreateNode("B");
    Node& c = scene.CreateNode("C");
    a.SetPosition(Vec3(0, 1, 0));
    b.SetPosition(Vec3(0, -1, 0));
    c.SetPosition(Vec3(3, 0, 0));
    EXPECT_EQ(StickyFurCollider::NearestAnchor({&a, &b, &c}, Vec3(0)), &a);
    EXPECT_EQ(StickyFurCollider::NearestAnchor({&b, &a, &c}, Vec3(0)), &b);
    EXPECT_EQ(StickyFurCollider::NearestAnchor({&a, &b, &c}, Vec3(2.5f, 0, 0)), &c);
    EXPECT_EQ(StickyFurCollider::NearestAnchor({}, Vec3(0)), nullptr);
}

TEST(CameraInfo, GlueCameraByBodyPart) {
    EXPECT_EQ(CameraInfo::M_GetSize(4).size, 0.45f);
    EXPECT_EQ(CameraInfo::M_GetSize(6).position, Vec3(0.047f, 0.971f, -1));
    EXPECT_EQ(CameraInfo::M_GetSize(0).size, 0.0f);
    EXPECT_EQ(CameraInfo::M_GetSize(8).size, 0.0f);
}

class PlayProcessState_StickyTest : public ::testing::Test, public StickyWorld {
protected:
    int Process() { return inGame.Process().Value(); }
    Vec3 PatchTouch() const { return TouchAt(facade.Fur()->Parent()->Position() + Vec3(0, -0.1f, 0)); }
    Vec3 Middle() const { return Vec3(360, 760, 0); }
    // Grab the gun, glue `n` strands as the spray would, let go: stage 2 a moment later.
    void GlueRound(int n) {
        Down(GunGrip());
        ASSERT_TRUE(state->HoldsGun());
        Glue(n);
        Up();
        Seconds(0.6f);
    }
    void Peel() {
        DragDown(Middle(), 420);
        Up();
    }
};

TEST_F(PlayProcessState_StickyTest, StartPutsTheStripOnHerBoneAndTheGunInTheCloseUp) {
    PreBuild();
    Enter();
    EXPECT_EQ(levelFacade.NowPlayProcessState(), PlayProcessStates::Sticky);
    EXPECT_EQ(state->AllCoverFur(), 120);
    EXPECT_EQ(state->StepIndex(), 1);
    Node* glue = facade.Glue();
    ASSERT_NE(glue, nullptr);
    EXPECT_EQ(glue->Name(), "Glue_1");
    EXPECT_EQ(glue->Parent(), facade.Fur()->Parent()); // the patch's bone
    ASSERT_NE(glue->GetComponent<GlueAnimator>(), nullptr);
    // Anchors: the strip's first grandchild and all under it, each with a kinematic body.
    const std::vector<Node*> anchors = facade.Glues();
    ASSERT_EQ(anchors.size(), static_cast<std::size_t>(GlueLinks));
    EXPECT_EQ(anchors.front(), glue->Child(0)->Child(0));
    for (Node* a : anchors) {
        ASSERT_NE(a->GetComponent<Rigidbody>(), nullptr);
        EXPECT_TRUE(a->GetComponent<Rigidbody>()->IsKinematic());
    }
    ASSERT_NE(facade.View(), nullptr);
    EXPECT_EQ(facade.View()->mAll->LocalPosition(), settings.All_StartPos);
    Camera* glueCamera = facade.View()->mCamera->GetComponent<Camera>();
    ASSERT_NE(glueCamera, nullptr);
    EXPECT_EQ(glueCamera->OrthographicSize(), 0.25f);
    EXPECT_NE(glueCamera->TargetTexture(), nullptr);
    EXPECT_EQ(modelFacade.GetView(0)->GetNode().LocalScale(), Vec3(3));
    state->Dispose();
    state.reset();
    EXPECT_EQ(modelFacade.GetView(0)->GetNode().LocalScale(), Vec3(1));
    Seconds(2.1f);
    EXPECT_EQ(facade.Fur(), nullptr);
    EXPECT_EQ(facade.Glue(), nullptr);
}

TEST_F(PlayProcessState_StickyTest, TheSprayGluesEachStrandOnceToTheStrip) {
    PreBuild();
    Enter();
    Seconds(0.5f);
    Down(GunGrip());
    ASSERT_TRUE(state->HoldsGun());
    EXPECT_TRUE(state->StickyParticleOn());
    for (int i = 0; i < 90; ++i) MoveTo(PatchTouch());
    const int glued = Glued();
    EXPECT_GT(glued, 5);
    EXPECT_EQ(covered, glued);
    EXPECT_EQ(state->NowCoverFur(), glued);
    EXPECT_GT(vibrations, 3);
    // Glue on a glued strand counts nothing more.
    for (StickyFurCollider* s : Strands())
        if (s->m_added.Value()) {
            s->M_AutoAdd();
            s->M_AutoAdd();
            break;
        }
    EXPECT_EQ(covered, glued);
    const std::vector<Node*> anchors = facade.Glues();
    for (StickyFurCollider* s : Strands()) {
        if (!s->m_added.Value()) continue;
        EXPECT_TRUE(s->GetNode().GetComponent<BoxCollider>()->IsTrigger());
        // Held to the nearest anchor (measured now: it has not moved since it was glued).
        EXPECT_EQ(s->HeldBy(), StickyFurCollider::NearestAnchor(anchors, s->GetNode().Position()));
    }
    Up();
    Seconds(0.3f);
    EXPECT_EQ(state->StepIndex(), 2);
}

// The gun is drawn swung out beside its grip: a finger on the middle of the body as drawn, away
// from the grip, picks it up.
TEST_F(PlayProcessState_StickyTest, AFingerOnTheDrawnBodyPicksTheGunUp) {
    PreBuild();
    Enter();
    Seconds(0.5f);
    Node* body = nullptr;
    std::vector<MeshRenderer*> parts;
    facade.View()->mOnlyModel->GetComponentsInChildren(parts, true);
    for (MeshRenderer* r : parts)
        if (r->GetNode().Name() == "Body") body = &r->GetNode();
    ASSERT_NE(body, nullptr);
    const Mesh& mesh = *body->GetComponent<MeshRenderer>()->DrawnMesh();
    // The barrel's far end: the part of the body furthest from the grip.
    const Vec3 grip = facade.View()->mAll->Position();
    Vec3 far = body->TransformPoint(mesh.positions.front());
    for (const Vec3& p : mesh.positions)
        if (glm::distance(body->TransformPoint(p), grip) > glm::distance(far, grip)) far = body->TransformPoint(p);
    const Vec3 aim = glm::mix(grip, far, 0.8f);
    Down(TouchAt(aim));
    EXPECT_TRUE(state->HoldsGun());
    Up();
}

TEST_F(PlayProcessState_StickyTest, LettingGoWithoutANewStrandKeepsStageOne) {
    PreBuild();
    Enter();
    Seconds(0.5f);
    // A press on the gun whose glue misses the hair.
    std::vector<ParticleSystem*> systems;
    facade.View()->mParticle->GetComponentsInChildren(systems, true);
    ASSERT_EQ(systems.size(), 2u);
    systems[1]->Collision().enabled = false;
    Down(GunGrip());
    ASSERT_TRUE(state->HoldsGun());
    Seconds(0.3f);
    Up();
    Seconds(1.0f);
    EXPECT_EQ(covered, 0);
    EXPECT_EQ(state->StepIndex(), 1);
    // A drag on the skin in stage 1 peels nothing.
    Peel();
    Seconds(0.5f);
    EXPECT_EQ(state->StepIndex(), 1);
    EXPECT_EQ(state->Peels(), 0);
    systems[1]->Collision().enabled = true;
    GlueRound(10);
    EXPECT_EQ(state->StepIndex(), 2);
}

TEST_F(PlayProcessState_StickyTest, APullToExactlyTheMarkSpringsBackAndOnlyAPullPastItPeels) {
    PreBuild();
    Enter();
    Seconds(0.5f);
    GlueRound(30);
    ASSERT_EQ(state->StepIndex(), 2);
    EXPECT_EQ(tutorialsOpened, 2); // the start's hint and the peel's
    EXPECT_EQ(glueStates.back(), GlueAnimatorStates::Tip);
    // Half a screen centre's height × 0.7 × 0.8 = 358.4 px is the mark: 358 stays short of it.
    DragDown(Middle(), 358);
    Seconds(0.5f);
    EXPECT_NEAR(state->GlueBlend(), 0.8f, 0.01f);
    EXPECT_EQ(state->StepIndex(), 2);
    // The strip plays its peel, blended by the pull; the trigger set before it was taken back.
    const Animator& strip = *facade.Glue()->GetComponent<Animator>();
    EXPECT_EQ(strip.GetFloat("PlayBlend"), state->GlueBlend());
    EXPECT_TRUE(strip.IsInState("Play") || strip.GetNextStateName() == "Play");
    EXPECT_FALSE(strip.IsTriggerSet("Tip"));
    Up();
    Seconds(0.6f);
    EXPECT_EQ(state->GlueBlend(), 0.0f); // sprang back 0.1 per 0.05 s
    EXPECT_EQ(glueStates.back(), GlueAnimatorStates::Tip);
    EXPECT_EQ(state->Peels(), 0);
    const Vec3 before = facade.Glue()->Position();
    const int glued = Glued();
    DragDown(Middle(), 370);
    EXPECT_EQ(state->Peels(), 1);
    EXPECT_EQ(state->StepIndex(), 1);
    EXPECT_TRUE(std::any_of(sounds.begin(), sounds.end(), [](const std::string& s) { return s.rfind("粘毛_女叫声", 0) == 0; }));
    Up();
    Seconds(0.45f);
    EXPECT_LT(facade.Glue()->Position().y, before.y - 1.0f); // dropping away with the strands
    for (StickyFurCollider* s : Strands())
        if (s->m_added.Value()) {
            EXPECT_LT(s->GetNode().Position().y, before.y - 1.0f);
        }
    Seconds(0.6f);
    // A fresh strip: back in place, the glued strands gone with the old one, the gun back.
    EXPECT_EQ(glueStates.back(), GlueAnimatorStates::Idle);
    EXPECT_EQ(facade.Glue()->LocalPosition(), Vec3(0));
    EXPECT_EQ(StrandsLeft(), 120 - glued);
    EXPECT_EQ(Glued(), 0);
    EXPECT_TRUE(state->GunReady());
    EXPECT_EQ(tutorialsClosed >= 2, true);
    // The next round's peel hint is shown again.
    GlueRound(10);
    EXPECT_EQ(state->StepIndex(), 2);
    EXPECT_EQ(tutorialsOpened, 3);
}

TEST_F(PlayProcessState_StickyTest, AtNinetySevenPercentTheRestIsGluedAndTheNextPeelCompletesASecondLater) {
    PreBuild();
    Enter();
    Seconds(1.2f);
    Down(GunGrip());
    Glue(115); // 95.8 %
    Seconds(0.2f);
    EXPECT_EQ(Process(), 95);
    Glue(1); // 96.7 %: its whole part is 96, not above
    Seconds(0.2f);
    EXPECT_EQ(Process(), 96);
    EXPECT_EQ(Glued(), 116);
    Glue(1); // 97.5 %
    Seconds(0.1f);
    EXPECT_EQ(Process(), 100);
    EXPECT_EQ(Glued(), 120); // the rest at once
    Up();
    Seconds(0.6f);
    ASSERT_EQ(state->StepIndex(), 2);
    EXPECT_TRUE(completeAt.empty());
    DragDown(Middle(), 420);
    ASSERT_EQ(state->StepIndex(), 3);
    const double peeled = time.TimeSinceStart();
    Up();
    ASSERT_TRUE(RunUntil([&] { return !completeAt.empty(); }, 2));
    EXPECT_NEAR(completeAt.front() - peeled, 1.0, 0.05);
}
} // namespace
} // namespace atelier::stickytest

namespace atelier::stickytest {
namespace {
class StickyEntryTest : public ::testing::TestWithParam<const char*>, public StickyWorld {
protected:
    StickyEntryTest() : StickyWorld(GetParam()) {}
};

// A body part that does not exist stops the level with an error naming the level and the entry,
// whether the patch is made before she walks in (first step) or when the step is built.
TEST_P(StickyEntryTest, ABodyPartThatDoesNotExistStopsTheLevelNamingLevelAndEntry) {
    const std::string steps = GetParam();
    const std::string entry = steps.substr(steps.find("9+"));
    try {
        PreBuild();
        levelFacade.SetNowStep(steps.rfind("9+", 0) == 0 ? 1 : 2);
        levelCreate.Create();
        FAIL() << "no error";
    } catch (const FurError& e) {
        const std::string text = e.what();
        EXPECT_NE(text.find("level 1"), std::string::npos) << text;
        EXPECT_NE(text.find("\"" + entry + "\""), std::string::npos) << text;
        EXPECT_NE(text.find("body part 9"), std::string::npos) << text;
    }
    EXPECT_EQ(facade.Glue(), nullptr);
    EXPECT_EQ(facade.View(), nullptr);
    EXPECT_EQ(modelFacade.GetView(0)->GetNode().LocalScale(), Vec3(1));
}
INSTANTIATE_TEST_SUITE_P(FirstAndSecondStep, StickyEntryTest, ::testing::Values("9+9_1", "1,9+9_2"));
} // namespace
} // namespace atelier::stickytest
