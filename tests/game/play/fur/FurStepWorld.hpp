#pragma once
// The main scene of a fur-step level (shaving or gluing; shared by those steps' tests and
// benchmarks), built from the real services: the stage rig with its camera on the fur close-up, the
// level's customer in slot 0 (character 9, hair number 4), the level builder with the step's builder
// plugged in, the physics that lets the tools reach the strands, and the effect module. Time runs by
// hand in frames of 1/60 s, in the frame loop's order; the finger is the shared input record,
// written as the handler would (y from the bottom).
//
// `Step` names what differs between the steps:
//   State, Settings, Facade, Create, Strand  the step's types (Strand: the collider on each strand)
//   Steps                                    the level's default step list
//   RegisterAssets(cache)                    the step's content
//   Helper(world)                            the builder's third service (the fur or model facade)
//   MakeState(world)                         the step's state over the world's services
#include "engine/anim/AnimationSystem.hpp"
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
#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/ScreenLayout.hpp"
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
#include "game/play/fur/FurAssets.hpp"
#include "game/play/fur/FurCreate.hpp"
#include "game/presentation/ModelCreate.hpp"
#include "game/rooms/EmptyRoom.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_AddCoverFur.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_Res_CreatePreModelEnter.hpp"
#include "game/settings/GameMainSettings.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier::furtest {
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

