#pragma once
// "Animator_Model", the animation controller of every animated character piece (body, separate
// garment, combined garment), built in code with its clips and registered as a built asset.
//
// Parameters: the triggers "Idle", "Pose", "Walk", "Happy" and the six "Catwalk_*" triggers, and
// the floats "IdleFloat", "PoseFloat", "HappyFloat", "Catwalk_Pose_Float" that pick a variant.
// States, each entered from any state when its trigger is set, the float choosing among variants:
//   "Idle_1".."Idle_3"   by IdleFloat (below 1.5, below 2.5, above), looping
//   "Pose_0", "Pose_1"   by PoseFloat (below 0.5, above), looping working poses
//   "Walk"               a walk on the spot (the stage direction moves her), looping
//   "Unhappy", "Happy_1".."Happy_3"  by HappyFloat (below 0, below 1.5, below 2.5, above), once,
//                        then back to "Idle_1"
//   "Catwalk_Walk", "Catwalk_Idle", "Catwalk_Pose_1" (a blend over Catwalk_Pose_Float of one
//   struck pose per pose number from 0), "Catwalk_Pose_2", "Catwalk_Win", "Catwalk_Lose"
// The default state is "Idle_1". No root-motion bone is named: switching root motion on moves
// nothing, and a walking character goes where the stage direction's tweens take her.
#include <memory>
#include <string_view>

namespace atelier {
class AnimatorController;
class AssetCache;

class ModelAnimation {
public:
    static constexpr std::string_view ControllerName = "Animator_Model";
    // Seconds of the cross-fades into the stage states and back to idle.
    static constexpr float FadeIn = 0.25f;
    static constexpr float FadeBack = 0.4f;

    static std::shared_ptr<AnimatorController> BuildController();
};

// Registers "Animator_Model" (an AnimatorController, built once per load).
void RegisterModelAnimationAssets(AssetCache& cache);
} // namespace atelier
