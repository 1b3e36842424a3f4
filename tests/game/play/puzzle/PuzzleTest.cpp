// The puzzle: the bar, the reach of an outline, where a finished set is worn, and the state with a
// real piece and outline in the scene (grabbed through the camera, let go at a measured distance).
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/puzzle/PlayProcessState_Puzzle.hpp"
#include "game/play/puzzle/PuzzleAssets.hpp"
#include "game/play/puzzle/PuzzleFacade.hpp"
#include "game/play/puzzle/PuzzleView.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <memory>

namespace atelier {
namespace {
using S = PlayProcessState_Puzzle;

// Checks the puzzle at two levels: its static rules with plain numbers, and the whole state with
// one piece and one outline in a scene. The fixture builds the scene, registers the view and only
// then starts the state, which finds its nodes through the facade. Grab() turns the piece's world
// position into a touch, LetGoAt() sets the release distance by hand, and Frame() moves time,
// state, scene and physics on together. Results are read from the state, the nodes, their
// materials and the in-game data.
TEST(PuzzleJudgeTest, ThreePiecesClimbTo34Then68Then100TwoAtATime) {
    // Feeds each result back in until the bar stops moving. The cap of 200 ticks ends the loop
    // even if the rule never settles.
    const auto barAfter = [](int placed, int start) {
        int p = start;
        for (int tick = 0; tick < 200; ++tick) {
            const int next = S::NextProcess(p, placed, 3);
            if (next == p) break;
            // The last step may be longer than two, because the bar jumps to 100 once it would
            // reach 97: 94, 96, 100.
            if (next != 100) {
                EXPECT_EQ(next - p, 2) << "two per tick";
            }
            p = next;
        }
        return p;
    };
    EXPECT_EQ(barAfter(0, 0), 0);
    // One piece of three is worth 33.3, and steps of two pass from 32 to 34, so the bar rests a
    // little above the exact share.
    EXPECT_EQ(barAfter(1, 0), 34);
    EXPECT_EQ(barAfter(2, 34), 68);
    EXPECT_EQ(barAfter(3, 68), 100);
    EXPECT_EQ(S::NextProcess(96, 3, 3), 100) << "from 97 on the bar is full";
    // With a count of zero there is no share to work out, so the value passed in comes back
    // unchanged.
    EXPECT_EQ(S::NextProcess(5, 1, 0), 5) << "no outlines, no bar";
}

TEST(PuzzleReachTest, OnlyStrictlyCloserThanTheDistanceReaches) {
    const Vec3 outline(0.1f, 0.79f, 0.2f);
    EXPECT_FALSE(S::WithinReach(outline + Vec3(0.05f, 0, 0), outline, 0.05f));
    EXPECT_TRUE(S::WithinReach(outline + Vec3(0.0499f, 0, 0), outline, 0.05f));
    EXPECT_TRUE(S::WithinReach(outline, outline, 0.05f));
}

TEST(PuzzleWornTest, TheSetNumberPicksWhereTheAccessoryGoes) {
    // The cases sit on both sides of each border: 999 is still the head and 1000 the chest, and
    // the same holds at 2000 and 3000.
    const struct {
        int set;
        S::Worn worn;
    } cases[] = {{1, S::Worn::Head},           {999, S::Worn::Head},          {1000, S::Worn::Chest},
                 {1999, S::Worn::Chest},       {2000, S::Worn::InsteadOfHair}, {2999, S::Worn::InsteadOfHair},
                 {3000, S::Worn::Kept},        {3001, S::Worn::Kept}};
    for (const auto& c : cases) EXPECT_EQ(S::WornAt(c.set), c.worn) << c.set;
}

// One piece and its outline in front of the main camera, the state running on them.
class PuzzleStateFixture : public ::testing::Test {
protected:
    // A fixed step keeps the timing independent of how fast the machine runs the tests.
    static constexpr float kFrame = 1.0f / 60.0f;

