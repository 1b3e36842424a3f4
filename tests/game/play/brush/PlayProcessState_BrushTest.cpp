/*
 * Plays the brushing step through simulated pointer input and checks the roller, the printed
 * share, the sounds and the vibrations. The fixture extends the cutting tests' scene, so the
 * customer, camera and input come from there. EnterBrush builds the overlay and the roller, starts
 * the step and chooses the first pattern; from then on each frame also updates the step. Tests
 * turn world positions into screen positions, press and move there, and read the result from the
 * step and its facade.
 */
#include "game/play/brush/PlayProcessState_Brush.hpp"

#include "engine/paint/ChangeCounter.hpp"
#include "engine/paint/DecalPainter.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "game/play/brush/BrushAssets.hpp"
#include "game/play/brush/BrushCreate.hpp"
#include "game/play/brush/BrushFacade.hpp"
#include "game/play/brush/BrushView.hpp"
#include "game/presentation/Module_Material.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "tests/game/play/cut/CutTestKit.hpp"

#include <algorithm>
#include <cmath>

namespace atelier::brushtest {
namespace {
// The cutting fixture's customer (garment 3001) mid-stage, the brushing step built beside her with
// the settings record's constructor defaults except where a test says otherwise.
class PlayProcessState_BrushTest : public cuttest::CutFixture {
protected:
    PlayProcessState_BrushTest() {
        RegisterBrushAssets(cache);
        stage.modelAnchor.SetPosition(Vec3(0));
        Customer().SetLocalPosition(Vec3(0));
        Customer().SetLocalEulerDegrees(Vec3(0, 180, 0));
        brushSettings.StartBrushPos = Vec3(-0.13f, 0.84f, -1.6f);
        brushSettings.CameraDistance = 0.9f;
        bus.Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 0});
        // The step does not exist until EnterBrush, yet frames already run in this constructor,
        // hence the check.
        afterUpdate = [this] {
            if (brush) brush->Update();
        };
        Frames(2);
    }
    // Leaves the step through Dispose before destroying it. The check covers a test whose build
    // fails before a step is made.
    ~PlayProcessState_BrushTest() override {
        if (brush) brush->Dispose();
        brush.reset();
    }
    // The needed patterns must be set before Build, which looks up a material for them. The step
    // is created only after that, and button 0 then picks the first entry of the list.
    void EnterBrush(std::vector<int> needs = {2}) {
        levelFacade.NeedIndexes() = std::move(needs);
        create.Build();
        brush = std::make_unique<PlayProcessState_Brush>(bus, scheduler, tweens, time, audio, brushSettings, layers, physics,
                                                         stage, levelFacade, input, modelFacade, facade, inGame, effect);
        brush->Start();
        bus.Publish(Event_ChooseButtonClick{0});
        Frames(10);
    }
    Vec2 ScreenOf(const Vec3& world) const {
        const Vec3 s = stage.mainCamera.WorldToScreenPoint(world, Vec2(720, 1280));
        // Projection counts height from the bottom and the pointer from the top, so y is flipped:
        // a projected height of 1000 becomes 280 on a screen 1280 high.
        return {s.x, 1280.0f - s.y};
    }
    Node& Customer() const { return *modelFacade.GetView(0)->M_SelfTransform; }
    // The glm library takes this angle from an arcsine, so it stays between -90 and 90 degrees. It
    // serves to compare two moments and is not her full heading.
    float Yaw() const { return glm::degrees(glm::eulerAngles(Customer().LocalRotation()).y); }
    void Press(Vec2 at) {
        // The position is set before the button goes down, so the press lands at the new place and
        // not at the last one.
        input.MousePosition = Vec3(at, 0);
        Down();
    }
    // The pointer jumps to the target at once and is then held there; the frames are time for the
    // step to react, not points along a path.
    void MoveTo(Vec2 at, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            input.MousePosition = Vec3(at, 0);
            Frame();
        }
    }
    std::size_t BrushSounds() const { return static_cast<std::size_t>(std::count(sounds.begin(), sounds.end(), std::string(PlayProcessState_Brush::BrushSound))); }

    PlayProcessState_BrushSettings brushSettings;
    BrushFacade facade;
    Module_Material material;
    BrushCreate create{bus, scheduler, tweens, cache, physics, time, levelCreate, levelFacade, modelFacade,
                       facade, material, stage, input, layers, brushSettings};
    std::unique_ptr<PlayProcessState_Brush> brush;
};
} // namespace

