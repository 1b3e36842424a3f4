/*
 * Tests the stage rig: the nodes it builds, the set-up that is live at the start and what the
 * views take in. The fixture builds the rig into a scene, and the tests compare it with the
 * placements that PlacementOf works out from the stage heights. Nothing is rendered for the view
 * tests: a placement is put on a probe camera, a stage point is projected onto a 720 by 1280
 * screen, and the resulting pixel and depth are checked. The built main camera lends its clip
 * planes to that check.
 */
#include "game/presentation/StageRig.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Scene.hpp"
#include "game/panels/UIPlayingPanel.hpp"
#include "game/presentation/Module_Light.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace atelier {
namespace {
constexpr Vec2 kScreen{720, 1280};

class StageRigTest : public ::testing::Test {
protected:
    // Where the set-up's view on a portrait screen shows the point (z: its distance in front).
    Vec3 OnScreen(CameraType type, const Vec3& point) {
        // The view is taken from the computed placement, not from the node in the rig, so the
        // projection tests rely on the build test having shown that the two agree.
        const CameraPlacement p = StageRig::PlacementOf(type, heights);
        // The probe lives in the scratch scene so that it cannot turn up among the nodes of the
        // scene under test. It is destroyed before returning, which keeps repeated calls from
        // piling up cameras.
        Node& probe = scratch.CreateNode("probe");
        probe.SetPosition(p.position);
        probe.SetRotation(p.Rotation());
        Camera& lens = probe.AddComponent<Camera>();
        lens.SetFieldOfView(p.fieldOfView);
        const Vec3 s = lens.WorldToScreenPoint(point, kScreen);
        scratch.DestroyImmediate(probe);
        return s;
    }
    // Whether the set-up's view shows the point, with the stage camera's clip planes.
    bool Sees(CameraType type, const Vec3& point) {
        const Vec3 s = OnScreen(type, point);
        // The probe lens is given a field of view but no clip planes, so the depth limits come
        // from the rig's main camera. The edges count as visible: x = 720 passes, x = 721 does
        // not, even if the point lies in front of the camera.
        return s.z >= rig.mainCamera.NearClip() && s.z <= rig.mainCamera.FarClip() && s.x >= 0 && s.x <= kScreen.x &&
               s.y >= 0 && s.y <= kScreen.y;
    }

    // The order of these members matters. The rig is built from the scene and the heights while
    // the fixture is being constructed, so both must be declared above it.
    Scene scene{"MainScene", 1};
    Scene scratch{"Scratch", 2};
    GameMainSettings heights;
    StageRigObjects& rig = StageRig::Build(scene, heights).Objects();
};
} // namespace

TEST_F(StageRigTest, BuildsTheCameraLightAndElevenSetUpsInCameraTypeOrder) {
    Node* main = scene.Find(StageRig::MainCameraName);
    ASSERT_NE(main, nullptr);
    EXPECT_EQ(main->Tag(), StageRig::MainCameraTag);
    EXPECT_EQ(&rig.mainCamera, main->GetComponent<Camera>());
    EXPECT_EQ(&rig.brain, main->GetComponent<CameraBrain>());

    Node* cameraRig = scene.Find(StageRig::RigName);
    ASSERT_EQ(cameraRig, &rig.rig);
    // A fatal check, because the loop below dereferences children 0 to 10 without testing the
    // pointers.
    ASSERT_EQ(cameraRig->ChildCount(), 11u);
    for (int i = 0; i < 11; ++i) {
        const auto type = static_cast<CameraType>(i);
        // The child index doubles as the enum value. Inserting a set-up in the middle of
        // CameraType without building it at the same place in the rig makes the names below
        // disagree.
        Node& node = *cameraRig->Child(static_cast<std::size_t>(i));
        EXPECT_EQ(node.Name(), ToString(type));
        ASSERT_NE(node.GetComponent<VirtualCamera>(), nullptr) << ToString(type);
        const CameraPlacement p = StageRig::PlacementOf(type, heights);
        EXPECT_NEAR(glm::distance(node.Position(), p.position), 0.0f, 1e-4f) << ToString(type);
        EXPECT_FLOAT_EQ(node.GetComponent<VirtualCamera>()->FieldOfView(), p.fieldOfView) << ToString(type);
        // A single set-up starts switched on, the default shop view. The other ten nodes exist but
        // are inactive.
        EXPECT_EQ(node.ActiveSelf(), type == CameraType::Idle_MainDefault) << ToString(type);
    }

    Node* light = scene.Find(StageRig::LightName);
    ASSERT_NE(light, nullptr);
    EXPECT_EQ(&rig.light, light->GetComponent<DirectionalLight>());
    const Vec3 normal = Module_Light::DefaultLightConfigs()[0].Rot;
    // A quaternion and its negative describe the same rotation, so their dot product may come out
    // as 1 or -1. Taking the absolute value accepts both.
    EXPECT_NEAR(std::abs(glm::dot(light->Rotation(), EulerDegrees(normal.x, normal.y, normal.z))), 1.0f,
                1e-5f);

    Node* capture = scene.Find(StageRig::CaptureCameraName);
    ASSERT_NE(capture, nullptr);
    EXPECT_EQ(&rig.captureCamera, capture->GetComponent<Camera>());
    EXPECT_FALSE(capture->ActiveSelf()) << "the photo camera only draws while capturing";

    // The fixture has already built a rig into this scene, so this is the second build, and it
    // must be refused instead of doubling the nodes.
    EXPECT_THROW(StageRig::Build(scene, heights), std::logic_error);
}

