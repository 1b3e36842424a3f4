/*
 * Follows a request to create a character from the event to the finished result. Create publishes
 * Event_Res_CreateModel, ModelCreate assembles the pieces under the stage's model anchor, and the
 * view is read back from its slot in ModelFacade. The tests look at which templates were picked,
 * how the nodes hang together, which materials were set, and what remains on stage after a refused
 * or failed request. Pieces come from builders registered in the cache, and a test swaps one by
 * registering its own under the same name before its first Create.
 */
#include "game/presentation/ModelCreate.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/ModelAnimator.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/FacePoint.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelRecipe.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <filesystem>

namespace atelier {
namespace {
// Gives the database a folder of its own that this code puts nothing in, so pieces have to come
// from the builders registered in the cache. Creating it again when it already exists is no error.
std::filesystem::path ModelAssetFolder() {
    auto dir = std::filesystem::path(::testing::TempDir()) / "atelier_model_create_no_assets";
    std::filesystem::create_directories(dir);
    return dir;
}

// The controller's parameters as ModelAnimator drives them; one still state is all a test needs.
std::shared_ptr<AnimatorController> TestController() {
    // Carries the name that AnimatedPieces looks for, so a piece that was given some other
    // controller is noticed.
    auto c = std::make_shared<AnimatorController>("Animator_Model");
    for (const char* t : {"Idle", "Pose", "Walk", "Happy", "Catwalk_Walk", "Catwalk_Idle", "Catwalk_Pose_1",
                          "Catwalk_Pose_2", "Catwalk_Win", "Catwalk_Lose"})
        c->AddParameter(t, AnimatorParameterType::Trigger);
    for (const char* f : {"IdleFloat", "PoseFloat", "HappyFloat", "Catwalk_Pose_Float"})
        c->AddParameter(f, AnimatorParameterType::Float);
    // Both keys hold the bone at the same place, so the clip lasts one second and moves nothing.
    auto still = std::make_shared<AnimationClip>("Still");
    still->AddPositionKey("Bip001", 0, {0, 1, 0}).AddPositionKey("Bip001", 1, {0, 1, 0});
    c->AddState("Idle", still);
    return c;
}

std::shared_ptr<Prefab> MakePrefab(const std::string& name, Prefab::Build build) {
    return std::make_shared<Prefab>(name, std::move(build));
}

class ModelCreateTest : public testing::Test {
protected:
    // The test controller is registered after the character assets, so it is the one in force for
    // "Animator_Model". Both Initialize calls come before any event is published.
    ModelCreateTest() {
        RegisterCharacterAssets(cache);
        cache.RegisterBuilt<AnimatorController>("Animator_Model", [] { return TestController(); });
        facade.Initialize();
        create.Initialize();
    }

    // The sign of the garment number picks the look: 101 gives Clothes_Initial_101 and -101 gives
    // Clothes_Finish_101. Fields not set here keep the defaults of ModelIndex.
    ModelIndex Index(int cloth, int target = 0, bool undone = false) const {
        ModelIndex i;
        i.m_ClothIndex = cloth;
        i.m_Target = target;
        i.m_Undone = undone;
        return i;
    }
    // Returns whatever the slot holds after the event. If nothing was assembled, that is the
    // earlier character or null, so a non-null result alone does not prove that a new one was
    // made. Exceptions thrown during assembly come out through Publish to the test.
    ModelView* Create(const ModelIndex& index) {
        bus.Publish(Event_Res_CreateModel{index});
        return facade.GetView(index.m_Target);
    }
    // Every piece that got the controller: an Animator with "Animator_Model", root motion on and a
    // ModelAnimator beside it.
    static std::vector<Node*> AnimatedPieces(Node& root) {
        std::vector<Animator*> animators;
        root.GetComponentsInChildren(animators, true);
        std::vector<Node*> pieces;
        for (Animator* a : animators) {
            // A piece without a controller is reported as "(none)" instead of crashing on a null
            // pointer.
            EXPECT_EQ(a->Controller() ? a->Controller()->Name() : "(none)", "Animator_Model") << a->GetNode().Name();
            EXPECT_TRUE(a->ApplyRootMotion()) << a->GetNode().Name();
            EXPECT_NE(a->GetNode().GetComponent<ModelAnimator>(), nullptr) << a->GetNode().Name();
            pieces.push_back(&a->GetNode());
        }
        return pieces;
    }

