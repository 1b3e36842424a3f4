#include "game/presentation/characters/ModelAnimationMoves.hpp"

#include <cmath>

namespace atelier {
namespace {
}

void ModelAnimationMoves::Breathe(ModelAnimationPose& p, float turns, float depth) {
    const float b = depth * (0.5f - 0.5f * std::cos(2 * kPi * turns));
    p.Turn(RigBone::Spine1, {-1.4f * b, 0, 0});
    p.Turn(RigBone::Spine2, {-1.0f * b, 0, 0});
    p.Turn(RigBone::Neck, {1.8f * b, 0, 0});
    p.Turn(RigBone::RClavicle, {0, 0, 1.6f * b});
    p.Turn(RigBone::LClavicle, {0, 0, -1.6f * b});
}

void ModelAnimationMoves::RelaxedArm(ModelAnimationPose& p, float side, float swing, float out, float elbow) {
    const Quat swingTurn = glm::angleAxis(glm::radians(swing), Vec3(1, 0, 0));
    const Vec3 upper = swingTurn * glm::normalize(Side(side, {out, -1, 0.04f}));
    // The forearm hangs a little further forward: the elbow is soft, never locked.
    const Quat bend = glm::angleAxis(glm::radians(-elbow), Vec3(1, 0, 0));
    const Vec3 fore = bend * upper + Side(side, {0.0f, 0, 0.02f});
    p.AimArm(side, upper, fore);
}

void ModelAnimationMoves::HandOnHip(ModelAnimationPose& p, float side) {
    p.ReachArm(side, Side(side, {0.19f, 0.10f, 0.02f}), Side(side, {1, 0, -0.5f}));
    p.OrientHand(side, Side(side, {-0.55f, -0.75f, 0.35f}), Side(side, {0, 0.2f, 1}));
}

ModelAnimationPose ModelAnimationMoves::Stand(float breathTurns) {
    ModelAnimationPose p;
    p.pelvisOffset = {0, -0.012f, 0};
    Breathe(p, breathTurns);
    RelaxedArm(p, 1);
    RelaxedArm(p, -1);
    p.PlantFeet();
    return p;
}

ModelAnimationPose ModelAnimationMoves::Stride(float phase, const Gait& g) {
    ModelAnimationPose p;
    const float c = std::cos(2 * kPi * phase);
    // Lowest when both feet are down, highest over the standing foot.
    p.pelvisOffset = {g.hipShift * c, -0.030f - (0.008f + g.bounce) * std::cos(4 * kPi * phase), 0};
    p.Turn(RigBone::Pelvis, {0, -g.hipYaw * c, g.hipRoll * c});
    p.Turn(RigBone::Spine, {g.chestUp * 0.5f, g.hipYaw * 0.5f * c, -g.hipRoll * 0.7f * c});
    p.Turn(RigBone::Spine2, {g.chestUp * 0.5f, g.hipYaw * 0.4f * c, -g.hipRoll * 0.3f * c});
    p.Turn(RigBone::Neck, {-g.chestUp, -g.hipYaw * 0.1f * c, 0});
    p.Turn(RigBone::Head, {-1.0f, 0, 2.0f * std::sin(2 * kPi * phase)});
    Breathe(p, phase * 2, 0.5f);

    // Each foot: 60% of the cycle on the ground sliding back, 40% swinging forward in an arc.
    auto foot = [&](float side, float ph, float& toe) {
        ph -= std::floor(ph);
        const float cross = -side * g.cross;
        if (ph < 0.6f) {
            const float u = ph / 0.6f;
            // Heel down flat, then up onto the ball of the foot before it leaves.
            const float roll = Ramp(u, 0.7f, 1.0f);
            toe = 24.0f * roll;
            return Vec3(cross, 0.03f * roll, g.stride * (1 - 2 * u));
        }
        const float u = (ph - 0.6f) / 0.4f;
        toe = Lerp(24.0f, -12.0f, Ramp(u, 0.0f, 0.85f));
        return Vec3(cross, 0.03f * (1 - u) + g.lift * std::sin(kPi * u), -g.stride + 2 * g.stride * Ramp(u, 0.0f, 1.0f));
    };
    float toeR = 0, toeL = 0;
    const Vec3 right = foot(1, phase, toeR);
    const Vec3 left = foot(-1, phase + 0.5f, toeL);
    p.PlantFeet(left, right, toeL, toeR);

    // Arms swing against the legs: the right arm is back when the right foot is forward.
    for (float side : {-1.0f, 1.0f}) {
        const float swing = g.armSwing * c * side;
        RelaxedArm(p, side, swing, g.armOut, g.elbow + 0.5f * std::max(0.0f, -swing));
    }
    return p;
}
} // namespace atelier
