// The free cut's busiest frame: the finger held, the joystick pushed along the line, the timelines
// playing, the scissors' trigger cutting dashes, the sparkle and the snipping scissors animated.
// The real step on a headless main scene (no renderer): the stage rig, the customer, the cut's
// timelines and the player's scissors, the effect module, physics and animation in the frame
// loop's order. Frames where no finger steers (the flights between segments) are run untimed;
// the counters give the median and the 99th percentile of the timed frames.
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
#include "engine/render/Camera.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/automation/NewCutAutoplay.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/level/IPlayProcessSwitch.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/RoomCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/panels/UIEffectPanel.hpp"
#include "game/panels/UIJoystickPanel.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/cut/CutAssets.hpp"
#include "game/play/cut/CutStageObjects.hpp"
#include "game/play/cut/CutTimeLineCreate.hpp"
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/play/newcut/NewCutCreate.hpp"
#include "game/play/newcut/NewScissorAssets.hpp"
#include "game/play/newcut/NewScissorFacade.hpp"
#include "game/play/newcut/PlayProcessState_NewCut.hpp"
#include "game/presentation/ModelCreate.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/startup/Module_DataInGame.hpp"
#include "game/startup/events/Event_Res_CreateModel.hpp"
#include "game/startup/settings/GameMainSettings.hpp"
#include "game/startup/settings/PlayProcessState_CutSettings.hpp"
#include "game/startup/settings/Module_LayerIndex.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {
using namespace atelier;
constexpr float kDt = 1.0f / 60.0f;

class NullSwitch final : public IPlayProcessSwitch {
public:
    void ChangeState(PlayProcessStates) override {}
};

struct FreeCutScene {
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
    NullSwitch machine;
    LevelCreate levelCreate{bus, logger, scheduler, tweens, audio, levelFacade, rooms, stage, machine};
    ModelFacade modelFacade{bus};
    ModelCreate modelCreate{bus, cache, stage, modelFacade, audio, random};
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    Module_VirtualCamera virtualCamera{bus, rawInput, stage};
    PlayProcessState_CutSettings cutSettings;
    PlayProcessState_NewCutSettings settings;
    Module_LayerIndex layers;
    TimeLineFacade& timeLines = TimeLineFacade::Build(scene, 0);
    CutStageObjects& objects = CutStageObjects::Build(scene, stage, 0);
    CutTimeLineCreate cutCreate{bus, scheduler, cache, physics, audio, levelCreate, levelFacade, modelFacade,
                                timeLines, objects, effect, cutSettings, layers};
    NewScissorFacade facade;
    NewCutCreate newCreate{cache, levelCreate, cutCreate, facade, objects, timeLines, settings};
    PlayerInputState input;
    std::unique_ptr<PlayProcessState_NewCut> state;

    explicit FreeCutScene(int cloth) {
        RegisterCharacterAssets(cache);
        RegisterModelAnimationAssets(cache);
        RegisterEffectAssets(cache);
        RegisterCutAssets(cache);
        RegisterNewScissorAssets(cache);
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
        panels.Register<UIJoystickPanel>([this] { return std::make_unique<UIJoystickPanel>(cache); });
        save.Initialize();
        GameConfig config;
        config.Characters = {{1, "1_1_1"}};
        SingleLevel level;
        level.CharacterIndex = 1;
        level.ClothIndex = cloth;
        level.StepStr = "13";
        config.Levels = {{1, level}};
        config.VipLevels = {{1, level}};
        config.Colors = {{1, "FF0000"}};
        configRead.Adopt(std::move(config));
        settings.All_StartPos = Vec3(0.22f, 0.62f, -2.0f);
        settings.ResetTime = 0.3f;
        settings.EnterPathTime = 0.5f;
        settings.OutPathTime = 0.5f;
        effect.Initialize();
        modelFacade.Initialize();
        modelCreate.Initialize();
        virtualCamera.Initialize();
        ModelIndex customer;
        customer.m_ClothIndex = cloth;
        bus.Publish(Event_Res_CreateModel{customer});
        cutCreate.CreateCutTimeLine();
        newCreate.CreateNewScissor();
        Frame();
        state = std::make_unique<PlayProcessState_NewCut>(bus, scheduler, tweens, settings, timeLines, levelFacade, input,
                                                          virtualCamera, cutCreate, inGame, effect, objects, facade,
                                                          panels);
        state->Start();
    }
    ~FreeCutScene() {
        state->Dispose();
        state.reset();
        virtualCamera.Dispose();
        effect.Dispose();
        levelCreate.Dispose();
    }

    void Frame() {
        time.BeginFrame(kDt);
        if (state) state->Update();
        scene.Update(kDt);
        panels.Update(time.DeltaTime(), time.UnscaledDeltaTime());
        scheduler.Update();
        physics.Step(kDt);
        animation.Update(scene, kDt);
        scene.LateUpdate(kDt);
        panels.LateUpdate(time.DeltaTime());
        scheduler.EndOfFrame();
        scene.FlushDestroyed();
        panels.FlushDestroyed();
    }
    void Finger(bool enter, bool held, Vec2 movement) {
        input.HandleEnter = enter;
        input.HandleOut = !held;
        input.HandleStay = held;
        input.MousePosition = input.MousePosition.Value() + Vec3(movement, 0);
        input.MouseOffset = Vec3(movement, 0);
    }
    // One frame of the player's finger: touch when the step waits for one, steer while it lets.
    bool PlayFrame() {
        if (state->IsIdleState() && !state->IsPathMoving()) {
            input.MousePosition = Vec3(360, 420, 0);
            Finger(true, true, Vec2(0));
        } else if (state->CouldRotateScissor()) {
            const Vec2 dir = NewCutAutoplay::CutScreenDirection(*objects.mainCamera, timeLines);
            Finger(false, true, dir * 90.0f - Vec2(state->TopOffset()));
        } else {
            Finger(false, !input.HandleOut.Value(), Vec2(0));
        }
        const bool steering = state->CouldRotateScissor() && state->IsTimelinePlaying();
        Frame();
        return steering;
    }
};

void BM_NewCut_SteeringFrame(benchmark::State& st) {
    std::vector<double> frames;
    auto scene = std::make_unique<FreeCutScene>(3004);
    for (auto _ : st) {
        // Untimed until the scissors cut again (a new segment, or a fresh cut once one is done).
        for (int guard = 0; !(scene->state->CouldRotateScissor() && scene->state->IsTimelinePlaying()); ++guard) {
            if (scene->state->IsSuccess() || guard > 600) scene = std::make_unique<FreeCutScene>(3004);
            scene->PlayFrame();
        }
        const auto t0 = std::chrono::steady_clock::now();
        scene->PlayFrame();
        const auto t1 = std::chrono::steady_clock::now();
        const double seconds = std::chrono::duration<double>(t1 - t0).count();
        frames.push_back(seconds);
        st.SetIterationTime(seconds);
    }
    std::sort(frames.begin(), frames.end());
    if (!frames.empty()) {
        st.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
        st.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1e3;
    }
}
BENCHMARK(BM_NewCut_SteeringFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
} // namespace
