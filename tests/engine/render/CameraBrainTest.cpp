#include "engine/render/CameraBrain.hpp"

#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
constexpr float kFrame = 1.0f / 60.0f;

class CameraBrainFixture : public testing::Test {
protected:
    CameraBrainFixture() {
        Node& cam = scene.CreateNode("Main Camera");
        camera = &cam.AddComponent<Camera>();
        brain = &cam.AddComponent<CameraBrain>();
        rig = &scene.CreateNode("Rig");
        a = &AddVirtual("A", {0, 0, 0}, 0, 60);
        b = &AddVirtual("B", {10, 0, 0}, 90, 30);
        b->GetNode().SetActive(false);
        Frames(1); // A is live and taken over at once
    }
    VirtualCamera& AddVirtual(const std::string& name, Vec3 pos, float yaw, float fov) {
        Node& n = scene.CreateNode(name, rig);
        n.SetPosition(pos);
        n.SetLocalEulerDegrees({0, yaw, 0});
        auto& v = n.AddComponent<VirtualCamera>();
        v.SetFieldOfView(fov);
        return v;
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Update(kFrame);
            scene.LateUpdate(kFrame);
        }
    }
    // What the game's camera service does: off and on again makes it the newest.
    void Activate(VirtualCamera& v, float blend) {
        brain->SetDefaultBlendTime(blend);
        v.GetNode().SetActive(false);
        v.GetNode().SetActive(true);
    }
    float X() const { return camera->GetNode().Position().x; }
    float YawDegrees() const { return glm::degrees(glm::angle(camera->GetNode().Rotation())); }

    Scene scene{"Main", 1};
    Node* rig = nullptr;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    VirtualCamera* a = nullptr;
    VirtualCamera* b = nullptr;
};

TEST_F(CameraBrainFixture, FirstLiveCameraIsTakenOverWithoutBlend) {
    EXPECT_EQ(brain->LiveCamera(), a);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), 0, 1e-5);
    EXPECT_NEAR(camera->FieldOfView(), 60, 1e-4);
}

TEST_F(CameraBrainFixture, BlendsPositionRotationAndFieldOfViewEasedOverTheBlendTime) {
    Activate(*b, 1.0f);
    Frames(1); // the frame of the change shows the blend's start
    EXPECT_EQ(brain->LiveCamera(), b);
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(X(), 0, 1e-4);
    struct Sample {
        int frames; // after the change
        float weight;
    };
    // Ease in and out: w = t²(3 − 2t).
    const Sample samples[] = {{15, 0.15625f}, {30, 0.5f}, {45, 0.84375f}};
    int done = 0;
    for (const Sample& s : samples) {
        Frames(s.frames - done);
        done = s.frames;
        EXPECT_NEAR(X(), 10 * s.weight, 1e-3) << s.frames;
        EXPECT_NEAR(camera->FieldOfView(), 60 - 30 * s.weight, 1e-3) << s.frames;
        EXPECT_NEAR(YawDegrees(), 90 * s.weight, 0.05) << s.frames;
    }
    Frames(60 - done);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), 10, 1e-5);
    EXPECT_NEAR(camera->FieldOfView(), 30, 1e-4);
}

TEST_F(CameraBrainFixture, ReactivatingTheLiveCameraRestartsTheBlendFromTheCurrentView) {
    Activate(*b, 1.0f);
    Frames(31); // half way: x = 5
    ASSERT_NEAR(X(), 5, 1e-3);
    Activate(*b, 2.0f);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), b);
    EXPECT_NEAR(X(), 5, 1e-3); // starts again where the camera is
    Frames(60);                // 1 s of the new 2 s blend
    EXPECT_NEAR(X(), 7.5f, 1e-3);
    // Re-activating it once the blend is over keeps the view where it is.
    Frames(60);
    Activate(*b, 0.5f);
    Frames(10);
    EXPECT_NEAR(X(), 10, 1e-4);
}

TEST_F(CameraBrainFixture, ZeroBlendTimeCutsAndDisablingTheLiveOneReturnsToThePrevious) {
    Activate(*b, 0.0f);
    Frames(1);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), 10, 1e-5);
    brain->SetDefaultBlendTime(1.0f);
    b->GetNode().SetActive(false);
    Frames(1);
    EXPECT_EQ(brain->LiveCamera(), a);
    EXPECT_TRUE(brain->IsBlending());
    Frames(60);
    EXPECT_NEAR(X(), 0, 1e-4);
}

