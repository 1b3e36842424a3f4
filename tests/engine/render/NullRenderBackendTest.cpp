/*
 * Checks a backend that is built here from a logger alone: a capture is an image filled from the
 * camera's clear settings, and a drawn frame leaves counts but no pixels. Each test makes its own
 * backend, and the capture tests also need a scene to hold the camera.
 */
#include "engine/render/NullRenderBackend.hpp"

#include "RenderTestKit.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
TEST(NullRenderBackend, CaptureIsTheRequestedSizeFilledWithWhatTheCameraClearsTo) {
    Logger log;
    NullRenderBackend backend(log);
    Scene scene("Main", 1);
    auto& cam = scene.CreateNode("Capture").AddComponent<Camera>();
    cam.SetClearFlags(CameraClearFlags::SolidColor);
    cam.SetBackgroundColor({0.2f, 0.4f, 1.0f, 1});

    auto shot = backend.CaptureCamera(cam, 425, 573);
    ASSERT_TRUE(shot);
    EXPECT_EQ(shot->Width(), 425);
    EXPECT_EQ(shot->Height(), 573);
    EXPECT_EQ(shot->Format(), TextureFormat::RGB8);
    // Colour channels are scaled to bytes: 0.2 * 255 = 51, 0.4 * 255 = 102 and 1.0 * 255 = 255.
    // The far corner is checked as well, so a partly filled image fails.
    EXPECT_TRUE(testkit::Near(testkit::PixelOf(*shot, 0, 0), {51, 102, 255}, 1));
    EXPECT_TRUE(testkit::Near(testkit::PixelOf(*shot, 424, 572), {51, 102, 255}, 1));

    cam.SetClearFlags(CameraClearFlags::DepthOnly);
    // The last two arguments are the size read back, and they set the image's size, not the 100 x
    // 80 render size. The background colour is still set, yet clearing depth alone must give
    // black.
    auto part = backend.CaptureCamera(cam, 100, 80, 40, 30);
    EXPECT_EQ(part->Width(), 40);
    EXPECT_EQ(part->Height(), 30);
    EXPECT_TRUE(testkit::Near(testkit::PixelOf(*part, 5, 5), {0, 0, 0}, 0));
}

TEST(NullRenderBackend, RefusesReadSizesOutsideTheRenderSize) {
    Logger log;
    NullRenderBackend backend(log);
    Scene scene("Main", 1);
    auto& cam = scene.CreateNode("Capture").AddComponent<Camera>();
    EXPECT_THROW(backend.CaptureCamera(cam, 0, 10), std::invalid_argument);
    EXPECT_THROW(backend.CaptureCamera(cam, 10, 10, 11, 10), std::invalid_argument);
}

TEST(NullRenderBackend, CountsUiQuadsAndHasNoFrameToSave) {
    Logger log;
    NullRenderBackend backend(log);
    UiDrawList list;
    for (int i = 0; i < 3; ++i)
        list.Add(UiQuad{});
    backend.DrawUi(list);
    backend.Render();
    EXPECT_EQ(backend.LastFrameStats().uiQuads, 3);
    EXPECT_EQ(backend.LastFrameStats().drawCalls, 0);
    EXPECT_FALSE(backend.ReadFrame());
    EXPECT_FALSE(backend.SaveScreenshot("/tmp/atelier-null-screenshot.png"));
    EXPECT_EQ(backend.FrameSize(), Vec2(720, 1280));
}
} // namespace
} // namespace atelier