    Logger log;
    Time time;
    AssetDatabase database{ModelAssetFolder()};
    AssetCache cache{database};
    SilentAudioPlayer audio{cache, time, log};
    Random random{7};
    // Members are destroyed in reverse order, so the scene and the ModelAnimators in it go before
    // the bus, the audio and the random source they were given. Keep the scene below those three.
    EventBus bus;
    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    // The rig is built into the scene from the heights, so both have to be declared above it.
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    ModelFacade facade{bus};
    ModelCreate create{bus, cache, stage, facade, audio, random};
};
} // namespace

TEST_F(ModelCreateTest, TheGarmentNumberPicksTheRecipe) {
    // 7500 stands for the top band, which no shipped garment uses: it reuses a combined look.
    cache.RegisterBuilt<Prefab>("Clothes_Initial_7500", [] {
        // The look is borrowed from 7001 but the template carries its own name, so the name check
        // below still tells which template was asked for.
        return MakePrefab("Clothes_Initial_7500", [](Scene& s, Node* p) -> Node& {
            return CharacterBuilder::Combined(s, p, 7001, GarmentState::Initial);
        });
    });
    // The size of the number, whatever its sign, picks the recipe: -1002 falls in the second band
    // and gives recipe 2. A null garment marks a combined look, where one template is body and
    // garment together and hangs under m_NudePoint. The undone flag changes the template in the
    // recipe 4 rows, while 4001 still gets Clothes_Initial_4001.
    const struct {
        int cloth;
        bool undone;
        int recipe;
        const char* body;    // under m_NudePoint
        const char* garment; // under m_ClothPoint, or null
    } cases[] = {
        {101, false, 1, "Female_Model_Old_1", "Clothes_Initial_101"},
        {-101, false, 1, "Female_Model_Old_1", "Clothes_Finish_101"},
        {-1002, true, 2, "Female_Model_Old_1", "Clothes_Finish_1002"}, // undone is for combined garments only
        {-2001, false, 3, "Female_Model_Old_1", "Clothes_Finish_2001"},
        {2001, false, 3, "Female_Model_Old_1", "Clothes_Initial_2001"},
        {3001, false, 4, "Clothes_Initial_3001", nullptr},
        {-3004, false, 4, "Clothes_Finish_3004", nullptr},
        {-3004, true, 4, "Clothes_Undone_3004", nullptr}, // whatever the sign
        {3005, true, 4, "Clothes_Undone_3005", nullptr},
        {4001, true, 5, "Female_Model_New_1", "Clothes_Initial_4001"},
        {5002, false, 6, "Clothes_Initial_5002", nullptr},
        {-6001, false, 7, "Clothes_Finish_6001", nullptr},
        {7001, true, 4, "Clothes_Undone_7001", nullptr}, // 7001 to 8000 reuse recipe 4
        {7500, false, 4, "Clothes_Initial_7500", nullptr},
    };
    // All rows use slot 0 of the same stage, so the checks go through the view that was just
    // returned and not through the anchor's children.
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "cloth " << c.cloth << (c.undone ? " undone" : ""));
        EXPECT_EQ(ModelRecipe::ClassOf(c.cloth), c.recipe);
        ModelView* view = Create(Index(c.cloth, 0, c.undone));
        ASSERT_NE(view, nullptr);
        Node& root = view->GetNode();
        EXPECT_EQ(root.Name(), "Avatar_Root");
        EXPECT_EQ(root.Parent(), &stage.modelAnchor);
        EXPECT_LT(glm::length(root.LocalPosition() - Vec3(-2, 0, 0)), 1e-5f);
        // Compared with a small tolerance, because a half turn does not come out exactly in
        // floating point.
        EXPECT_LT(glm::length(root.Forward() - Vec3(0, 0, -1)), 1e-5f) << "turned 180° about y";
        EXPECT_EQ(root.LocalScale(), Vec3(1));

        ASSERT_EQ(view->m_NudePoint->ChildCount(), 1u);
        Node& body = *view->m_NudePoint->Child(0);
        EXPECT_EQ(body.Name(), c.body);
        EXPECT_EQ(body.LocalPosition(), Vec3(0));
        EXPECT_EQ(view->M_Model, body.GetComponent<ModelPoint>());
        ASSERT_NE(view->M_Face, nullptr);
        EXPECT_EQ(view->M_Face->GetNode().Name(), "Female_Head_1");
        // The head hangs on the body's own face point, so it follows the body as it moves.
        EXPECT_EQ(view->M_Face->GetNode().Parent(), view->M_Model->m_FacePoint);

