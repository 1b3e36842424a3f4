/*
 * Builds a complete cutting scene as members of a test fixture and lets a test drive it frame by
 * frame. The constructor registers assets, fills the configuration, initialises the modules and
 * puts the customer on stage; a test then either builds the timelines alone through cutCreate or
 * calls Enter(), which also starts the state. Down(), Up() and the frame helpers all go through
 * the one loop, whose tick updates the state. What the services publish on the way is collected in
 * plain vectors for the test to compare. The state has to go before the modules it refers to,
 * which the destructor sees to.
 */
#pragma once
// The main scene of a cutting level, built from the real services: the stage rig, the level's
// customer in slot 0 (garment 3001, cut in three segments), the effect module with its panel,
// the level builder and the cut's own builder, the physics that lets the scissors cut the dashes
// and the animation system that plays the timelines. Time runs by hand in frames of 1/60 s through
// the game's frame loop; the finger is the shared input record, written as the handler would.
#include "engine/app/FrameLoop.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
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
#include "game/play/PlayerInputState.hpp"
#include "game/play/cut/CutAssets.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/PlayProcessState_Cut.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/cut/TimeLineObjIndex.hpp"
#include "game/presentation/ModelCreate.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/presentation/characters/FacePoint.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_PromptState.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_TimelineSpeedChange.hpp"
#include "game/settings/GameMainSettings.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier::cuttest {
// Takes the machine's place for the level builder: a requested state is noted in order and nothing
// is entered, so the state under test stays the one Enter() made.
class RecordingSwitch final : public IPlayProcessSwitch {
public:
    void ChangeState(PlayProcessStates state) override { States.push_back(state); }
    std::vector<PlayProcessStates> States;
};

inline SingleLevel Entry(int character, int cloth, std::string steps) {
    SingleLevel level;
    level.CharacterIndex = character;
    level.ClothIndex = cloth;
    level.StepStr = std::move(steps);
    return level;
}

