/*
 * Sets up and drives a polish level for the nail tests. The constructor wires the services and
 * brings up the room and camera, Enter then creates the step's objects and starts the play state,
 * and the finger helpers each write a touch and run one frame so that the state has already
 * reacted when they return. Subscriptions made in the constructor record progress, vibrations,
 * chooser switches, hints and sounds, which tests read afterwards. Teardown stops the state before
 * the services it works with.
 */
#pragma once
// The main scene of a nail level, built from the real services: the stage rig with its camera at
// the nail close-up, the room "Room_4" under the game room with physics, the level builder with
// the nail builder plugged in, the effect module with its panel. Time runs by hand in frames of
// 1/60 s in the frame loop's order; the finger goes through the engine's input and the handler
// that writes the shared touch record, so touches are real screen points.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/level/IPlayProcessSwitch.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/RoomCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/play/PlayerInputHandler.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/dyenails/DyeNailsAssets.hpp"
#include "game/play/dyenails/DyeNailsAutoplay.hpp"
#include "game/play/dyenails/DyeNailsCreate.hpp"
#include "game/play/dyenails/DyeNailsFacade.hpp"
#include "game/play/dyenails/NailPieceCollider.hpp"
#include "game/play/dyenails/PlayProcessState_DyeNails.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/rooms/IRoomDyeNails.hpp"
#include "game/rooms/RoomAssets.hpp"
#include "game/rooms/RoomStage.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_CloseTutorialsPanel.hpp"
#include "game/types/events/Event_OpenTutorialsPanel.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_SetChooseNailPolish.hpp"
#include "game/settings/GameMainSettings.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier::nailtest {
// Stands in for the machine that LevelCreate asks to change state: requests are only noted, so no
// other play state can start in the middle of a nail test.
class RecordingSwitch final : public IPlayProcessSwitch {
public:
    void ChangeState(PlayProcessStates state) override { States.push_back(state); }
    std::vector<PlayProcessStates> States;
};