    PuzzleStateFixture() {
        save.Initialize();
        GameConfig config;
        // The text and the target index below share the key 4, so the level's target has an entry
        // in the config.
        config.PuzzlePointTexts = {{4, "Make a Crown"}};
        configRead.Adopt(std::move(config));
        levelFacade.TargetIndexes() = {4};
        settings.ControlObjFollowLerp = 0.5f;
        settings.Pos_Y = -0.8f;
        settings.SuccessDistance = 0.05f;

        Node& viewNode = scene.CreateNode("Puzzle_Base");
        view = &viewNode.AddComponent<PuzzleView>();
        // Each raw node pointer is paired with the life token of that same node. Set both before
        // the view is registered.
        view->TargetObjs = &scene.CreateNode("Targets");
        view->ControlObjs = &scene.CreateNode("Pieces");
        view->TargetLife = view->TargetObjs->LifeToken();
        view->ControlLife = view->ControlObjs->LifeToken();
        view->Register(facade);
        // In front of the stage camera, on the drag plane's height.
        const Node& cam = stage.mainCamera.GetNode();
        // The outline gets no collider, so a touch can only hit the piece.
        outline = &Square(*view->TargetObjs, "Outline_0", cam.Position() + cam.Forward() * 1.2f, false);
        // The piece starts 0.15 to the side, three times the success distance of 0.05, so it is
        // out of reach until a test moves it.
        piece = &Square(*view->ControlObjs, "Piece_0", outline->Position() + Vec3(0.15f, 0, 0), true);
        // Built last, since Start() runs on the view, settings and level data filled in above.
        state = std::make_unique<S>(bus, scheduler, tweens, cache, audio, logger, settings, facade, levelFacade, configRead,
                                    input, modelFacade, inGame, effect, physics, stage, layers);
        state->Start();
    }
    // Dispose shows the praise word, which is the effect panel's business, not this fixture's.
    ~PuzzleStateFixture() override { state.reset(); }

    // Makes a small square with a mesh and material of its own, so a shader or glow set on the
    // piece does not show on the outline. The scene owns the node; callers keep only a reference.
    Node& Square(Node& parent, const char* name, const Vec3& at, bool collider) {
        Node& n = scene.CreateNode(name, &parent);
        n.SetPosition(at);
        auto mesh = std::make_shared<Mesh>();
        // Corners at 0.03 from the centre give a 0.06 wide square, the same face as the collider
        // below.
        mesh->positions = {{-0.03f, -0.03f, 0}, {0.03f, -0.03f, 0}, {0.03f, 0.03f, 0}, {-0.03f, 0.03f, 0}};
        mesh->indices = {0, 1, 2, 0, 2, 3};
        auto& r = n.AddComponent<MeshRenderer>();
        r.SetMesh(mesh);
        r.SetMaterial(std::make_shared<Material>("Mat_Test", std::string(PuzzleStartShader)));
        if (collider) {
            n.SetLayer(layers.HandleObj);
            n.AddComponent<BoxCollider>(physics, Vec3(0.06f, 0.06f, 0.02f));
        }
        return n;
    }

    // The clock goes first because the scheduler reads it. Destroyed nodes are flushed last, so a
    // node marked during the frame stays in place until every other step has run.
    void Frame() {
        time.BeginFrame(kFrame);
        state->Update();
        scene.Update(kFrame);
        scheduler.Update();
        physics.Step(kFrame);
        scheduler.EndOfFrame();
        scene.FlushDestroyed();
    }

    // A finger on the piece as the player sees it (touches are y up).
    void Grab() {
        const Vec3 s = stage.mainCamera.WorldToScreenPoint(piece->Position(), S::ScreenSize);
        // The projected point counts y from the top, so it is flipped: 300 pixels down becomes the
        // screen height minus 300.
        input.MousePosition = Vec3(s.x, S::ScreenSize.y - s.y, 0);
        // The position must be set before this. The tests read Held() with no frame in between, so
        // raising the flag has to run the grab at once; lowering it lets the next Grab() raise it
        // again.
        input.HandleEnter = true;
        input.HandleEnter = false;
    }
    void LetGoAt(const Vec3& offset) {
        // Placing the piece directly skips the smoothed follow, so the release distance is exactly
        // the offset given.
        piece->SetPosition(outline->Position() + offset);
        input.HandleOut = true;
        input.HandleOut = false;
    }