TEST_F(CameraBrainFixture, AxesReadZeroUntilAProviderAnswers) {
    EXPECT_EQ(brain->InputAxis("Mouse X"), 0.0f);
    brain->SetInputAxisProvider([](std::string_view axis) { return axis == "Mouse X" ? 0.25f : 0.0f; });
    EXPECT_EQ(brain->InputAxis("Mouse X"), 0.25f);
    EXPECT_EQ(brain->InputAxis("Mouse Y"), 0.0f);
}
// A cutting timeline whose camera track flies along z at x = -4 with a narrow lens.
class CameraBrainTimelineFixture : public CameraBrainFixture {
protected:
    CameraBrainTimelineFixture() {
        auto asset = std::make_shared<TimelineAsset>("Cut");
        auto& track = asset->AddCameraTrack("Camera", "Main");
        track.position.AddKey(0, {-4, 2, 0});
        track.position.AddKey(2, {-4, 2, 20});
        track.defaultFieldOfView = 40;
        player = &scene.CreateNode("Director").AddComponent<TimelinePlayer>();
        player->SetAsset(asset);
        player->BindCameraStream("Main", *brain);
        brain->SetDefaultBlendTime(1.0f);
    }
    // The frame loop's order: updates, animation (timelines), late updates (the brain).
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            scene.Update(kFrame);
            animation.Update(scene, kFrame);
            scene.LateUpdate(kFrame);
        }
    }
    float Z() const { return camera->GetNode().Position().z; }

    AnimationSystem animation;
    TimelinePlayer* player = nullptr;
};

TEST_F(CameraBrainTimelineFixture, ABoundTimelineDrivesTheCameraOverTheLiveOne) {
    player->Play();
    Frames(60); // 1 s in
    EXPECT_TRUE(brain->IsDrivenByTimeline());
    EXPECT_NEAR(X(), -4, 1e-4);
    EXPECT_NEAR(Z(), 10, 1e-3);
    EXPECT_NEAR(camera->FieldOfView(), 40, 1e-4);
    // A change of live camera in the middle of the cut does not take the camera away from it.
    Activate(*b, 1.0f);
    Frames(30);
    EXPECT_EQ(brain->LiveCamera(), b);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), -4, 1e-4);
    EXPECT_NEAR(Z(), 15, 1e-3);
}

TEST_F(CameraBrainTimelineFixture, UnbindingBlendsBackFromTheLastTimelineViewToTheLiveCamera) {
    player->Play();
    Frames(60);
    Activate(*b, 1.0f); // live by the time the cut ends: x = 10, z = 0, fov 30
    Frames(1);
    const float lastZ = Z();
    player->UnbindCameraStream("Main");
    Frames(1); // the first frame without a pose shows where the timeline left the camera
    EXPECT_FALSE(brain->IsDrivenByTimeline());
    EXPECT_TRUE(brain->IsBlending());
    EXPECT_NEAR(X(), -4, 1e-4);
    EXPECT_NEAR(Z(), lastZ, 1e-4);
    Frames(30); // half way, eased: w = 0.5
    EXPECT_NEAR(X(), 3, 1e-3);
    EXPECT_NEAR(Z(), lastZ * 0.5f, 1e-3);
    EXPECT_NEAR(camera->FieldOfView(), 35, 1e-3);
    Frames(30);
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), 10, 1e-5);
    EXPECT_NEAR(Z(), 0, 1e-5);
    EXPECT_NEAR(camera->FieldOfView(), 30, 1e-4);
}

TEST_F(CameraBrainTimelineFixture, AStoppedTimelineReleasesTheCameraAndZeroBlendCutsBack) {
    player->Play();
    Frames(10);
    brain->SetDefaultBlendTime(0);
    player->Stop();
    Frames(1);
    EXPECT_FALSE(brain->IsDrivenByTimeline());
    EXPECT_FALSE(brain->IsBlending());
    EXPECT_NEAR(X(), 0, 1e-5); // back on A
    EXPECT_NEAR(Z(), 0, 1e-5);
    EXPECT_NEAR(camera->FieldOfView(), 60, 1e-4);
}
} // namespace
} // namespace atelier
