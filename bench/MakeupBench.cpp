// The makeup step's busiest frame: a choice, which takes the last accessory off the customer and
// builds the next one at its anchor (head, chest or the stage), followed by the frame's scene work.
// Reported: median and 99th percentile per choice frame, in milliseconds.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/play/makeup/MakeupAssets.hpp"
#include "game/play/makeup/PlayProcessState_Makeup.hpp"
#include "game/presentation/ModelCreate.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {
using namespace atelier;

// Times a change of accessory by publishing a button event and running the scene and scheduler
// passes that follow. The services are locals joined mainly by the event bus: one event asks for
// the customer, and later ones make the choices. The order of set-up counts, with assets
// registered first, then the model services initialised, the customer requested, and only then the
// makeup state started. Each pass of the loop adds one sample to `ms`, from which the counters are
// taken.
void BM_MakeupChoiceFrame(benchmark::State& st) {
    constexpr float kFrame = 1.0f / 60.0f;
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
    ModelFacade modelFacade{bus};
    ModelCreate modelCreate{bus, cache, stage, modelFacade, audio, random};
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    // Done before the first event, since the services that answer events work from this cache.
    RegisterCharacterAssets(cache);
    RegisterModelAnimationAssets(cache);
    RegisterEffectAssets(cache);
    RegisterMakeupAssets(cache);
    save.Initialize();
    // Both are initialised before the customer is requested, so that they are ready when the event
    // goes out.
    modelFacade.Initialize();
    modelCreate.Initialize();
    ModelIndex customer;
    customer.m_ClothIndex = -1001;
    bus.Publish(Event_Res_CreateModel{customer});
    // Four entries, one for each choice from 0 to 3. A change in their number must be carried into
    // the warm-up loop and the `% 4` below.
    levelFacade.NeedIndexes() = {2, 1003, 2001, 5};
    PlayProcessState_MakeupSettings settings;
    // Declared after the services it is given, so it is destroyed before them.
    PlayProcessState_Makeup state(bus, tweens, cache, settings, levelFacade, modelFacade, inGame, effect, stage, logger);
    state.Start();
    // Every accessory once, so the frames measure the choice rather than the first build of a mesh.
    for (int i = 0; i < 4; ++i) bus.Publish(Event_ChooseButtonClick{i});

    std::vector<double> ms;
    // The warm-up ended on choice 3, so starting at 0 makes the first timed frame a real change
    // too.
    int choice = 0;
    for (auto _ : st) {
        const auto t0 = std::chrono::steady_clock::now();
        time.BeginFrame(kFrame);
        // Published ahead of the updates, so that the work a choice causes can fall within the
        // same sample.
        bus.Publish(Event_ChooseButtonClick{choice});
        scene.Update(kFrame);
        scheduler.Update();
        scene.LateUpdate(kFrame);
        scheduler.EndOfFrame();
        // Inside the timed span, so clearing away the removed accessory counts towards the frame.
        scene.FlushDestroyed();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        // Runs 0, 1, 2, 3, 0, so no choice follows itself and every frame swaps one accessory for
        // another.
        choice = (choice + 1) % 4;
    }
    std::sort(ms.begin(), ms.end());
    if (!ms.empty()) {
        st.counters["median_ms"] = ms[ms.size() / 2];
        // For 2000 samples this reads index 1980 of the sorted list, leaving 19 slower frames
        // above it; the median reads index 1000.
        st.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
}
// 2000 frames give each of the four choices 500 samples.
BENCHMARK(BM_MakeupChoiceFrame)->Iterations(2000)->Unit(benchmark::kMicrosecond);
} // namespace