template <class Step> struct FurStepWorld {
    using State = typename Step::State;
    using Strand = typename Step::Strand;
    static constexpr float kFrame = 1.0f / 60.0f;

    // The level's step list; the customer is made and the level analysed for it.
    explicit FurStepWorld(std::string steps = Step::Steps) {
        RegisterCharacterAssets(cache);
        RegisterModelAnimationAssets(cache);
        RegisterEffectAssets(cache);
        RegisterFurAssets(cache);
        Step::RegisterAssets(cache);
        for (const std::string name : {"Room_1", "Room_5", "Catwalk"})
            cache.RegisterBuilt<Prefab>(name, [name] {
                return std::make_shared<Prefab>(name, [name](Scene& s, Node* parent) -> Node& {
                    Node& room = s.CreateNode(name, parent);
                    room.AddComponent<EmptyRoom>();
                    return room;
                });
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
        config.Characters = {{9, "1_4_3"}};
        config.Levels = {{1, Entry(9, 4001, std::move(steps))}};
        config.VipLevels = {{1, Entry(9, 4001, Step::Steps)}};
        config.Colors = {{1, "FF0000"}};
        configRead.Adopt(std::move(config));
        // The designers' values for the held tools (the same for every fur step).
        settings.All_StartPos = Vec3(0.11f, 1.04f, -0.8f);
        settings.CameraDistance = 1.5f;
        settings.ResetTime = 0.3f;
        settings.ControlObjFollowLerp = 0.3f;
        settings.RotateSpeedParam_ChooseModel = 30;
        settings.RotateParam_ControlObj_X = -0.03f;
        settings.RotateParam_ControlObj_Y = -0.03f;
        effect.Initialize();
        modelFacade.Initialize();
        modelCreate.Initialize();
        virtualCamera.Initialize();
        levelCreate.Initialize();
        stepCreate.Initialize();
        m_watch += bus.Subscribe<Event_PlayVibration>([this](const Event_PlayVibration&) { ++vibrations; });
        m_watch += bus.Subscribe<Event_GameProcessNext>([this](const Event_GameProcessNext&) { nextAt.push_back(time.TimeSinceStart()); });
        m_watch += bus.Subscribe<Event_AddCoverFur>([this](const Event_AddCoverFur&) { ++covered; });
        m_watch += inGame.Process().Subscribe([this](const int& p) { process.push_back({time.TimeSinceStart(), p}); });
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
        // The customer of the level stands on the stage (at the play height), in the fur close-up's camera.
        stage.modelAnchor.SetPosition(Vec3(0, heights.GameBasePos_Y, 0));
        ModelIndex customer;
        customer.m_ClothIndex = 4001;
        customer.m_HairIndex = 4;
        bus.Publish(Event_Res_CreateModel{customer});
        levelCreate.Analyze();
        bus.Publish(Event_CameraChange{CameraType::Game_FurDefault, 0.0f});
        Frames(2);
    }
    ~FurStepWorld() {
        if (state) state->Dispose();
        state.reset();
        virtualCamera.Dispose();
        effect.Dispose();
        levelCreate.Dispose();
    }
    FurStepWorld(const FurStepWorld&) = delete;
    FurStepWorld& operator=(const FurStepWorld&) = delete;

    // Before she walks in, then the step's build and the state, as the builder and machine do.
    void PreBuild() { bus.Publish(Event_Res_CreatePreModelEnter{}); }
    void Enter() {
        levelFacade.SetNowStep(1);
        levelCreate.Create();
        state = Step::MakeState(*this);
        state->Start();
        Frames(2);
    }

    void Frame() {
        time.BeginFrame(kFrame);
        if (state) state->Update();
        scene.Update(kFrame);
        panels.Update(time.DeltaTime(), time.UnscaledDeltaTime());
        scheduler.Update();
        physics.Step(kFrame);
        animation.Update(scene, kFrame);
        scene.LateUpdate(kFrame);
        panels.LateUpdate(time.DeltaTime());
        scheduler.EndOfFrame();
        scene.FlushDestroyed();
        panels.FlushDestroyed();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    bool RunUntil(const std::function<bool()>& done, float limit = 30) {
        for (int i = 0; i < static_cast<int>(limit * 60); ++i) {
            if (done()) return true;
            Frame();
        }
        return done();
    }

    // The touch point (y from the bottom) of a world position, through the live camera.
    Vec3 TouchAt(const Vec3& world) const {
        const Vec3 p = stage.mainCamera.WorldToScreenPoint(world, ScreenLayout::ReferenceSize());
        return Vec3(p.x, ScreenLayout::ReferenceSize().y - p.y, 0);
    }

    void Down(const Vec3& at) {
        input.MousePosition = at;
        input.HandleEnter = true;
        input.HandleOut = false;
        input.HandleStay = true;
        Frame();
        input.HandleEnter = false;
    }
    void MoveTo(const Vec3& at) {
        input.MouseOffset = at - input.MousePosition.Value();
        input.MousePosition = at;
        Frame();
    }
    void Up() {
        input.HandleEnter = false;
        input.HandleOut = true;
        input.HandleStay = false;
        Frame();
    }

    std::vector<Strand*> Strands() const {
        std::vector<Strand*> out;
        if (Node* fur = facade.Fur()) fur->GetComponentsInChildren(out, true);
        return out;
    }
    int StrandsLeft() const {
        int n = 0;
        if (Node* fur = facade.Fur())
            for (const auto& c : fur->Children()) n += c->IsDestroyPending() ? 0 : 1;
        return n;
    }
    // Covers (foams or glues) `n` strands as the spray would (each is counted by the state).
    void Cover(int n) {
        for (Strand* s : Strands()) {
            if (n <= 0) break;
            if (s->m_added.Value()) continue;
            s->M_AutoAdd();
            --n;
        }
    }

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
    AnimationSystem animation;
    Input rawInput;
    RoomCreate roomCreate{cache};
    RoomFacade rooms{stage, roomCreate, scheduler};
    RecordingSwitch machine;
    LevelCreate levelCreate{bus, logger, scheduler, tweens, audio, levelFacade, rooms, stage, machine};
    ModelFacade modelFacade{bus};
    ModelCreate modelCreate{bus, cache, stage, modelFacade, audio, random};
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    Module_VirtualCamera virtualCamera{bus, rawInput, stage};
    typename Step::Settings settings;
    Module_LayerIndex layers;
    FurCreate furCreate{cache, physics, modelFacade, levelFacade, layers};
    typename Step::Facade facade;
    typename Step::Create stepCreate{levelCreate, levelFacade, Step::Helper(*this), facade, cache, physics, bus, settings, layers};
    PlayerInputState input;
    std::unique_ptr<State> state;

    int vibrations = 0;
    int covered = 0;
    std::vector<double> nextAt;
    std::vector<std::pair<double, int>> process;
    std::vector<std::string> sounds;
    DisposableBag m_watch;
};
} // namespace atelier::furtest