        // The lists below are compared whole, so they also show that the head gets no Animator of
        // its own.
        std::vector<Node*> animated = AnimatedPieces(root);
        if (c.garment) {
            ASSERT_EQ(view->m_ClothPoint->ChildCount(), 1u);
            Node& garment = *view->m_ClothPoint->Child(0);
            EXPECT_EQ(garment.Name(), c.garment);
            EXPECT_EQ(animated, (std::vector<Node*>{&body, &garment})) << "body and garment each run the controller";
        } else {
            EXPECT_EQ(view->m_ClothPoint->ChildCount(), 0u) << "a combined garment hangs at the body's anchor";
            EXPECT_EQ(animated, std::vector<Node*>{&body});
        }
    }
}

TEST_F(ModelCreateTest, AboveTheTopBandNothingIsAssembledAndNoSlotChanges) {
    // Fills slot 0 first, so the test can tell a slot that keeps its character from slot 4, which
    // was empty and has to stay empty.
    ModelView* before = Create(Index(101, 0));
    ASSERT_NE(before, nullptr);
    const std::size_t characters = stage.modelAnchor.ChildCount();
    // 8001 is the first number past the top band. The negative one shows that the limit applies to
    // the size of the number, not to its sign.
    for (int cloth : {8001, -8001, 123456}) {
        Create(Index(cloth, 0));
        Create(Index(cloth, 4));
    }
    EXPECT_EQ(stage.modelAnchor.ChildCount(), characters);
    EXPECT_EQ(facade.GetView(0), before);
    EXPECT_EQ(facade.GetView(4), nullptr);
}

TEST_F(ModelCreateTest, AppearanceSetsSkinsHairAndEyesOnTheirOwnCopies) {
    // A head with a second material (lashes) and a body that arrives with hair on: the face skin
    // replaces only the first material; the old hair goes.
    auto lashes = std::make_shared<Material>("Mat_Lashes");
    // The builder keeps its own reference to the lashes material, so the check further down can
    // compare pointers and show that this very material is still second on the head.
    cache.RegisterBuilt<Prefab>("Female_Head_1", [lashes] {
        return MakePrefab("Female_Head_1", [lashes](Scene& s, Node* p) -> Node& {
            Node& head = CharacterBuilder::Head(s, p);
            head.GetComponent<FacePoint>()->m_HeadRender->Materials().push_back(lashes);
            return head;
        });
    });
    cache.RegisterBuilt<Prefab>("Female_Model_Old_1", [] {
        return MakePrefab("Female_Model_Old_1", [](Scene& s, Node* p) -> Node& {
            Node& body = CharacterBuilder::Body(s, p, BodyBuild::Old);
            // Hair 6 differs from the requested hair 4, so the old and the new can be told apart
            // by name.
            CharacterBuilder::Hair(s, body.GetComponent<ModelPoint>()->m_HeadDecorationsPoint, 6);
            return body;
        });
    });
    // Garment -101 uses Female_Model_Old_1 and Female_Head_1, the two templates replaced above.
    // Body, face and hair get different numbers, so an index used for the wrong part would show in
    // a name.
    ModelIndex index = Index(-101, 2);
    index.m_BodySkinIndex = 2;
    index.m_FaceSkinIndex = 3;
    index.m_HairIndex = 4;
    index.m_EyesIndex = 3;
    ModelView* view = Create(index);
    ASSERT_NE(view, nullptr);

    EXPECT_EQ(view->M_Model->m_BodyRender->GetMaterial()->Name(), "Mat_BaseBodySkin_2");
    const auto& face = view->M_Face->m_HeadRender->Materials();
    ASSERT_EQ(face.size(), 2u);
    EXPECT_EQ(face[0]->Name(), "Mat_FaceSkin_3");
    EXPECT_EQ(face[1], lashes);

    Node& deco = *view->M_Model->m_HeadDecorationsPoint;
    ASSERT_EQ(deco.ChildCount(), 2u) << "the old hair goes at the end of the frame";
    // The old hair was there first, so it is child 0. It is just marked for now and goes away in
    // FlushDestroyed.
    EXPECT_TRUE(deco.Child(0)->IsDestroyPending());
    scene.FlushDestroyed();
    ASSERT_EQ(deco.ChildCount(), 1u);
    EXPECT_EQ(deco.Child(0)->Name(), "Hair_4");
    EXPECT_EQ(deco.Child(0)->LocalPosition(), Vec3(0));

    const auto& eyes = view->M_Face->m_EyesRenderers;
    ASSERT_EQ(eyes.size(), 2u);
    EXPECT_EQ(eyes[0]->GetMaterial()->Name(), "Mat_Eyes_3");
    // Compares the pointers: both eyes hold the same material object, so a change to it shows on
    // both.
    EXPECT_EQ(eyes[0]->Materials()[0], eyes[1]->Materials()[0]) << "the eye material is loaded once";
    // The cache's materials stay untouched by what is done to one character.
    EXPECT_NE(eyes[0]->GetMaterial(), cache.Acquire<Material>("Mat_Eyes_3").get());
    // Acquire returns the cache's own material, so a different pointer means the character has a
    // copy, and changing it leaves other characters alone.
    EXPECT_NE(face[0].get(), cache.Acquire<Material>("Mat_FaceSkin_3").get());
}

