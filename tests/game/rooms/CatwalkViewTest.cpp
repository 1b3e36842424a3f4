/*
 * Drives the catwalk room, built from its template into a scene, without running the scene itself:
 * ResetShow sets up podiums and camera, Play and Idle switch the camera's animator, and the
 * animation advances through the tests' own Tick calls. The fixture looks the view up through the
 * scene on each use, so the lookup is exercised along with the behaviour. The last two tests
 * bypass the template and check that bad set-ups are reported by name.
 */
#include "game/rooms/CatwalkView.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Scene.hpp"
#include "game/rooms/CatwalkCameraAnimator.hpp"
#include "game/rooms/RoomTemplates.hpp"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

using namespace atelier;

namespace {
// One frame in seconds, so a loop of 60 * n ticks plays n seconds of animation.
constexpr float kFrame = 1.0f / 60.0f;

class CatwalkViewTest : public ::testing::Test {
protected:
    // The catwalk step looks for the view below the scene object "CatwalkRoom", inactive children
    // included.
    CatwalkViewTest() { RoomTemplates::Catwalk(scene, &catwalkRoom); }
    // Throws when the view is missing, so that a test ends with a readable error instead of using
    // a null pointer.
    CatwalkView& Find() {
        auto* view = scene.Find("CatwalkRoom")->GetComponentInChildren<CatwalkView>(true);
        if (!view) throw std::logic_error("no CatwalkView below CatwalkRoom");
        return *view;
    }
    // Two hops: the view's own camera component, which takes Play and Idle, and below it the
    // engine animator, which takes the ticks.
    Animator& CameraAnimator() { return Find().CameraAnimator().CameraAnimator(); }

    Scene scene{"MainScene", 1};
    Node& catwalkRoom = scene.CreateNode("CatwalkRoom");
};

TEST_F(CatwalkViewTest, IsFoundBelowCatwalkRoomEvenWhenTheRoomIsSwitchedOff) {
    catwalkRoom.SetActive(false);
    EXPECT_NO_THROW(Find());
}

TEST_F(CatwalkViewTest, PutsItsCameraAnimatorOnTheCameraNodeWhenCreated) {
    CatwalkView& view = Find();
    auto* animator = view.CatwalkCamera().GetComponent<CatwalkCameraAnimator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(&view.CameraAnimator(), animator);
}

TEST_F(CatwalkViewTest, ResetShowLowersThePodiumsAndMakesTheRunwayCameraTheLiveOne) {
    CatwalkView& view = Find();
    // Raised first, so that the zero height checked below can only come from ResetShow.
    for (Node* podium : view.Podiums()) podium->SetLocalPosition(podium->LocalPosition() + Vec3(0, 0.4f, 0));
    // Another set-up became live before the show.
    Node& other = scene.CreateNode("OtherCamera");
    auto& otherCamera = other.AddComponent<VirtualCamera>();
    view.ResetShow();
    for (Node* podium : view.Podiums()) EXPECT_FLOAT_EQ(podium->LocalPosition().y, 0.0f) << podium->Name();
    EXPECT_TRUE(view.CatwalkCamera().ActiveInHierarchy());
    auto* runwayCamera = view.CatwalkCamera().GetComponentInChildren<VirtualCamera>();
    ASSERT_NE(runwayCamera, nullptr);
    EXPECT_GT(runwayCamera->ActivationStamp(), otherCamera.ActivationStamp());
    // The next show, after the stage camera took over again, takes the view back once more.
    other.SetActive(false);
    // Off and on again gives the other camera the later stamp while the runway camera is still
    // active, so ResetShow has to renew the stamp of a camera that is already on.
    other.SetActive(true);
    view.ResetShow();
    EXPECT_GT(runwayCamera->ActivationStamp(), otherCamera.ActivationStamp());
}

TEST_F(CatwalkViewTest, PlayFollowsTheWalkAndIdleReturnsToTheOpeningView) {
    CatwalkView& view = Find();
    view.ResetShow();
    Animator& animator = CameraAnimator();
    Node& lens = animator.GetNode();
    // One tick before the opening position is read, so that it is the pose Idle plays.
    animator.Tick(kFrame);
    const Vec3 opening = lens.LocalPosition();
    EXPECT_TRUE(animator.IsInState("Idle"));

    view.CameraAnimator().Play();
    for (int i = 0; i < 60 * 6; ++i) animator.Tick(kFrame);
    EXPECT_TRUE(animator.IsInState("Play"));
    // By the end of the walk the camera has drawn back as the models came towards it, so that on a
    // portrait screen all three podiums stay in view.
    EXPECT_LT(lens.LocalPosition().z, opening.z - 0.3f);

    view.CameraAnimator().Idle();
    // One second is the time allowed for the way back from the end of the walk.
    for (int i = 0; i < 60; ++i) animator.Tick(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
    EXPECT_LT(glm::length(lens.LocalPosition() - opening), 1e-3f);
}

TEST_F(CatwalkViewTest, AStalePlayTriggerDoesNotFireAfterIdle) {
    CatwalkView& view = Find();
    view.ResetShow();
    view.CameraAnimator().Play();
    view.CameraAnimator().Idle(); // before any frame consumed "Play"
    Animator& animator = CameraAnimator();
    for (int i = 0; i < 60; ++i) animator.Tick(kFrame);
    EXPECT_TRUE(animator.IsInState("Idle"));
    // Idle has to clear the trigger itself: left set, it could still start the walk on a later
    // tick.
    EXPECT_FALSE(animator.IsTriggerSet("Play"));
}

// Returns the message of a refused set-up. The fallback text contains none of the fragments
// searched for, so a constructor that accepts bad points fails the expectation.
std::string ErrorOf(const CatwalkView::Points& points) {
    try {
        CatwalkView view(points);
    } catch (const std::invalid_argument& e) {
        return e.what();
    }
    return "no error";
}

TEST(CatwalkViewGuardTest, RefusesATemplateWithoutThreePodiumsOrAPoint) {
    Scene scene{"S", 0};
    Node& a = scene.CreateNode("A");
    // One node stands in for each valid point, leaving the podium count as the only thing wrong.
    EXPECT_NE(ErrorOf({{&a, &a}, &a, &a, &a}).find("3 podiums, got 2"), std::string::npos);
    EXPECT_NE(ErrorOf({{&a, nullptr, &a}, &a, &a, &a}).find("m_Podiums[1]"), std::string::npos);
    EXPECT_NE(ErrorOf({{&a, &a, &a}, nullptr, &a, &a}).find("m_CatwalkCamera"), std::string::npos);
    EXPECT_NE(ErrorOf({{&a, &a, &a}, &a, &a, nullptr}).find("m_EndPoint"), std::string::npos);
}

TEST(CatwalkCameraAnimatorTest, NamesTheCameraWhenThereIsNoAnimatorBelowIt) {
    Scene scene{"S", 0};
    Node& camera = scene.CreateNode("BareCamera");
    auto& animator = camera.AddComponent<CatwalkCameraAnimator>();
    try {
        animator.Play();
        // Reached only when Play returns normally; without it a missing exception would pass
        // unnoticed.
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("BareCamera"), std::string::npos);
    }
}
} // namespace
