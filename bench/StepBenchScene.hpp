/*
 * Builds one customer on the stage out of real game modules and advances the whole by one
 * simulated frame per Frame call. The constructor registers asset builders, adopts a config made
 * in memory, initialises the modules, and only then publishes the events that ask for the model
 * and the camera. It ends with a first frame, before a benchmark can have set its own tick. The
 * members share one bus, cache and scheduler by reference, so their declaration order is also the
 * order in which they must come to life. Callers time the frames themselves and pass the list to
 * ReportFrames.
 */
#pragma once
// The main scene the step benchmarks drive headless (no renderer): the stage rig, the customer of
// a one-step level, the effect module, the level builder and the cutting step's objects, physics
// and animation, ticked in the frame loop's order. A benchmark adds its step on top and sets
// `update` to its state's tick.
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
#include "game/play/cut/TimeLineFacade.hpp"
#include "game/presentation/ModelCreate.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_VirtualCamera.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/settings/GameMainSettings.hpp"
#include "game/settings/PlayProcessState_CutSettings.hpp"

#include <benchmark/benchmark.h>
#include "game/settings/Module_LayerIndex.hpp"


#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier::bench {
// The simulated step is fixed, so a slow machine does not change how much game time a frame
// covers.
constexpr float kDt = 1.0f / 60.0f;

// LevelCreate needs a switch to talk to. This one drops each request, so the state a benchmark
// drives is not replaced through it.
class NullSwitch final : public IPlayProcessSwitch {
public:
    void ChangeState(PlayProcessStates) override {}
};

struct StepBenchScene {
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    // A fixed seed gives each scene the same random sequence, which keeps runs comparable.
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
    // Runs as a member initialiser, so scene and heights must be declared above it, and the
    // modules that take the stage below it.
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
    Module_LayerIndex layers;
    TimeLineFacade& timeLines = TimeLineFacade::Build(scene, 0);
    CutStageObjects& objects = CutStageObjects::Build(scene, stage, 0);
    CutTimeLineCreate cutCreate{bus, scheduler, cache, physics, audio, levelCreate, levelFacade, modelFacade,
                                timeLines, objects, effect, cutSettings, layers};

    // Empty until a benchmark sets it. Frame tests it first, since calling an empty std::function
    // throws.
    std::function<void()> update;

    // The customer of a one-step level `steps` in garment `cloth` stands on the stage in the play
    // position, seen from the step's camera.
    StepBenchScene(int cloth, const std::string& steps) {
        RegisterCharacterAssets(cache);
        RegisterModelAnimationAssets(cache);
        RegisterEffectAssets(cache);
        RegisterCutAssets(cache);
        for (const std::string name : {"Room_1", "Catwalk"})
            cache.RegisterBuilt<Prefab>(name, [name] {
                // Each of these prefabs is a single bare node. The name is captured by value
                // because the builder can run after the loop variable is gone.
                return std::make_shared<Prefab>(name, [name](Scene& s, Node* parent) -> Node& { return s.CreateNode(name, parent); });
            });
        panels.Register<UIEffectPanel>([this] {
            // The panel gets this function to fetch its templates by name: the prefix turns a name
            // into a cache path, and the copy is placed in the parent's own scene.
            UIEffectPanel::TemplateSource source = [this](std::string_view name, Node& parent) -> Node& {
                ResourceLoader loader(cache);
                return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(parent.GetScene(), &parent);
            };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        save.Initialize();
        GameConfig config;
        config.Characters = {{1, "1_1_1"}};
        SingleLevel level;
        level.CharacterIndex = 1;
        level.ClothIndex = cloth;
        level.StepStr = steps;
        config.Levels = {{1, level}};
        // The same level goes into both tables, so level 1 has the same step whichever is
        // consulted.
        config.VipLevels = {{1, level}};
        config.Colors = {{1, "FF0000"}};
        configRead.Adopt(std::move(config));
        effect.Initialize();
        modelFacade.Initialize();
        modelCreate.Initialize();
        virtualCamera.Initialize();
        ModelIndex customer;
        customer.m_ClothIndex = cloth;
        bus.Publish(Event_Res_CreateModel{customer});
        stage.modelAnchor.SetPosition(Vec3(0, heights.GameBasePos_Y, 0));
        // Without a view 0 the centring is skipped and the scene is still built. Only x is reset;
        // y and z keep the values the model came with.
        if (ModelView* view = modelFacade.GetView(0)) {
            Vec3 at = view->M_SelfTransform->LocalPosition();
            at.x = 0;
            view->M_SelfTransform->SetLocalPosition(at);
        }
        bus.Publish(Event_CameraChange{CameraType::Game_FocusWomanDefault, 0.0f});
        Frame();
    }
    virtual ~StepBenchScene() {
        // The destructor body runs before members are destroyed, so the modules can still reach
        // the bus and the stage while they are disposed.
        virtualCamera.Dispose();
        effect.Dispose();
        levelCreate.Dispose();
    }
    // Members refer to one another and the panel factory captures this, so a copy would still work
    // on the original's parts.
    StepBenchScene(const StepBenchScene&) = delete;
    StepBenchScene& operator=(const StepBenchScene&) = delete;

    void Frame() {
        // Time advances first because the panels read their deltas from it. Physics follows the
        // state, scene and scheduler, so what those move enters this frame's step, and animation
        // follows physics. Destroyed objects are flushed last, so systems earlier in the frame do
        // not lose them midway.
        time.BeginFrame(kDt);
        if (update) update();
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
};

// Median and 99th percentile of measured frame times, as benchmark counters in milliseconds.
inline void ReportFrames(benchmark::State& st, std::vector<double> frames) {
    // The list is taken by value, so sorting leaves the caller's order alone.
    std::sort(frames.begin(), frames.end());
    if (frames.empty()) return;
    // Input is in seconds, hence the factor 1e3. For an even count this is the upper of the two
    // middle values: of 4 frames, the third. The 99th percentile of 200 frames is index 198; of
    // 100 frames it is index 99, the slowest.
    st.counters["median_ms"] = frames[frames.size() / 2] * 1e3;
    st.counters["p99_ms"] = frames[std::min(frames.size() - 1, frames.size() * 99 / 100)] * 1e3;
}
} // namespace atelier::bench