// The slot moves on to the new view and index, but ModelCreate does not remove the character that
// was there. Both stay under the anchor.
TEST_F(ModelCreateTest, AssemblingIntoAnOccupiedSlotKeepsTheOldCharacterOnStage) {
    ModelView* first = Create(Index(3001, 0));
    ModelView* second = Create(Index(-3001, 0));
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, first);
    EXPECT_EQ(facade.GetView(0), second);
    EXPECT_EQ(facade.GetModelIndex(0)->m_ClothIndex, -3001);
    // Flushes first, so a character that had been marked for removal would be gone before the
    // count.
    scene.FlushDestroyed();
    EXPECT_EQ(stage.modelAnchor.ChildCount(), 2u);
    EXPECT_EQ(first->GetNode().Parent(), &stage.modelAnchor);
    EXPECT_FALSE(first->GetNode().IsDestroyPending());
}

TEST_F(ModelCreateTest, AMissingTemplateFailsNamingItAndLeavesNothingBehind) {
    ModelView* before = Create(Index(101, 0));
    // 999 has a valid recipe but no template. 0 is not positive, so it asks for the finished look
    // and fails on Clothes_Finish_0.
    const struct {
        int cloth;
        const char* missing;
    } cases[] = {
        {999, "Clothes_Initial_999"},
        {-4001, "Clothes_Initial_-4001"}, // the new-body recipe writes the signed number
        {0, "Clothes_Finish_0"},
    };
    for (const auto& c : cases) {
        try {
            Create(Index(c.cloth, 0));
            // Records the failure without leaving the test, so the remaining numbers are still
            // tried.
            ADD_FAILURE() << c.missing << " was assembled";
        } catch (const AssetError& e) {
            EXPECT_NE(std::string(e.what()).find(c.missing), std::string::npos) << e.what();
        }
    }
    // The garment exists here and the eye material does not, so the same cleanup is checked for a
    // failure in the appearance.
    ModelIndex noEyes = Index(101, 0);
    noEyes.m_EyesIndex = 9;
    EXPECT_THROW(Create(noEyes), AssetError);
    scene.FlushDestroyed();
    // The one child left is the character made at the start; four failed requests have added
    // nothing.
    EXPECT_EQ(stage.modelAnchor.ChildCount(), 1u) << "half-built characters are removed";
    EXPECT_EQ(facade.GetView(0), before);
}

TEST_F(ModelCreateTest, ATargetOutsideTheSlotsFailsNamingItBeforeBuilding) {
    // Garment 101 assembles well in other tests, so the target alone causes the refusal. The
    // message has to name it, as in "slot -1" or "slot 6".
    for (int target : {-1, 6}) {
        try {
            Create(Index(101, target));
            ADD_FAILURE() << "target " << target;
        } catch (const std::out_of_range& e) {
            EXPECT_NE(std::string(e.what()).find("slot " + std::to_string(target)), std::string::npos) << e.what();
        }
    }
    // Counted without a flush on purpose: a node marked for removal still counts as a child until
    // then, so 0 means that nothing was built at all.
    EXPECT_EQ(stage.modelAnchor.ChildCount(), 0u);
}
} // namespace atelier