// Two patterns are needed, yet one overlay with one counter is made. Button indexes point into the
// list of needs, so button 0 means pattern 2 and button 1 means pattern 5.
TEST_F(PlayProcessState_BrushTest, TheOverlayCoversThePieceAndTheRollerCarriesTheChosenPrint) {
    EnterBrush({2, 5});
    ASSERT_EQ(facade.ChangeCounters.size(), 1u);
    Node& overlay = facade.ChangeCounters.front()->GetNode();
    EXPECT_EQ(overlay.Layer(), layers.BrushCloth);
    EXPECT_TRUE(facade.ChangeCounters.front()->IsWatching());
    EXPECT_NEAR(brush->PrintedPercent(), 0.0, 1e-9);
    EXPECT_EQ(facade.View->ChosenPattern(), 2);
    // The roller's material is found by pattern number: 2 gives Mat_Brush_2.
    EXPECT_EQ(facade.View->brushMeshRenderer->Materials().front()->Name(), "Mat_Brush_2");
    // In this mode the brush paints from a texture, so the next check makes sure that one is set.
    EXPECT_EQ(facade.View->paintSphere->Brush().mode, PaintBlendMode::ReplaceWithTexture);
    EXPECT_NE(facade.View->paintSphere->Brush().replaceTexture, nullptr);
    bus.Publish(Event_ChooseButtonClick{1});
    EXPECT_EQ(facade.View->ChosenPattern(), 5);
}

TEST_F(PlayProcessState_BrushTest, SoundOnlyOverTheGarmentAndTheRollerPrintsThere) {
    EnterBrush();
    // Pressing where the roller appears on screen is what picks it up.
    Press(ScreenOf(facade.View->brushAllObj->Position()));
    ASSERT_TRUE(brush->IsBrushHeld());
    MoveTo(Vec2(30, 1000), 20); // over the mirror, away from her
    EXPECT_FALSE(brush->IsSoundOn());
    EXPECT_EQ(BrushSounds(), 0u);
    EXPECT_TRUE(vibrations.empty());
    const Vec2 waist = ScreenOf(Customer().Position() + Vec3(0, 0.85f, 0));
    // Four sweeps across her waist, 60 pixels to either side and 12 frames each, give the roller
    // time to print.
    for (float dx : {-60.0f, 60.0f, -60.0f, 60.0f}) MoveTo(waist + Vec2(dx, 0), 12);
    EXPECT_TRUE(brush->IsSoundOn());
    // The sound is started once and carries on through all the sweeps.
    EXPECT_EQ(BrushSounds(), 1u);
    EXPECT_FALSE(vibrations.empty());
    EXPECT_GT(brush->PrintedPercent(), 1.0);
    Up();
    EXPECT_FALSE(brush->IsSoundOn());
    EXPECT_TRUE(inGame.StepComplete().Value());
}

TEST_F(PlayProcessState_BrushTest, WithTheConstructorDefaultsDraggingHerDoesNotTurnHerAndTheRollerJumpsBack) {
    EnterBrush();
    // A point on her body 1.1 above her origin, so the press takes hold of the customer and not
    // the roller.
    const Vec2 chest = ScreenOf(Customer().Position() + Vec3(0, 1.1f, 0));
    Press(chest);
    EXPECT_TRUE(brush->IsCustomerHeld());
    const float before = Yaw();
    MoveTo(chest + Vec2(120, 0), 10);
    EXPECT_NEAR(Yaw(), before, 1e-3f);
    Up();
    Node& roller = *facade.View->brushAllObj;
    // The resting place is read before the second press, to measure how far the roller is dragged
    // and whether it returns.
    const Vec3 rest = roller.Position();
    Press(ScreenOf(rest));
    ASSERT_TRUE(brush->IsBrushHeld());
    MoveTo(Vec2(360, 700), 20);
    EXPECT_GT(glm::length(roller.Position() - rest), 0.05f);
    Up();
    EXPECT_LT(glm::length(roller.Position() - rest), 1e-4f) << "no fly-back time: back at once";
}

TEST_F(PlayProcessState_BrushTest, APatternWithoutItsMaterialStopsNamingLevelAndEntry) {
    // The missing pattern makes Build throw, so no step is created here. The message must give the
    // level and entry as well as the material name, which comes from the number 99.
    levelFacade.NeedIndexes() = {99};
    try {
        create.Build();
        ADD_FAILURE() << "built";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("level 1 entry"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("Mat_Brush_99"), std::string::npos) << e.what();
    }
}
} // namespace atelier::brushtest