// Members are built in declaration order and many take references to earlier ones, so a new
// service must be declared after everything passed to its constructor.
class NailFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // Assets are registered first because the room, effect and nail code load them by name through
    // the cache.
    NailFixture() {
        RegisterRoomAssets(cache);
        RegisterEffectAssets(cache);
        RegisterDyeNailsAssets(cache);
        panels.Register<UIEffectPanel>([this] {
            // The template source resolves a name through the same cache and instantiates the
            // prefab under the parent it is given, in that parent's scene.
            UIEffectPanel::TemplateSource source = [this](std::string_view name, Node& parent) -> Node& {
                ResourceLoader loader(cache);
                return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(parent.GetScene(), &parent);
            };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        save.Initialize();
        GameConfig config;
        config.Characters = {{1, "1_1_1"}};
        // The same level serves as level 1 of both lists. Its step string ends in the polishes 4,
        // 5 and 6, and the missing-polish test expects this string word for word in the error.
        SingleLevel level;
        level.CharacterIndex = 1;
        level.ClothIndex = -1001;
        level.StepStr = "8+1+4_5_6";
        config.Levels = {{1, level}};
        config.VipLevels = {{1, level}};
        configRead.Adopt(std::move(config));
        // The drag height is stored negated: -0.982 puts the drill at y = 0.982. The brush runs
        // from z 0.008 to -0.008, so half progress lies exactly at z = 0.
        settings.Pos_Y = -0.982f;
        settings.Brush_Pos_Z_Start = 0.008f;
        settings.Brush_Pos_Z_End = -0.008f;
        settings.Brush_Rot_End = Quat(glm::radians(Vec3(20, 0, 0)));
        RoomStage::Build(stage, cache, physics);
        effect.Initialize();
        rooms.Initialize();
        nailCreate.PlugInto(levelCreate);
        // The nail close-up stands and the camera looks at it.
        rooms.CreateRoom(8);
        stage.brain.SetDefaultBlendTime(0);
        // Rig children are picked by the enum's number, so their order must match CameraType.
        // Switching the node off and on makes it become active anew even if it already was, and
        // the zero blend time above makes the camera cut instead of glide.
        Node& close = *stage.rig.Child(static_cast<std::size_t>(CameraType::Game_DyeNailsDefault));
        close.SetActive(false);
        close.SetActive(true);
        Seconds(0.3f);
        // Chooser buttons index this list: button 0 means polish 4, button 1 polish 5.
        levelFacade.NeedIndexes() = {4, 5, 6};
        m_watch += inGame.Process().Subscribe([this](const int& p) { process.push_back(p); });
        m_watch += bus.Subscribe<Event_PlayVibration>([this](const Event_PlayVibration&) { ++vibrations; });
        m_watch += bus.Subscribe<Event_SetChooseNailPolish>([this](const Event_SetChooseNailPolish& e) { chooser.push_back(e.m_Active); });
        m_watch += bus.Subscribe<Event_OpenTutorialsPanel>([this](const Event_OpenTutorialsPanel&) { ++hintsOpened; });
        m_watch += bus.Subscribe<Event_CloseTutorialsPanel>([this](const Event_CloseTutorialsPanel&) { ++hintsClosed; });
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
    }
    // The state goes first, while the services it refers to still work. It may be null here, when
    // a test never entered or has already reset it.
    ~NailFixture() override {
        if (state) state->Dispose();
        state.reset();
        effect.Dispose();
        rooms.Dispose();
        levelCreate.Dispose();
    }

    // Builds the step and enters the state, as the level builder and the machine do.
    void Enter() {
        // A second Enter in one test then records only its own progress. Such a test must dispose
        // and reset the former state beforehand, because make_unique builds the new state before
        // the assignment destroys the old one.
        process.clear();
        // The pieces and room objects must exist before Start, which begins the trim stage on
        // them.
        nailCreate.CreateDyeNails();
        state = std::make_unique<PlayProcessState_DyeNails>(bus, scheduler, tweens, audio, cache, settings, facade,
                                                            levelFacade, input, inGame, effect, stage, physics, layers);
        state->Start();
        Frame();
    }

    // The input handler runs before the state, so a touch written just before this call is seen by
    // the state in the same frame. Destroyed nodes are flushed last, which keeps them valid for
    // everything that runs earlier in the frame.
    void Frame() {
        time.BeginFrame(kFrame);
        rawInput.BeginFrame();
        inputHandler.Tick();
        // Null while the constructor lets the camera settle and between two customers.
        if (state) state->Update();
        scene.Update(kFrame);
        panels.Update(time.DeltaTime(), time.UnscaledDeltaTime());
        scheduler.Update();
        physics.Step(kFrame);
        scene.LateUpdate(kFrame);
        panels.LateUpdate(time.DeltaTime());
        scheduler.EndOfFrame();
        scene.FlushDestroyed();
        panels.FlushDestroyed();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Rounds to the nearest whole frame: 0.3 s gives 18.5, cut to 18 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Checks before each frame and once more after the last, so a condition that already holds
    // costs no frame. A limit of 1 allows 60 frames.
    bool RunUntil(const std::function<bool()>& done, float limit = 10) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The finger at a touch point (y up), through the engine's input.
    void Down(Vec2 at) {
        rawInput.FingerDown(0, at);
        Frame();
    }
    void Move(Vec2 at) {
        rawInput.FingerMove(0, at);
        Frame();
    }
    void Up() {
        // Lifts where the finger last was, so the release itself adds no movement.
        rawInput.FingerUp(0, rawInput.PointerPosition());
        Frame();
    }

    IRoomDyeNails& Room() const { return facade.Room(); }
    Node& Drill() const { return *Room().PointNailClean().Child(0); }
    // Returns a copy of the child list, so a test can walk it while frames run and the tree
    // changes.
    std::vector<Node*> Pieces() const {
        std::vector<Node*> out;
        for (const auto& p : facade.BreakPieces()->Children()) out.push_back(p.get());
        return out;
    }
    bool Broken(Node& piece) const { return piece.GetComponent<NailPieceCollider>()->Breaked.Value(); }
    // The grip centre is given in the drill's own space, so the touch point follows the drill
    // wherever it stands at the time of the call.
    Vec2 GripTouch() const { return DyeNailsAutoplay::TouchOf(stage.mainCamera, Drill().TransformPoint(DyeNailsAssets::GripCentre)); }
    // The finger that puts the drill's band over a piece.
    Vec2 FingerOver(Node& piece) const {
        // The piece's height is replaced by that of the drag plane, 0.982. The drill only moves in
        // that plane, so the finger has to be worked out for the point of the plane at the piece's
        // x and z.
        Vec3 at = piece.Position();
        at.y = -settings.Pos_Y;
        return DyeNailsAutoplay::FingerFor(stage.mainCamera, at);
    }
    // Trims one piece with the drill already held: over it, until it breaks.
    bool Trim(Node& piece) {
        // Needs the drill in hand from an earlier Down on the grip. Allows 60 frames after the
        // move and returns false if the piece still holds.
        Move(FingerOver(piece));
        return RunUntil([&] { return Broken(piece); }, 1);
    }
    // Counts the praise words now standing in the effect panel, leaving out those already marked
    // for destruction. No panel yet counts as none.
    std::size_t Words() {
        auto* panel = panels.Get<UIEffectPanel>();
        if (!panel) return 0;
        std::size_t n = 0;
        for (const auto& c : panel->Effect_StepClear().Children()) n += c->IsDestroyPending() ? 0 : 1;
        return n;
    }
    // Trims the whole old nail and waits for the chooser.
    void TrimAll() {
        // A failed ASSERT here leaves only this helper, not the calling test, which then runs on.
        Down(GripTouch());
        for (Node* piece : Pieces()) ASSERT_TRUE(Trim(*piece)) << piece->Name();
        Up();
        // The last recorded switch must be "on"; an empty list means the chooser was never
        // touched.
        ASSERT_TRUE(RunUntil([&] { return !chooser.empty() && chooser.back(); }, 5));
    }

    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    // The fixed seed makes runs repeatable.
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
    Input rawInput;
    PlayerInputState input;
    PlayerInputHandler inputHandler{rawInput, input};
    RoomCreate roomCreate{cache};
    RoomFacade rooms{stage, roomCreate, scheduler};
    RecordingSwitch machine;
    LevelCreate levelCreate{bus, logger, scheduler, tweens, audio, levelFacade, rooms, stage, machine};
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    PlayProcessState_DyeNailsSettings settings;
    Module_LayerIndex layers;
    DyeNailsFacade facade{rooms};
    DyeNailsCreate nailCreate{cache, levelCreate, facade, stage, physics, scheduler, bus, random, layers};
    // Null until Enter.
    std::unique_ptr<PlayProcessState_DyeNails> state;

    std::vector<int> process;
    int vibrations = 0;
    std::vector<bool> chooser;
    int hintsOpened = 0, hintsClosed = 0;
    std::vector<std::string> sounds;
    // Declared last and therefore destroyed first, before the lists its callbacks write to and
    // before the bus.
    DisposableBag m_watch;
};
} // namespace atelier::nailtest
