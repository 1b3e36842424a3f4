// Idles, working poses and the walk.
#include "game/presentation/characters/ModelAnimationClips.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "game/presentation/characters/ModelAnimationMoves.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
using M = ModelAnimationMoves;

// Relaxed: the weight rolls from one leg to the other, the head follows with a small tilt.
ModelAnimationPose IdleShift(float t) {
    // s and c are a quarter turn apart, so the yaw peaks as the sideways roll passes through
    // centre. Over the 4 s clip t / 4 makes one turn and t / 2 two, which lets the loop close.
    const float s = Wave(t / 4), c = Wave(t / 4 + 0.25f);
    ModelAnimationPose p;
    // Squaring s dips the hips at both ends of the shift: -0.014 at centre, -0.022 over either
    // leg.
    p.pelvisOffset = {0.03f * s, -0.014f - 0.008f * s * s, 0};
    p.Turn(RigBone::Pelvis, {0, 3 * c, 4 * s});
    // Spine and Spine1 undo the pelvis roll: 4 - 3 - 1.5 leaves about -0.5 degrees at full shift,
    // so the chest stays nearly level.
    p.Turn(RigBone::Spine, {0, -2 * c, -3 * s});
    p.Turn(RigBone::Spine1, {0, 0, -1.5f * s});
    M::Breathe(p, t / 4);
    p.Turn(RigBone::Head, {-2 + 1.5f * Wave(t / 2), 6 * Wave(t / 4 + 0.1f), 5 * s});
    M::RelaxedArm(p, 1, 3 * c, 0.42f + 0.04f * s, 16);
    M::RelaxedArm(p, -1, -3 * c, 0.42f - 0.04f * s, 16);
    p.PlantFeet({-0.01f, 0, 0.02f}, {0.01f, 0, 0});
    return p;
}

// Hands on hips, weight on the right leg, looking round the shop.
ModelAnimationPose IdleHips(float t) {
    const float s = Wave(t / 5);
    ModelAnimationPose p;
    // The sideways offset stays between 0.025 and 0.045, so the weight never leaves the right leg
    // and the left foot can rest forward.
    p.pelvisOffset = {0.035f + 0.01f * s, -0.02f, 0};
    p.Turn(RigBone::Pelvis, {0, -6, 5 + 2 * s});
    p.Turn(RigBone::Spine, {-2, 4, -5 - 1.5f * s});
    p.Turn(RigBone::Spine2, {0, 0, -1});
    M::Breathe(p, t / 2.5f);
    p.Turn(RigBone::Neck, {0, 10 * s, 0});
    p.Turn(RigBone::Head, {-3, 14 * s, 6 * Wave(t / 5 + 0.25f)});
    M::HandOnHip(p, 1);
    M::HandOnHip(p, -1);
    p.PlantFeet({-0.05f, 0, 0.07f}, {0, 0, 0}, 4, 0);
    return p;
}

// Hands clasped in front, rocking up onto her toes and back, swaying cheerfully.
ModelAnimationPose IdleRock(float t) {
    // Runs 0 to 1 and back every 2 s, twice per 4 s clip, starting and ending flat on the floor.
    const float rise = 0.5f - 0.5f * std::cos(2 * 3.14159265f * t / 2);
    const float sway = Wave(t / 4);
    ModelAnimationPose p;
    // The hips climb 0.028 while the feet lift 0.03, so the knees hardly change their bend as she
    // rises.
    p.pelvisOffset = {0.012f * sway, -0.016f + 0.028f * rise, 0.008f * rise};
    p.Turn(RigBone::Pelvis, {0, 0, 2 * sway});
    p.Turn(RigBone::Spine, {1, 5 * sway, -2 * sway});
    M::Breathe(p, t / 2);
    p.Turn(RigBone::Head, {2 - 2 * rise, -4 * sway, 8 * Wave(t / 4 + 0.25f)});
    for (float side : {-1.0f, 1.0f}) {
        p.ReachArm(side, M::Side(side, {0.035f, -0.03f, 0.17f}), M::Side(side, {1, -0.3f, -0.4f}));
        p.OrientHand(side, M::Side(side, {-0.7f, -0.6f, 0.3f}), {0, 0.3f, 1});
    }
    const float lift = 0.03f * rise;
    // Foot pitch that matches the heel lift, with 0.125 as the hypotenuse: a full lift of 0.03
    // gives asin(0.24), about 13.9 degrees. A lift above 0.125 would yield NaN.
    const float toe = glm::degrees(std::asin(lift / 0.125f));
    p.PlantFeet({0, lift, 0}, {0, lift, 0}, toe, toe);
    return p;
}

