#pragma once
// The clips of "Animator_Model", authored in code: keys are computed from small pose functions
// (see ModelAnimationPose) and baked at 30 keys a second. Every clip keys every bone of the biped
// rig, so any two of them cross-fade cleanly, and the same clip drives a body and a separate
// garment alike.
//
// All clips are in place: a walking character is moved across the stage by the stage direction's
// tweens, so the walk cycles step on the spot and carry no root motion.
#include <memory>

namespace atelier {
class AnimationClip;

class ModelAnimationClips {
public:
    static constexpr int IdleCount = 3;         // variants 1..3
    static constexpr int WorkPoseCount = 2;     // 0 for most steps, 1 for shaving and gluing
    static constexpr int HappyCount = 3;        // 1 spin, 2 clap, 3 thumbs-up
    static constexpr int CatwalkPoseCount = 20; // one per pose number of the pose table, from 0

    // Looping: weight shifts and breathing (1), hands on hips looking round (2), hands clasped
    // rocking on her toes (3).
    static std::shared_ptr<AnimationClip> Idle(int variant);
    // Looping, nearly still so the player can work on her: arms held clear of the dress (0), arms
    // lifted and feet apart (1).
    static std::shared_ptr<AnimationClip> WorkPose(int pose);
    static std::shared_ptr<AnimationClip> Walk();
    // Played once, each with its voice event near the start ("M_happy_1".."M_happy_3").
    static std::shared_ptr<AnimationClip> Happy(int variant);
    // Played once: a stomp, arms crossed, a shake of the head ("M_angry").
    static std::shared_ptr<AnimationClip> Unhappy();

    static std::shared_ptr<AnimationClip> CatwalkWalk();
    static std::shared_ptr<AnimationClip> CatwalkIdle();
    // Looping holds of a struck pose (the cross-fade into it is the strike), 0..CatwalkPoseCount-1.
    static std::shared_ptr<AnimationClip> CatwalkPose(int pose);
    // The short loosening-up between two poses.
    static std::shared_ptr<AnimationClip> CatwalkChange();
    static std::shared_ptr<AnimationClip> CatwalkWin();
    static std::shared_ptr<AnimationClip> CatwalkLose();
};
} // namespace atelier
