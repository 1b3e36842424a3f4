#include "game/presentation/characters/ModelAnimation.hpp"

#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetCache.hpp"
#include "game/presentation/characters/ModelAnimationClips.hpp"

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace atelier {
namespace {
using Cond = TransitionSpec::Condition;
using Mode = ConditionMode;

// Variants chosen by a float: each band's state takes the values below its bound that no band
// before it took (the last one takes the rest). Transitions are checked in the order they were
// added, so the bands leave no gaps, not even at a bound itself.
struct Band {
    std::string state;
    std::optional<float> below;
};

std::vector<Cond> BandConditions(const std::string& floatName, const Band& band) {
    if (!band.below) return {};
    return {{floatName, Mode::Less, *band.below}};
}

// Any state -> the band's state when the trigger is set and the float falls in the band.
void AddTriggeredBands(AnimatorController& c, const std::string& trigger, const std::string& floatName,
                       const std::vector<Band>& bands, float fade) {
    for (const Band& band : bands) {
        TransitionSpec spec;
        spec.conditions = {{trigger, Mode::If, 0}};
        for (auto& cond : BandConditions(floatName, band)) spec.conditions.push_back(cond);
        spec.duration = fade;
        c.AddTransition(AnimatorController::AnyStateName, band.state, std::move(spec));
    }
}

const std::vector<Band> kIdleBands = {{"Idle_1", 1.5f}, {"Idle_2", 2.5f}, {"Idle_3", std::nullopt}};
} // namespace

std::shared_ptr<AnimatorController> ModelAnimation::BuildController() {
    auto c = std::make_shared<AnimatorController>(std::string(ControllerName));
    using T = AnimatorParameterType;
    c->AddParameter("Idle", T::Trigger).AddParameter("IdleFloat", T::Float, 1);
    c->AddParameter("Pose", T::Trigger).AddParameter("PoseFloat", T::Float, 0);
    c->AddParameter("Walk", T::Trigger);
    c->AddParameter("Happy", T::Trigger).AddParameter("HappyFloat", T::Float, 1);
    for (const char* name : {"Catwalk_Walk", "Catwalk_Idle", "Catwalk_Pose_1", "Catwalk_Pose_2", "Catwalk_Win", "Catwalk_Lose"})
        c->AddParameter(name, T::Trigger);
    c->AddParameter("Catwalk_Pose_Float", T::Float, 0);

    for (int i = 1; i <= ModelAnimationClips::IdleCount; ++i) c->AddState("Idle_" + std::to_string(i), ModelAnimationClips::Idle(i));
    for (int i = 0; i < ModelAnimationClips::WorkPoseCount; ++i)
        c->AddState("Pose_" + std::to_string(i), ModelAnimationClips::WorkPose(i));
    c->AddState("Walk", ModelAnimationClips::Walk());
    c->AddState("Unhappy", ModelAnimationClips::Unhappy());
    for (int i = 1; i <= ModelAnimationClips::HappyCount; ++i)
        c->AddState("Happy_" + std::to_string(i), ModelAnimationClips::Happy(i));

    c->AddState("Catwalk_Walk", ModelAnimationClips::CatwalkWalk());
    c->AddState("Catwalk_Idle", ModelAnimationClips::CatwalkIdle());
    std::vector<std::pair<float, std::shared_ptr<const AnimationClip>>> poses;
    for (int i = 0; i < ModelAnimationClips::CatwalkPoseCount; ++i)
        poses.emplace_back(static_cast<float>(i), ModelAnimationClips::CatwalkPose(i));
    c->AddBlendState("Catwalk_Pose_1", "Catwalk_Pose_Float", std::move(poses));
    c->AddState("Catwalk_Pose_2", ModelAnimationClips::CatwalkChange());
    c->AddState("Catwalk_Win", ModelAnimationClips::CatwalkWin());
    c->AddState("Catwalk_Lose", ModelAnimationClips::CatwalkLose());
    c->SetDefaultState("Idle_1");

    AddTriggeredBands(*c, "Idle", "IdleFloat", kIdleBands, FadeIn);
    AddTriggeredBands(*c, "Pose", "PoseFloat", {{"Pose_0", 0.5f}, {"Pose_1", std::nullopt}}, FadeIn);
    // -1 is the unhappy reaction; 0 (never sent) counts as the first happy one.
    AddTriggeredBands(*c, "Happy", "HappyFloat",
                      {{"Unhappy", -0.5f}, {"Happy_1", 1.5f}, {"Happy_2", 2.5f}, {"Happy_3", std::nullopt}}, FadeIn);
    for (const char* name : {"Walk", "Catwalk_Walk", "Catwalk_Idle", "Catwalk_Pose_1", "Catwalk_Pose_2", "Catwalk_Win", "Catwalk_Lose"}) {
        TransitionSpec spec;
        spec.conditions = {{name, Mode::If, 0}};
        // A struck pose snaps in; the rest ease.
        spec.duration = std::string_view(name) == "Catwalk_Pose_1" ? 0.2f : FadeIn;
        c->AddTransition(AnimatorController::AnyStateName, name, std::move(spec));
    }

    // A reaction plays once, then she settles into the idle the idle float picks.
    for (const char* reaction : {"Unhappy", "Happy_1", "Happy_2", "Happy_3"})
        for (const Band& band : kIdleBands) {
            TransitionSpec spec;
            spec.conditions = BandConditions("IdleFloat", band);
            spec.exitTime = 1.0f;
            spec.duration = FadeBack;
            c->AddTransition(reaction, band.state, std::move(spec));
        }
    return c;
}

void RegisterModelAnimationAssets(AssetCache& cache) {
    cache.RegisterBuilt<AnimatorController>(std::string(ModelAnimation::ControllerName), [] { return ModelAnimation::BuildController(); });
}
} // namespace atelier
