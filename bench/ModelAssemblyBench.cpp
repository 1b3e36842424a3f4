// Character assembly through Event_Res_CreateModel, as the level start and the cutting step do it:
// with a cold cache (a fresh asset cache, so every template builds its meshes on first load) and
// with a warm one (the templates already made: only nodes, renderers, cloth materials and the
// animators are made). Each iteration destroys the character again, as the stage direction does.
#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/ModelCreate.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <benchmark/benchmark.h>
#include <memory>

namespace {
using namespace atelier;

// The main scene's share of the model builder: stage, facade and builder over one asset cache.
struct AssemblyStage {
    explicit AssemblyStage(AssetCache& cache) : audio(cache, time, log), create(bus, cache, stage, facade, audio, random) {
        facade.Initialize();
        create.Initialize();
    }
    Node& Assemble(int cloth) {
        ModelIndex index;
        index.m_BodySkinIndex = index.m_FaceSkinIndex = 2;
        index.m_HairIndex = 3;
        index.m_EyesIndex = 2;
        index.m_ClothIndex = cloth;
        bus.Publish(Event_Res_CreateModel{index});
        return facade.RequireView(0).GetNode();
    }

    Logger log;
    Time time;
    SilentAudioPlayer audio;
    Random random{1};
    EventBus bus;
    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    ModelFacade facade{bus};
    ModelCreate create;
};

const AssetDatabase& Database() {
    static const AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
    return database;
}

void Register(AssetCache& cache) {
    RegisterCharacterAssets(cache);
    RegisterModelAnimationAssets(cache);
}

// Arg: the garment number (a separate garment on the old body, a combined one).
void BM_AssembleCharacterColdCache(benchmark::State& state) {
    const int cloth = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        auto cache = std::make_unique<AssetCache>(Database());
        Register(*cache);
        auto stage = std::make_unique<AssemblyStage>(*cache);
        state.ResumeTiming();
        Node& root = stage->Assemble(cloth);
        benchmark::DoNotOptimize(&root);
        state.PauseTiming();
        stage.reset(); // the cache must outlive every loader
        cache.reset();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_AssembleCharacterColdCache)->Arg(-1001)->Arg(3004)->Unit(benchmark::kMillisecond);

void BM_AssembleCharacterWarmCache(benchmark::State& state) {
    const int cloth = static_cast<int>(state.range(0));
    AssetCache cache(Database());
    Register(cache);
    AssemblyStage stage(cache);
    stage.scene.DestroyImmediate(stage.Assemble(cloth)); // the templates are made now
    for (auto _ : state) {
        Node& root = stage.Assemble(cloth);
        benchmark::DoNotOptimize(&root);
        stage.scene.DestroyImmediate(root);
    }
}
BENCHMARK(BM_AssembleCharacterWarmCache)->Arg(-1001)->Arg(3004)->Unit(benchmark::kMicrosecond);
} // namespace
