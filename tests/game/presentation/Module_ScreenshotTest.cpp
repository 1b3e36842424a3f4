/*
 * Checks where the photo camera is put for a level, that it is switched on just for the shot, and
 * what size of picture comes back. The last step of the level's list picks the pose; for some
 * steps the body location in the step's parameters decides further. CaptureCamera then places the
 * camera, draws through the render back end and leaves the camera node inactive. A recording back
 * end notes the camera's state during the draw, which can no longer be seen once the call has
 * returned.
 */
#include "game/presentation/Module_Screenshot.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/di/Container.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/NullRenderBackend.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/StepEntry.hpp"
#include "game/presentation/StageRig.hpp"
#include "../play/PlacementSteps.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <string>

namespace atelier {
namespace {
std::filesystem::path ScreenshotAssetFolder() {
    auto dir = std::filesystem::path(::testing::TempDir()) / "atelier_screenshot_no_assets";
    std::filesystem::create_directories(dir);
    return dir;
}

// The headless back end, plus what the photo camera looked like at the moment it was drawn.
class WatchingRenderBackend final : public RenderBackend {
public:
    // The watcher implements the interface and forwards to a headless back end it owns, so
    // pictures and size checks are those of the headless one.
    explicit WatchingRenderBackend(Logger& log) : m_null(log) {}
    void DrawUi(const UiDrawList& list) override { m_null.DrawUi(list); }
    void DrawUiQuads(std::span<const UiQuad> quads, std::shared_ptr<const Material> material,
                     Vec2 size) override {
        // The material arrives by value, so it can be moved on without another reference count
        // change.
        m_null.DrawUiQuads(quads, std::move(material), size);
    }
    void Render() override { m_null.Render(); }
    void SkipFrame() override { m_null.SkipFrame(); }
    using RenderBackend::CaptureCamera;
    std::shared_ptr<Texture> CaptureCamera(Camera& camera, int renderWidth, int renderHeight, int readWidth,
                                           int readHeight) override {
        // Counted and recorded before forwarding, so a capture that throws further down is still
        // counted. The camera's state has to be read here because it is switched off again after
        // the draw.
        ++captures;
        activeWhileDrawn = camera.GetNode().ActiveInHierarchy();
        positionWhileDrawn = camera.GetNode().Position();
        return m_null.CaptureCamera(camera, renderWidth, renderHeight, readWidth, readHeight);
    }
    void ReadRenderTarget(Texture& target) override { m_null.ReadRenderTarget(target); }
    std::shared_ptr<Texture> ReadFrame() override { return m_null.ReadFrame(); }
    bool SaveScreenshot(const std::filesystem::path& file) override { return m_null.SaveScreenshot(file); }
    Vec2 FrameSize() const override { return m_null.FrameSize(); }