TEST_F(StageRigTest, TheRealCameraStartsOnTheShopView) {
    // One whole frame is run, Update before LateUpdate, since the brain needs a frame to choose
    // its live camera and move the real one there.
    scene.Update(1.0f / 60);
    scene.LateUpdate(1.0f / 60);
    EXPECT_EQ(rig.brain.LiveCamera(), rig.rig.Child(0)->GetComponent<VirtualCamera>());
    EXPECT_NEAR(glm::distance(rig.mainCamera.GetNode().Position(), rig.rig.Child(0)->Position()), 0.0f,
                1e-4f);
}

TEST_F(StageRigTest, BuiltWhileTheSceneIsHeldBackTheShopViewIsLiveOnActivation) {
    // The main scene's objects are made while its load is held back, as the game loads it.
    Scene held{"MainScene", 1, false};
    // This rig goes into a scene of its own, so the one made by the fixture does not count as a
    // second build.
    StageRigObjects& objects = StageRig::Build(held, heights).Objects();
    held.Activate();
    held.Update(1.0f / 60);
    held.LateUpdate(1.0f / 60);
    EXPECT_EQ(objects.brain.LiveCamera(), objects.rig.Child(0)->GetComponent<VirtualCamera>());
}

TEST_F(StageRigTest, EachSetUpShowsItsSubject) {
    // The subjects are written relative to the three stage heights, so the table holds if the
    // defaults move. A head at idle + 1.65 is 1.65 above the shop floor wherever that floor is.
    const float idle = heights.IdleBasePos_Y, game = heights.GameBasePos_Y, walk = heights.CatwalkBasePos_Y;
    // Head (1.65) and feet of the customer at her spot, table-height work in front of her, the
    // nail hand where the nail photo is taken.
    const struct {
        CameraType type;
        std::vector<Vec3> subject;
    } cases[] = {
        {CameraType::Idle_MainDefault, {{0, idle + 1.65f, 0}, {0, idle + 0.02f, 0}, {-0.9f, idle + 1.0f, 0}}},
        {CameraType::Idle_MainChange, {{0, idle + 1.65f, 0}, {0, idle + 0.3f, 0}}},
        {CameraType::Game_FocusWomanDefault, {{0, game + 1.65f, 0}, {0, game + 0.05f, 0}}},
        {CameraType::Game_FocusWomanHold, {{0, game + 1.55f, 0}, {0, game + 0.5f, 0}}},
        {CameraType::Game_MakeNecklaceDefault,
         {{0, game + 1.2f, 0}, {-0.3f, game + 0.8f, 0}, {0.3f, game + 0.8f, 0}}},
        {CameraType::Game_PuzzleDefault, {{-0.2f, game + 0.8f, 0.05f}, {0.2f, game + 0.8f, 0.05f}}},
        {CameraType::Game_PuzzleSuccess, {{-0.2f, game + 0.85f, 0.05f}, {0.2f, game + 0.85f, 0.05f}}},
        {CameraType::Game_DyeNailsDefault, {{-1.21f, game + 1.04f, 0.12f}, {-1.3f, game + 1.0f, 0.1f}}},
        {CameraType::Game_FurDefault, {{0, game + 1.6f, 0}, {0, game + 0.6f, 0}}},
        {CameraType::Game_CatwalkDefault,
         {{0, walk + 1.65f, 0}, {0, walk + 0.02f, 0}, {0.65f, walk + 1.0f, 0}}},
        {CameraType::UI_Furniture,
         {{0, idle + 1.2f, 1.6f}, {-1.5f, idle + 1.0f, 2.0f}, {1.5f, idle + 1.0f, 2.0f}}},
    };
    for (const auto& c : cases)
        for (const Vec3& point : c.subject)
            EXPECT_TRUE(Sees(c.type, point))
                << ToString(c.type) << " at (" << point.x << ", " << point.y << ", " << point.z << ")";
}