class CutFixture : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;
    // The garment to be cut; once finished it is asked for as -kCloth, that is -3001.
    static constexpr int kCloth = 3001;

    CutFixture() {
        // Registration comes first because the constructor itself already has the customer built
        // further down.
        RegisterCharacterAssets(cache);
        RegisterModelAnimationAssets(cache);
        RegisterEffectAssets(cache);
        RegisterCutAssets(cache);
        // An empty node stands in for each room, as the cut needs no room geometry. The name is
        // captured by value in both lambdas, since they run after the loop variable is gone.
        for (const std::string name : {"Room_1", "Catwalk"})
            cache.RegisterBuilt<Prefab>(name, [name] {
                return std::make_shared<Prefab>(name, [name](Scene& s, Node* parent) -> Node& { return s.CreateNode(name, parent); });
            });
        panels.Register<UIEffectPanel>([this] {
            UIEffectPanel::TemplateSource source = [this](std::string_view name, Node& parent) -> Node& {
                ResourceLoader loader(cache);
                return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(parent.GetScene(), &parent);
            };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        save.Initialize();
        GameConfig config;
        config.Characters = {{1, "1_1_1"}};
        config.Levels = {{1, Entry(1, kCloth, "1,2+1+1_11_2")}};
        config.VipLevels = {{1, Entry(1, 7001, "1")}};
        config.Colors = {{1, "FF0000"}};
        // The configuration is moved in, so it has to be filled completely before this call.
        configRead.Adopt(std::move(config));
        settings.StartPos_Scissors = Vec3(0.22f, 0.62f, -2.0f);
        settings.StartRot_Scissors = Vec3(-70, 0, 30);
        // At 60 frames a second each path takes 30 frames. IgnoreTime is the stretch before a
        // segment's end in which a lift lets the segment finish by itself: with an end at 2.0 s, a
        // lift at 1.85 does so and one at 1.5 freezes the cut.
        settings.EnterPathTime = 0.5f;
        settings.OutPathTime = 0.5f;
        settings.IgnoreTime = 0.3f;
        effect.Initialize();
        modelFacade.Initialize();
        modelCreate.Initialize();
        virtualCamera.Initialize();
        // The recorders are attached before the customer is created, so they also see events of
        // the set-up itself.
        m_watch += bus.Subscribe<Event_TimelineSpeedChange>([this](const Event_TimelineSpeedChange& e) { speedMarkers.push_back(e.speed); });
        m_watch += bus.Subscribe<Event_PromptState>([this](const Event_PromptState& e) { prompts.push_back(e._show); });
        m_watch += bus.Subscribe<Event_PlayVibration>([this](const Event_PlayVibration& e) { vibrations.push_back(e.m_HapticTypes); });
        m_watch += bus.Subscribe<Event_Res_CreateModel>([this](const Event_Res_CreateModel& e) { models.push_back(e.m_ModelIndex); });
        // Values from before the step can be in this record, so a test of the bar first drops what
        // precedes the first 0.
        m_watch += inGame.Process().Subscribe([this](const int& p) { process.push_back(p); });
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
        // The customer of the level stands on the stage.
        ModelIndex customer;
        customer.m_ClothIndex = kCloth;
        // Published after the modules are initialised, so that the model builder is already
        // listening.
        bus.Publish(Event_Res_CreateModel{customer});
        // Forgets the customer's own creation: a test that later finds one entry is looking at the
        // rebuild in the finished garment.
        models.clear();
    }
    // The state goes first because its context refers to the modules disposed after it. It may
    // already be null, when a test has destroyed it from a completion callback.
    ~CutFixture() override {
        if (state) state->Dispose();
        state.reset();
        virtualCamera.Dispose();
        effect.Dispose();
        levelCreate.Dispose();
    }

    // Builds the step and enters the state, as the level builder and the machine do.
    void Enter() {
        // The timelines must exist before the state starts, because Start() takes its resume time
        // from the first segment.
        cutCreate.CreateCutTimeLine();
        state = std::make_unique<PlayProcessState_Cut>(context, settings, timeLines, cutCreate, objects);
        state->Start();
    }

    void Frame() { loop.Frame(); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    // Rounds to the nearest whole frame: 0.7 s gives 42 frames, 0.01 s gives one, and less than
    // half a frame gives none.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    // Runs frames until the condition holds; false after `limit` seconds.
    bool RunUntil(const std::function<bool()>& done, float limit = 30) {
        // The condition is tested before each frame, so one that already holds costs no frame, and
        // once more after the last. The limit counts game time: the default 30 allows 1800 frames,
        // however long they take to compute.
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The finger, as PlayerInputHandler writes it: down (enter and stay), then held, then up.
    void Down() {
        // The enter flag lasts for exactly one frame, as a real touch would report it; left on, it
        // would look like a new touch in each frame. HandleOut is cleared here because Up() leaves
        // it set.
        input.HandleEnter = true;
        input.HandleOut = false;
        input.HandleStay = true;
        Frame();
        input.HandleEnter = false;
    }
    // Runs one frame with the lift reported. HandleOut then stays true through later frames until
    // the next Down().
    void Up() {
        input.HandleEnter = false;
        input.HandleOut = true;
        input.HandleStay = false;
        Frame();
    }

    // Null before the timelines are built and again after the finished cut has removed them.
    TimeLineObjIndex* Avatar() const { return timeLines.TimeLineObjIndexChoose(TimeLineType::Avatar); }
    TimeLineObjIndex* Camera() const { return timeLines.TimeLineObjIndexChoose(TimeLineType::Camera); }
    // Valid only while the avatar timeline exists; a test that cuts to the end iterates over a
    // copy.
    const std::vector<SinglePointInfo>& Segments() const { return Avatar()->startInfo; }
    double Now() const { return timeLines.Time(); }
    std::size_t DashesLeft(std::size_t group) const {
        std::size_t n = 0;
        // A cut dash stays among the children until its deferred destruction is carried out, so
        // pending ones are left out: 8 children with 3 pending count as 5. An unknown group makes
        // at() throw.
        for (const auto& d : Avatar()->lineGroups.at(group)->Children()) n += d->IsDestroyPending() ? 0 : 1;
        return n;
    }

    // Members are constructed in the order written and destroyed in reverse, and the services take
    // references or pointers to those above them. Keep a new member below what it uses.
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    // The directory comes from a macro the build has to define, so the timelines and models are
    // those of the source assets.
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
    AnimationSystem animation;
    Input rawInput;
    RoomCreate roomCreate{cache};
    RoomFacade rooms{stage, roomCreate, scheduler};
    // Handed to levelCreate below as its state machine.
    RecordingSwitch machine;
    LevelCreate levelCreate{bus, logger, scheduler, tweens, audio, levelFacade, rooms, stage, machine};
    ModelFacade modelFacade{bus};
    ModelCreate modelCreate{bus, cache, stage, modelFacade, audio, random};
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    Module_VirtualCamera virtualCamera{bus, rawInput, stage};
    PlayProcessState_CutSettings settings;
    Module_LayerIndex layers;
    TimeLineFacade& timeLines = TimeLineFacade::Build(scene, 0);
    CutStageObjects& objects = CutStageObjects::Build(scene, stage, 0);
    CutTimeLineCreate cutCreate{bus, scheduler, cache, physics, audio, levelCreate, levelFacade, modelFacade,
                                timeLines, objects, effect, settings, layers};
    PlayerInputState input;
    StepContext context{bus, scheduler, tweens, levelFacade, input, inGame, virtualCamera, modelFacade, effect};
    // Empty until Enter(), and possibly empty again in mid-test, hence the null checks in the tick
    // and the destructor.
    std::unique_ptr<PlayProcessState_Cut> state;
    // Optional hook for a test, called in the same tick right after the state's update.
    std::function<void()> afterUpdate;
    // The state ticks where the containers do.
    FrameLoop loop{{.time = time,
                    .scheduler = &scheduler,
                    .scene = &scene,
                    .panels = &panels,
                    .physics = &physics,
                    .animation = &animation,
                    .tick = [this] {
                        if (state) state->Update();
                        if (afterUpdate) afterUpdate();
                    }}};

    std::vector<float> speedMarkers;
    std::vector<bool> prompts;
    std::vector<HapticTypes> vibrations;
    std::vector<ModelIndex> models;
    std::vector<int> process;
    std::vector<std::string> sounds;
    // Declared last and so destroyed first: the subscriptions end while the vectors their
    // callbacks write to still exist.
    DisposableBag m_watch;
};
} // namespace atelier::cuttest
