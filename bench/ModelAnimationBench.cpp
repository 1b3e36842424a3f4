// The model animation of one frame: six characters (a body and a separate garment each, both
// playing "Animator_Model"), ticked as the frame loop does through the AnimationSystem, then the
// skin matrices of every skinned renderer (body and garment pieces) as the renderer asks for them.
// Walking is measured in a cross-fade (two states blended), the costlier case.
#include "bench/BenchTiming.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"

#include <benchmark/benchmark.h>
#include <memory>
#include <vector>

namespace {
using namespace atelier;
constexpr int kWalkingCharacters = 6;

struct ModelStage {
    Scene scene{"bench", 0};
    AnimationSystem animation;
    std::vector<Animator*> animators;
    std::vector<SkinnedMeshRenderer*> skins;
    std::vector<Mat4> matrices;

    ModelStage() {
        const std::shared_ptr<const AnimatorController> controller = ModelAnimation::BuildController();
        const int cloth[] = {-101, -102, -2001, 4001, -101, -102};
        for (int i = 0; i < kWalkingCharacters; ++i) {
            Node& spot = scene.CreateNode("Spot");
            spot.SetLocalPosition({static_cast<float>(i), 0, 0});
            ModelView& view = CharacterBuilder::Assemble(scene, &spot, {1 + i % 3, 1 + i % 6, 1 + i % 3}, cloth[i]);
            for (Node* piece : {&view.M_Model->GetNode(), view.m_ClothPoint->Child(0)}) {
                if (!piece) continue;
                auto& a = piece->AddComponent<Animator>();
                a.SetController(controller);
                a.SetApplyRootMotion(true);
                animators.push_back(&a);
            }
        }
        std::vector<SkinnedMeshRenderer*> found;
        for (auto& root : scene.Roots()) root->GetComponentsInChildren(found);
        skins = std::move(found);
    }
    void Frame() {
        animation.Update(scene, bench::kFrame);
        for (auto* s : skins) {
            s->ComputeSkinMatrices(matrices);
            benchmark::DoNotOptimize(matrices.data());
        }
    }
};

void BM_ModelAnimation_SixCharactersIdle(benchmark::State& state) {
    ModelStage stage;
    for (int i = 0; i < 10; ++i) stage.Frame();
    for (auto _ : state) stage.Frame();
    state.counters["animators"] = static_cast<double>(stage.animators.size());
    state.counters["skinned"] = static_cast<double>(stage.skins.size());
}
BENCHMARK(BM_ModelAnimation_SixCharactersIdle)->Unit(benchmark::kMicrosecond);

void BM_ModelAnimation_SixCharactersCrossFading(benchmark::State& state) {
    ModelStage stage;
    for (int i = 0; i < 10; ++i) stage.Frame();
    int frame = 0;
    for (auto _ : state) {
        // Keep every character inside a 0.25 s cross-fade: a new trigger every 12 frames.
        if (frame++ % 12 == 0)
            for (auto* a : stage.animators) a->SetTrigger(frame % 24 == 1 ? "Walk" : "Idle");
        stage.Frame();
    }
    state.counters["animators"] = static_cast<double>(stage.animators.size());
}
BENCHMARK(BM_ModelAnimation_SixCharactersCrossFading)->Unit(benchmark::kMicrosecond);
} // namespace