    int captures = 0;
    bool activeWhileDrawn = false;
    Vec3 positionWhileDrawn{0};

private:
    NullRenderBackend m_null;
};

// Builds a config whose single level sits under key 1. The tests never call SetLevel, so they
// depend on level 1 being current once the save data is initialised.
GameConfig LevelWith(const char* steps) {
    GameConfig config;
    config.Characters = {{1, "1_1_1"}};
    SingleLevel level;
    level.CharacterIndex = 1;
    level.ClothIndex = 1;
    level.StepStr = steps;
    config.Levels[1] = level;
    return config;
}

class Module_ScreenshotTest : public ::testing::Test {
protected:
    Module_ScreenshotTest() {
        save.Initialize();
        configRead.Adopt(LevelWith("1"));
    }
    // rw and rh are the size that is drawn, w and h the size that is read back as the photo. The
    // defaults make the two equal.
    std::shared_ptr<Texture> Photo(int rw = 425, int rh = 573, int w = 425, int h = 573) {
        return screenshot.CaptureCamera("", camera(), nullptr, rw, rh, w, h);
    }
    Camera& camera() { return stage.captureCamera; }

    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger log;
    Module_DataSave save{prefs, readOnly, log};
    Module_DataInGame inGame{save};
    AssetDatabase database{ScreenshotAssetFolder()};
    AssetCache cache{database};
    GameConfigRead configRead{cache, log};
    LevelFacade levelFacade{save, inGame, configRead};

    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    // The module is given this watcher, so the tests can inspect what happened during a capture.
    WatchingRenderBackend renderer{log};
    StepRegistry steps = steptest::PlacementSteps();
    Module_Screenshot screenshot{renderer, levelFacade, steps};
};
} // namespace

// Step 8 has one pose whatever follows the plus sign. For 9 and 10 the first number after it is
// the location: "9+2_1" is location 2, photographed from z 0.78 with the camera turned 180
// degrees. Steps without a pose, or without a usable location, get the upper body.
TEST_F(Module_ScreenshotTest, PlacementByTheLastStepsPoseAndFurLocation) {
    using Pose = Module_Screenshot::CapturePose;
    const Pose upperBody{{0.03f, 101.13f, -0.98f}, {0, 0, 0}};
    EXPECT_EQ(Module_Screenshot::UpperBody, upperBody);
    const struct {
        const char* steps; // the level's step list: its last entry decides
        Pose pose;
    } rows[] = {
        {"8", {{-1.21f, 1.08f, -0.19f}, {0, 0, 0}}},
        {"8+3", {{-1.21f, 1.08f, -0.19f}, {0, 0, 0}}},
        {"9+1_1", {{0, 101.19f, -0.5f}, {0, 0, 0}}},
        {"9+2_1", {{0.03f, 101.07f, 0.78f}, {0, 180, 0}}},
        {"9+3_1", {{0.607f, 101.197f, -0.252f}, {0, -70.616f, 0}}},
        {"9+4_1", {{0.607f, 100.514f, -0.252f}, {0, -70.616f, 0}}},
        {"10+5_1", {{0, 101.3f, -0.8f}, {0, 0, 0}}},
        {"10+6_1", {{-0.6f, 100.75f, 0.049f}, {0, 90, 0}}},
        {"10+7_1", {{0, 101.022f, -0.527f}, {0, 0, 0}}},
        // A body part the patch cannot be on (the content checker refuses it) is photographed
        // like any other level, not from the world's origin.
        {"10+8_1", upperBody},
        {"9", upperBody},
        {"1+2", upperBody},
        {"7+1", upperBody},
        {"11+6", upperBody},
        {"14+1_2+1_2_3", upperBody},
    };
    for (const auto& r : rows) {
        // The level must be adopted as well as parsed, because the location is read through the
        // level facade and not from the descriptor.
        configRead.Adopt(LevelWith(r.steps));
        // back() refers into a temporary list, so the entry is copied out before that list goes
        // away.
        const StepEntry last = ParseStepList(r.steps).back();
        EXPECT_EQ(Module_Screenshot::CapturePlacement(steps.Find(last.CodeNumber()), levelFacade), r.pose) << r.steps;
    }
    // A step that is not registered gets the upper body too.
    EXPECT_EQ(Module_Screenshot::CapturePlacement(nullptr, levelFacade), upperBody);
}

TEST_F(Module_ScreenshotTest, PhotoHasTheRequestedSizeAndIsTakenWithTheCameraOnThenOff) {
    const auto photo = Photo();
    ASSERT_NE(photo, nullptr);
    EXPECT_EQ(photo->Width(), 425);
    EXPECT_EQ(photo->Height(), 573);
    EXPECT_EQ(photo->Format(), TextureFormat::RGB8);
    EXPECT_EQ(renderer.captures, 1);
    EXPECT_TRUE(renderer.activeWhileDrawn);
    EXPECT_FALSE(camera().GetNode().ActiveSelf());
    // Headless, the photo is what the camera clears to: it was this camera that was drawn.
    const Color bg = camera().BackgroundColor();
    // Adding 0.5 before the cast rounds to the nearest byte instead of cutting off: a channel of
    // 0.5 gives 127.5 + 0.5 = 128.
    EXPECT_EQ(photo->PixelAt(0, 0)[0], static_cast<std::uint8_t>(bg.r * 255 + 0.5f));

    // Drawn at 600 by 800 but read at 425 by 573: the photo takes the read size.
    const auto part = Photo(600, 800, 425, 573);
    EXPECT_EQ(part->Width(), 425);
    EXPECT_EQ(part->Height(), 573);
    // The first photo is still held here, so its address cannot have been reused and different
    // pointers do mean different textures.
    EXPECT_NE(part, photo) << "each photo is a new texture";
}

// The pairs with swapped steps show that position in the list counts: "2+1_2_3,8+1" uses the pose
// of step 8, while "8+1,2+1_2_3" falls back to the upper body.
TEST_F(Module_ScreenshotTest, CameraIsPlacedByTheLevelsLastStep) {
    const struct {
        const char* steps;
        Vec3 position;
        Vec3 rotation;
    } cases[] = {
        {"1", {0.03f, 101.13f, -0.98f}, {0, 0, 0}},
        {"2+1_2_3,8+1", {-1.21f, 1.08f, -0.19f}, {0, 0, 0}},
        {"8+1,2+1_2_3", {0.03f, 101.13f, -0.98f}, {0, 0, 0}},
        {"10+6_1", {-0.6f, 100.75f, 0.049f}, {0, 90, 0}},
        {"9+2_2", {0.03f, 101.07f, 0.78f}, {0, 180, 0}},
        {"9+3_1,2+1_2_3", {0.03f, 101.13f, -0.98f}, {0, 0, 0}},
        {"1,14+2_3+1_2_3", {0.03f, 101.13f, -0.98f}, {0, 0, 0}},
    };
    // Start somewhere else under a moved parent: the pose is a world pose.
    Node& holder = scene.CreateNode("PhotoHolder");
    // If the pose were written as a local one, this parent would shift it: the upper body height
    // of 101.13 would become 106.13.
    holder.SetPosition({5, 5, 5});
    holder.SetLocalEulerDegrees({0, 45, 0});
    camera().GetNode().SetParent(&holder, false);
    for (const auto& c : cases) {
        configRead.Adopt(LevelWith(c.steps));
        Photo();
        const Node& node = camera().GetNode();
        EXPECT_NEAR(glm::distance(node.Position(), c.position), 0.0f, 1e-4f) << c.steps;
        // The recorded position shows that the camera was moved before the draw. The node check
        // above it would also pass if the move came afterwards.
        EXPECT_NEAR(glm::distance(renderer.positionWhileDrawn, c.position), 0.0f, 1e-4f) << c.steps;
        EXPECT_NEAR(
            std::abs(glm::dot(node.Rotation(), EulerDegrees(c.rotation.x, c.rotation.y, c.rotation.z))), 1.0f,
            1e-5f)
            << c.steps;
    }
}

// The container builds its own module from the bound back end, level facade and step registry; the
// watcher's count shows that the photo went through that back end.
TEST_F(Module_ScreenshotTest, BindsAsASingleOfItsOwnTypeWithTheBackEndAndTheLevel) {
    Container container;
    container.BindInstance(static_cast<RenderBackend&>(renderer));
    container.BindInstance(levelFacade);
    container.BindInstance(steps);
    container.Bind<Module_Screenshot>().AsSingleOwnType();
    container.Compose();
    const auto photo =
        container.Resolve<Module_Screenshot>().CaptureCamera("", camera(), nullptr, 425, 573, 425, 573);
    EXPECT_EQ(photo->Width(), 425);
    EXPECT_EQ(renderer.captures, 1);
}

TEST_F(Module_ScreenshotTest, RefusedSizesLeaveTheCameraOff) {
    // The part to read is 500 wide but just 425 is drawn, so it cannot fit.
    EXPECT_THROW(Photo(425, 573, 500, 573), std::invalid_argument);
    EXPECT_FALSE(camera().GetNode().ActiveSelf());
    // Both widths are zero, so the read size does fit the drawn size and the empty picture itself
    // is the reason for refusal.
    EXPECT_THROW(Photo(0, 573, 0, 573), std::invalid_argument);
    // An exception must not skip switching the camera off, or it would stay active in the scene
    // after a failed photo.
    EXPECT_FALSE(camera().GetNode().ActiveSelf());
}
} // namespace atelier
