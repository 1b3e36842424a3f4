// The catwalk's busiest frame: the three runway models striking their poses (each turn cross-fades
// from the last pose through "Catwalk_Pose_2" into the new "Catwalk_Pose_1" with its pose number),
// their skin matrices as the renderer asks for them, the podiums and models rising, the eight hearts
// in flight, and the three score bubbles projected over the heads through the runway camera.
// Reported per frame: the mean (Google Benchmark's time) and the median and 99th percentile of the
// frames measured one by one.
#include "bench/BenchTiming.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/SkinnedMeshRenderer.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {
using namespace atelier;
constexpr int kModels = 3;
constexpr int kHearts = 8;

struct Runway {
    Scene scene{"bench", 0};
    AnimationSystem animation;
    TweenManager tweens;
    Camera* camera = nullptr;
    std::vector<Node*> roots, podiums, hearts, faces;
    std::vector<Animator*> animators;
    std::vector<SkinnedMeshRenderer*> skins;
    std::vector<Mat4> matrices;
    int frame = 0;

    Runway() {
        const std::shared_ptr<const AnimatorController> controller = ModelAnimation::BuildController();
        const float xs[kModels] = {0, -0.65f, 0.65f};
        for (int i = 0; i < kModels; ++i) {
            Node& spot = scene.CreateNode("Model");
            spot.SetLocalPosition({xs[i], 0, -1});
            ModelView& view = CharacterBuilder::Assemble(scene, &spot, {1 + i, 1 + i, 1 + i}, 3001 + i);
            for (Node* piece : {&view.M_Model->GetNode(), view.m_ClothPoint ? view.m_ClothPoint->Child(0) : nullptr}) {
                if (!piece) continue;
                auto& a = piece->AddComponent<Animator>();
                a.SetController(controller);
                animators.push_back(&a);
            }
            roots.push_back(&spot);
            faces.push_back(view.M_Model->m_FacePoint ? view.M_Model->m_FacePoint : &spot);
            podiums.push_back(&scene.CreateNode("Podium"));
        }
        for (int i = 0; i < kHearts; ++i) hearts.push_back(&scene.CreateNode("Heart"));
        Node& cam = scene.CreateNode("Camera");
        cam.SetPosition({0, 1.45f, -6.1f});
        camera = &cam.AddComponent<Camera>();
        for (auto& root : scene.Roots()) root->GetComponentsInChildren(skins);
    }

    void Turn() {
        // A new turn: out of the last pose, into the next, and everything rising.
        for (std::size_t i = 0; i < animators.size(); ++i) {
            animators[i]->SetFloat("Catwalk_Pose_Float", static_cast<float>((frame / 30 + i) % 20));
            animators[i]->SetTrigger(frame % 60 == 0 ? "Catwalk_Pose_2" : "Catwalk_Pose_1");
        }
        for (int i = 0; i < kModels; ++i) {
            tweens.LocalMoveY(*podiums[static_cast<std::size_t>(i)], 0.1f * static_cast<float>(frame % 4), 0.5f);
            tweens.MoveY(*roots[static_cast<std::size_t>(i)], 0.1f * static_cast<float>(frame % 4), 0.5f);
        }
        for (Node* h : hearts) {
            h->SetLocalPosition(Vec3(0));
            tweens.Move(*h, Vec3(-290, 470, 0), 0.75f);
        }
    }

    void Frame() {
        if (frame % 30 == 0) Turn();
        ++frame;
        tweens.Update(bench::kFrame, bench::kFrame);
        animation.Update(scene, bench::kFrame);
        for (auto* s : skins) {
            s->ComputeSkinMatrices(matrices);
            benchmark::DoNotOptimize(matrices.data());
        }
        for (Node* f : faces) benchmark::DoNotOptimize(camera->WorldToScreenPoint(f->Position() + Vec3(-0.12f, 0.4f, 0), Vec2(720, 1280)));
    }
};

void BM_Catwalk_TurnFrame(benchmark::State& state) {
    Runway runway;
    for (int i = 0; i < 10; ++i) runway.Frame();
    std::vector<double> frames;
    frames.reserve(1 << 16);
    for (auto _ : state) {
        const auto t0 = std::chrono::steady_clock::now();
        runway.Frame();
        const auto t1 = std::chrono::steady_clock::now();
        frames.push_back(std::chrono::duration<double, std::micro>(t1 - t0).count());
    }
    std::sort(frames.begin(), frames.end());
    const auto at = [&](double q) { return frames.empty() ? 0.0 : frames[static_cast<std::size_t>(q * static_cast<double>(frames.size() - 1))]; };
    state.counters["median_us"] = at(0.5);
    state.counters["p99_us"] = at(0.99);
    state.counters["animators"] = static_cast<double>(runway.animators.size());
}
BENCHMARK(BM_Catwalk_TurnFrame)->Unit(benchmark::kMicrosecond);
} // namespace
