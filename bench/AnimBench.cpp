// Animation: one frame of six characters on the stage (a 30-bone skeleton each, two clips blended
// by a float as the idle variants are), the same through the frame's AnimationSystem walk in a
// scene of a few thousand other nodes, and one frame of a cut timeline.
#include "bench/BenchTiming.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/Skeleton.hpp"
#include "engine/anim/TimelinePlayer.hpp"
#include "engine/scene/Scene.hpp"

#include <benchmark/benchmark.h>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {
using namespace atelier;
constexpr int kAnimatedCharacters = 6;

// Hips and pelvis, four spine bones, neck and head, and arms of six and legs of five bones a side:
// 30 bones.
std::vector<BoneDefinition> Bones() {
    std::vector<BoneDefinition> b{{"Bip001", "", {0, 1, 0}}, {"Bip001 Pelvis", "Bip001"}};
    std::string parent = "Bip001 Pelvis";
    for (int i = 0; i < 4; ++i) {
        std::string name = "Bip001 Spine" + std::to_string(i);
        b.push_back({name, parent, {0, 0.12f, 0}});
        parent = name;
    }
    b.push_back({"Bip001 Neck", parent, {0, 0.1f, 0}});
    b.push_back({"Bip001 Head", "Bip001 Neck", {0, 0.1f, 0}});
    for (const char* side : {"L", "R"}) {
        std::string p = "Bip001 Spine3";
        for (const char* part : {"Clavicle", "UpperArm", "Forearm", "Hand", "Finger0", "Finger1"}) {
            std::string name = std::string("Bip001 ") + side + " " + part;
            b.push_back({name, p, {0.1f, 0, 0}});
            p = name;
        }
        p = "Bip001 Pelvis";
        for (const char* part : {"Thigh", "Calf", "Foot", "Toe0", "Toe1"}) {
            std::string name = std::string("Bip001 ") + side + " " + part;
            b.push_back({name, p, {0, -0.2f, 0}});
            p = name;
        }
    }
    return b;
}

// A second of motion at 30 keys a second on every bone: rotations everywhere, position on the hips.
std::shared_ptr<AnimationClip> Clip(const std::vector<BoneDefinition>& bones, std::string name, float phase) {
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    clip->SetLoop(true);
    for (std::size_t b = 0; b < bones.size(); ++b)
        for (int k = 0; k <= 30; ++k) {
            const float t = k / 30.0f;
            const float a = 20 * std::sin(6.2831853f * t + phase + static_cast<float>(b));
            clip->AddEulerKey(bones[b].name, t, {a, a * 0.5f, 0});
            if (b == 0) clip->AddPositionKey(bones[b].name, t, {0, 1 + 0.02f * std::sin(6.2831853f * t), 0});
        }
    return clip;
}

struct AnimStage {
    Scene scene{"bench", 0};
    std::vector<Animator*> animators;
    explicit AnimStage(int clutter = 0) {
        const auto bones = Bones();
        auto c = std::make_shared<AnimatorController>("Animator_Model");
        c->AddParameter("IdleFloat", AnimatorParameterType::Float, 1.5f);
        c->AddBlendState("Idle", "IdleFloat", {{1, Clip(bones, "Idle_1", 0)}, {2, Clip(bones, "Idle_2", 1.3f)}});
        for (int i = 0; i < kAnimatedCharacters; ++i) {
            Node& model = scene.CreateNode("Model_" + std::to_string(i));
            Skeleton::Create(model, bones);
            auto& a = model.AddComponent<Animator>();
            a.SetController(c);
            animators.push_back(&a);
        }
        // The rest of a room: nodes the animation walk passes over.
        for (int i = 0; i < clutter; ++i) {
            Node& group = scene.CreateNode("Group_" + std::to_string(i));
            for (int k = 0; k < 9; ++k) scene.CreateNode("Piece", &group);
        }
    }
};

void BM_AnimateSixCharacters(benchmark::State& state) {
    AnimStage stage;
    for (auto _ : state)
        for (Animator* a : stage.animators) a->Tick(bench::kFrame);
    state.SetItemsProcessed(state.iterations() * kAnimatedCharacters);
    state.counters["bones"] = static_cast<double>(Bones().size());
}
BENCHMARK(BM_AnimateSixCharacters)->Unit(benchmark::kMicrosecond);

void BM_AnimationSystemFrame(benchmark::State& state) {
    AnimStage stage(static_cast<int>(state.range(0)));
    AnimationSystem system;
    for (auto _ : state) system.Update(stage.scene, bench::kFrame);
    state.counters["nodes"] = static_cast<double>(stage.scene.NodeCount());
}
BENCHMARK(BM_AnimationSystemFrame)->Arg(0)->Arg(300)->Unit(benchmark::kMicrosecond);

void BM_CutTimelineFrame(benchmark::State& state) {
    Scene scene("bench", 0);
    Node& root = scene.CreateNode("Clothes_TimeLine_Avatar_1");
    const auto bones = Bones();
    Node& avatar = scene.CreateNode("Avatar", &root);
    Skeleton::Create(avatar, bones);
    auto tl = std::make_shared<TimelineAsset>("Cut");
    auto cut = Clip(bones, "Cut", 0);
    tl->AddAnimationTrack("Avatar", "Avatar", cut);
    for (int i = 0; i < 40; ++i) {
        scene.CreateNode("Line_" + std::to_string(i), &root);
        tl->AddActivationTrack("Line " + std::to_string(i), "Line_" + std::to_string(i)).AddInterval(0, 0.025 * i);
    }
    for (int i = 0; i < 20; ++i) tl->AddMarker(0.05 * i, "_PushEventPause");
    tl->SetDuration(1);
    auto& player = root.AddComponent<TimelinePlayer>();
    player.SetAsset(tl);
    player.SetWrapMode(TimelineWrapMode::Loop);
    player.Play();
    for (auto _ : state) player.Tick(bench::kFrame);
}
BENCHMARK(BM_CutTimelineFrame)->Unit(benchmark::kMicrosecond);
} // namespace