// Arms held out clear of the dress; nearly still, for painting, ironing, cutting.
ModelAnimationPose WorkOpen(float t) {
    ModelAnimationPose p;
    p.pelvisOffset = {0, -0.008f, 0};
    M::Breathe(p, t / 3, 0.8f);
    p.Turn(RigBone::Head, {-1, 3 * Wave(t / 3), 2 * Wave(t / 3 + 0.25f)});
    for (float side : {-1.0f, 1.0f})
        p.AimArm(side, glm::normalize(M::Side(side, {0.95f, -1, 0.12f})), glm::normalize(M::Side(side, {0.8f, -1, 0.35f})));
    p.PlantFeet({-0.03f, 0, 0}, {0.03f, 0, 0});
    return p;
}

// Arms lifted to the sides and feet apart, so arms and legs are open for the razor and the wax.
ModelAnimationPose WorkLifted(float t) {
    ModelAnimationPose p;
    p.pelvisOffset = {0, -0.02f, 0};
    M::Breathe(p, t / 3, 0.8f);
    p.Turn(RigBone::Head, {-4, 3 * Wave(t / 3), 2 * Wave(t / 3 + 0.25f)});
    for (float side : {-1.0f, 1.0f}) {
        // The sign follows the side because the clavicles mirror each other; as in Breathe,
        // positive on the right and negative on the left raises both shoulders.
        p.Turn(side > 0 ? RigBone::RClavicle : RigBone::LClavicle, {0, 0, side * 4});
        p.AimArm(side, glm::normalize(M::Side(side, {1, -0.32f, 0.06f})), glm::normalize(M::Side(side, {1, -0.12f, 0.2f})));
    }
    p.PlantFeet({-0.09f, 0, 0}, {0.09f, 0, 0});
    return p;
}
} // namespace

// Each length must stay a whole number of its pose function's periods, or the loop jumps at the
// seam. Variants count from 1; anything else throws.
std::shared_ptr<AnimationClip> ModelAnimationClips::Idle(int variant) {
    switch (variant) {
    case 1: return ModelAnimationPose::Bake("Model_Idle_1", 4, true, IdleShift);
    case 2: return ModelAnimationPose::Bake("Model_Idle_2", 5, true, IdleHips);
    case 3: return ModelAnimationPose::Bake("Model_Idle_3", 4, true, IdleRock);
    default: throw std::invalid_argument("characters: no idle clip " + std::to_string(variant) + " (1 to 3)");
    }
}

// Counts from 0, unlike Idle. Both poses run on t / 3, hence the 3 s length.
std::shared_ptr<AnimationClip> ModelAnimationClips::WorkPose(int pose) {
    switch (pose) {
    case 0: return ModelAnimationPose::Bake("Model_Pose_0", 3, true, WorkOpen);
    case 1: return ModelAnimationPose::Bake("Model_Pose_1", 3, true, WorkLifted);
    default: throw std::invalid_argument("characters: no working pose clip " + std::to_string(pose) + " (0 or 1)");
    }
}

std::shared_ptr<AnimationClip> ModelAnimationClips::Walk() {
    Gait gait;
    constexpr float cycle = 0.9f;
    // Dividing by cycle turns seconds into Stride's phase: 0.45 s gives 0.5, the left heel strike.
    // The gait is captured by value, so the function holds its own copy.
    return ModelAnimationPose::Bake("Model_Walk", cycle, true, [gait](float t) { return M::Stride(t / cycle, gait); });
}
} // namespace atelier