TEST_F(StageRigTest, StepViewKeepsHerHeadUnderThePlayingPanelsTopBar) {
    // The top of her hair (about 1.72) and her feet; the bar covers the screen's top rows.
    const float game = heights.GameBasePos_Y;
    const Vec3 hairTop = OnScreen(CameraType::Game_FocusWomanDefault, {0, game + 1.72f, 0});
    // Screen y grows downwards from the top, so a larger y than the bar's bottom edge means the
    // hair is drawn below the bar.
    EXPECT_GT(hairTop.y, UIPlayingPanel::TopBarBottom);
    EXPECT_TRUE(Sees(CameraType::Game_FocusWomanDefault, {0, game + 0.02f, 0})) << "her feet";
}

TEST_F(StageRigTest, NoSetUpSeesAnotherHeightBand) {
    const float bands[] = {heights.IdleBasePos_Y, heights.GameBasePos_Y, heights.CatwalkBasePos_Y};
    for (int i = 0; i < StageRig::CameraCount; ++i) {
        const auto type = static_cast<CameraType>(i);
        // The height of the camera tells which band a set-up belongs to; the enum value is not
        // consulted.
        const float own = StageRig::PlacementOf(type, heights).position.y;
        for (float band : bands) {
            // Skips the set-up's own band. The shifts expected in the heights test put the default
            // bands at 100, 0 and -100, so a camera at 1.5 skips the game band and is tested
            // against the other two. A camera placed 10 or more from its own floor would be tested
            // against its own subject too.
            if (std::abs(own - band) < 10) continue;
            for (float x : {-2.0f, 0.0f, 2.0f})
                EXPECT_FALSE(Sees(type, {x, band + 1.0f, 0.0f}))
                    << ToString(type) << " sees the band at " << band;
        }
    }
}

TEST_F(StageRigTest, FurnitureViewHasNoYawOrRollForTheCameraWalk) {
    const Quat r = StageRig::PlacementOf(CameraType::UI_Furniture, heights).Rotation();
    // The engine looks along +Z, so turning the forward and right axes shows the angles apart:
    // forward.x is zero without yaw, and right.y is zero without roll. Pitch alone may remain.
    const Vec3 forward = r * Vec3(0, 0, 1);
    const Vec3 right = r * Vec3(1, 0, 0);
    EXPECT_NEAR(forward.x, 0.0f, 1e-6f);
    EXPECT_NEAR(right.y, 0.0f, 1e-6f);
    EXPECT_LT(forward.y, 0.0f) << "looks slightly down into the shop";
}

TEST_F(StageRigTest, PlacementsFollowTheStageHeights) {
    GameMainSettings moved;
    moved.IdleBasePos_Y = 40;
    moved.GameBasePos_Y = 5;
    moved.CatwalkBasePos_Y = -30;
    const struct {
        CameraType type;
        // How far the view should move in y: the new height minus the default one. For the catwalk
        // that is -30 - (-100) = 70, for the shop 40 - 100 = -60.
        float shift;
    } cases[] = {{CameraType::Idle_MainDefault, 40 - 100},
                 {CameraType::UI_Furniture, 40 - 100},
                 {CameraType::Game_FocusWomanDefault, 5},
                 {CameraType::Game_DyeNailsDefault, 5},
                 {CameraType::Game_CatwalkDefault, -30 + 100}};
    for (const auto& c : cases) {
        const CameraPlacement a = StageRig::PlacementOf(c.type, heights);
        const CameraPlacement b = StageRig::PlacementOf(c.type, moved);
        EXPECT_NEAR(b.position.y - a.position.y, c.shift, 1e-4f) << ToString(c.type);
        // Position and target must shift by the same amount. If one stayed behind, the camera
        // would tilt and the subject would leave the picture.
        EXPECT_NEAR(b.lookAt.y - a.lookAt.y, c.shift, 1e-4f) << ToString(c.type);
        EXPECT_EQ(b.position.x, a.position.x) << ToString(c.type);
    }
    // Null names no set-up, so there is no placement to return and the call must throw rather than
    // hand back a default.
    EXPECT_THROW(StageRig::PlacementOf(CameraType::Null, heights), std::invalid_argument);
}
} // namespace atelier
