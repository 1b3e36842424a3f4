#pragma once
// Building blocks the clips of "Animator_Model" share: breathing, relaxed arms, hands on hips,
// and a walk cycle whose feet follow set paths (legs solved to them), tuned per gait.
#include "game/presentation/characters/ModelAnimationPose.hpp"

namespace atelier {
struct Gait {
    float stride = 0.19f;     // how far each foot travels forwards and back of the hip, metres
    float lift = 0.07f;       // height of the foot at mid-swing
    float cross = 0.0f;       // feet placed this far towards the midline (the runway's crossing step)
    float hipShift = 0.012f;  // sideways shift of the hips over the standing foot
    float hipRoll = 3.0f;     // degrees
    float hipYaw = 6.0f;      // degrees; the forward leg's hip leads
    float armSwing = 18.0f;   // degrees either way
    float armOut = 0.36f;     // how far the arms hang out from the body (slope)
    float elbow = 14.0f;      // resting elbow bend, degrees
    float chestUp = -3.0f;    // spine pitch; negative stands tall
    float bounce = 0.008f;    // extra bob at mid-stance
};

struct ModelAnimationMoves {
    // x mirrored for the side (+1 right, -1 left): directions authored for the right side.
    static Vec3 Side(float side, const Vec3& right) { return {side * right.x, right.y, right.z}; }
    // One breath through the phase in turns: chest lifts, shoulders rise a touch.
    static void Breathe(ModelAnimationPose& p, float turns, float depth = 1.0f);
    // Arms hanging loosely, swung forwards (-) or back (+) by degrees.
    static void RelaxedArm(ModelAnimationPose& p, float side, float swing = 0, float out = 0.42f, float elbow = 16.0f);
    // The hand of that side resting on the hip, elbow out.
    static void HandOnHip(ModelAnimationPose& p, float side);
    // A standing pose at its most basic: hips lowered a little, feet planted, arms relaxed,
    // breathing at the given phase.
    static ModelAnimationPose Stand(float breathTurns);
    // The walk cycle at phase 0..1 (right heel strikes at 0, left at 0.5).
    static ModelAnimationPose Stride(float phase, const Gait& gait);
};
} // namespace atelier