    // Members are constructed in this order, and many take references to earlier ones: the
    // scheduler needs the time and the tweens, the stage needs the scene. Keep each one below what
    // it uses.
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    Random random{7};
    Logger logger;
    SilentAudioPlayer audio{cache, time, logger};
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Module_DataSave save{prefs, readOnly, logger};
    Module_DataInGame inGame{save};
    GameConfigRead configRead{cache, logger};
    LevelFacade levelFacade{save, inGame, configRead};
    PanelManager panels;
    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    PhysicsWorld physics;
    ModelFacade modelFacade{bus};
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    Module_LayerIndex layers;
    S::Settings settings;
    PlayerInputState input;
    PuzzleFacade facade;
    // Borrowed pointers into the scene, which owns these objects.
    PuzzleView* view = nullptr;
    Node* outline = nullptr;
    Node* piece = nullptr;
    std::unique_ptr<S> state;
};

TEST_F(PuzzleStateFixture, APieceLetGoAtExactlyTheDistanceGoesBackAndOneJustInsideSnaps) {
    Frame();
    // Taken before the grab, because a refused piece must return to this spot.
    const Vec3 start = piece->Position();
    Grab();
    ASSERT_EQ(state->Held(), piece);
    EXPECT_EQ(piece->GetComponent<Renderer>()->GetMaterial()->Shader(), PuzzleHeldShader);
    LetGoAt(Vec3(settings.SuccessDistance, 0, 0));
    EXPECT_EQ(state->Held(), nullptr);
    EXPECT_LT(glm::length(piece->Position() - start), 1e-5f) << "back where it was taken";
    EXPECT_EQ(state->Placed(), 0);
    EXPECT_TRUE(outline->ActiveSelf());
    EXPECT_EQ(piece->GetComponent<Renderer>()->GetMaterial()->Shader(), PuzzleStartShader);

    Frame();
    Grab();
    ASSERT_EQ(state->Held(), piece);
    // 0.98 of 0.05 is 0.049, just inside the strict limit.
    LetGoAt(Vec3(settings.SuccessDistance * 0.98f, 0, 0));
    EXPECT_LT(glm::length(piece->Position() - outline->Position()), 1e-5f) << "exactly on its outline";
    EXPECT_EQ(state->Placed(), 1);
    EXPECT_FALSE(outline->ActiveSelf());
    EXPECT_FALSE(piece->GetComponent<BoxCollider>()->Enabled()) << "a placed piece cannot be taken again";
    EXPECT_TRUE(inGame.StepComplete().Value()) << "its only piece";
}

TEST_F(PuzzleStateFixture, HeldWithinReachItGlowsAndTheOutlineLightsUp) {
    Frame();
    Grab();
    // Taken while the piece is held and read again after the release, so both widths come from the
    // same material.
    const auto* mat = outline->GetComponent<Renderer>()->GetMaterial();
    EXPECT_FLOAT_EQ(mat->GetFloat("_OutlineWidth"), PuzzleFacade::HighlightWidth);
    // The finger goes where the piece, floating above it, comes over its outline.
    settings.Pos_Y = -outline->Position().y;
    const Vec3 s = stage.mainCamera.WorldToScreenPoint(outline->Position(), S::ScreenSize);
    // The state adds its touch offset to the finger, so it is subtracted here to bring the sum
    // onto the outline.
    input.MousePosition = Vec3(s.x, S::ScreenSize.y - s.y, 0) - state->TouchOffset();
    // Moving the finger alone changes nothing; the reach is looked at when a frame runs.
    EXPECT_FALSE(state->Breath());
    // The follow is smoothed, so the piece needs several frames to come within 0.01 of the
    // outline.
    for (int i = 0; i < 12; ++i) Frame();
    EXPECT_LT(glm::length(piece->Position() - outline->Position()), 0.01f);
    EXPECT_TRUE(state->Breath());
    Material& own = *piece->GetComponent<Renderer>()->GetMaterial();
    // The fallback colour is black here and white in the later check, so a material without the
    // colour fails both instead of passing by default.
    EXPECT_GT(own.GetColor("_Emission", Color(0, 0, 0, 1)).r, 0.05f) << "glowing";
    // 0.2 is well beyond the reach of 0.05, so the piece is refused and the glow must end without
    // a placement.
    LetGoAt(Vec3(0.2f, 0, 0));
    EXPECT_FALSE(state->Breath());
    EXPECT_FLOAT_EQ(own.GetColor("_Emission", Color(1, 1, 1, 1)).r, 0.0f) << "the glow is off once let go";
    EXPECT_FLOAT_EQ(mat->GetFloat("_OutlineWidth"), PuzzleFacade::RestWidth);
}
} // namespace
} // namespace atelier
