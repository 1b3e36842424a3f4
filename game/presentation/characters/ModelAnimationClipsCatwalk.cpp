// The runway: the model's walk, her waiting stance, the struck poses, the win and the loss.
#include "engine/anim/AnimationClip.hpp"
#include "game/presentation/characters/ModelAnimationClips.hpp"
#include "game/presentation/characters/ModelAnimationMoves.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
using M = ModelAnimationMoves;

// Arms of a struck pose (five sets) ...
void PoseArms(ModelAnimationPose& p, int set) {
    switch (set) {
    case 0: // both hands on the hips
        M::HandOnHip(p, 1);
        M::HandOnHip(p, -1);
        break;
    case 1: // right hand behind the head, elbow high
        p.ReachArm(1, {0.09f, 0.62f, -0.06f}, {1, 0.6f, 0.1f});
        p.OrientHand(1, {-1, 0.1f, 0}, {0, 1, 0});
        M::HandOnHip(p, -1);
        break;
    case 2: // right arm flung up high
        p.AimArm(1, glm::normalize(Vec3(0.35f, 1, 0.08f)), glm::normalize(Vec3(0.2f, 1, 0.15f)));
        M::HandOnHip(p, -1);
        break;
    case 3: // finger to the chin, the other arm across the waist
        p.ReachArm(1, {0.05f, 0.47f, 0.13f}, {1, -1, 0.2f});
        p.OrientHand(1, {-0.3f, 0.8f, 0.2f}, {0, 0, 1});
        p.ReachArm(-1, {0.07f, 0.13f, 0.15f}, {-1, -0.4f, 0.1f});
        p.OrientHand(-1, {1, -0.2f, 0.2f}, {0, 0.3f, 1});
        break;
    default: // both arms up in a wide V
        for (float side : {-1.0f, 1.0f})
            p.AimArm(side, glm::normalize(M::Side(side, {0.7f, 1, 0.1f})), glm::normalize(M::Side(side, {0.45f, 1, 0.2f})));
        break;
    }
}

// ... and of the hips and legs (four sets); the feet are planted last.
void PoseLegs(ModelAnimationPose& p, int set, Vec3& left, Vec3& right, float& toeL, float& toeR) {
    switch (set) {
    case 0: // hip popped right, left foot crossed in front on its toes
        p.pelvisOffset += Vec3(0.04f, -0.025f, 0);
        p.Turn(RigBone::Pelvis, {0, -4, 6}).Turn(RigBone::Spine, {0, 3, -7});
        left = {0.04f, 0.02f, 0.09f}, toeL = 15;
        break;
    case 1: // the same to the left
        p.pelvisOffset += Vec3(-0.04f, -0.025f, 0);
        p.Turn(RigBone::Pelvis, {0, 4, -6}).Turn(RigBone::Spine, {0, -3, 7});
        right = {-0.04f, 0.02f, 0.09f}, toeR = 15;
        break;
    case 2: // feet wide, leaning in towards the camera
        p.pelvisOffset += Vec3(0, -0.035f, -0.02f);
        p.Turn(RigBone::Spine, {6, 0, 0}).Turn(RigBone::Spine1, {4, 0, 0}).Turn(RigBone::Head, {-10, 0, 0});
        left = {-0.1f, 0, 0}, right = {0.1f, 0, 0};
        break;
    default: // left knee turned in, up on the ball of the foot
        p.pelvisOffset += Vec3(0.02f, -0.035f, 0);
        p.Turn(RigBone::Pelvis, {0, 8, 3}).Turn(RigBone::Spine, {0, -6, -3});
        left = {0.05f, 0.045f, 0.04f}, toeL = 28;
        break;
    }
}

ModelAnimationPose Struck(int pose, float t) {
    ModelAnimationPose p;
    p.pelvisOffset = {0, -0.01f, 0};
    // A little individuality per pose number: the chest's turn and the head's tilt.
    const float twist = static_cast<float>((pose * 7) % 5 - 2) * 4;
    const float tilt = static_cast<float>((pose * 3) % 5 - 2) * 5;
    p.Turn(RigBone::Spine2, {-2, twist, 0});
    p.Turn(RigBone::Head, {-4, -twist * 0.6f, tilt + 1.5f * Wave(t / 3)});
    M::Breathe(p, t / 3);
    p.Turn(RigBone::Pelvis, {0, 0, 0.8f * Wave(t / 3 + 0.25f)});
    Vec3 left(0), right(0);
    float toeL = 0, toeR = 0;
    PoseLegs(p, (pose / 5) % 4, left, right, toeL, toeR);
    PoseArms(p, pose % 5);
    p.PlantFeet(left, right, toeL, toeR);
    return p;
}

ModelAnimationPose Waiting(float t) {
    const float s = Wave(t / 4);
    ModelAnimationPose p;
    p.pelvisOffset = {0.04f + 0.008f * s, -0.025f, 0};
    p.Turn(RigBone::Pelvis, {0, -5, 6 + s}).Turn(RigBone::Spine, {-3, 4, -6 - s}).Turn(RigBone::Spine2, {-2, 0, 0});
    M::Breathe(p, t / 4);
    p.Turn(RigBone::Head, {-6, -4 + 5 * Wave(t / 4 + 0.2f), -4 + 2 * s});
    M::RelaxedArm(p, 1, 2 * s, 0.36f, 12);
    M::HandOnHip(p, -1);
    p.PlantFeet({0.03f, 0.015f, 0.08f}, {0, 0, 0}, 10, 0);
    return p;
}

ModelAnimationPose Loosen(float t) {
    ModelAnimationPose p = M::Stand(t);
    const float shimmy = Wave(t * 2);
    p.Turn(RigBone::RClavicle, {0, 0, 5 * shimmy}).Turn(RigBone::LClavicle, {0, 0, 5 * shimmy});
    p.Turn(RigBone::Spine2, {0, 4 * shimmy, 0});
    p.Turn(RigBone::Head, {-4, 12 * Wave(t), 6 * shimmy});
    return p;
}

// Jumping for joy, both fists up, again and again.
ModelAnimationPose Jump(float t) {
    const float u = t / 1.2f;
    const float crouch = Bump(u, 0.0f, 0.18f, 0.22f, 0.36f) + Bump(u, 0.62f, 0.72f, 0.74f, 0.9f) * 0.6f;
    const float air = std::max(0.0f, std::sin(kPi * (u - 0.3f) / 0.34f)) * (u > 0.3f && u < 0.64f ? 1.0f : 0.0f);
    ModelAnimationPose p;
    p.pelvisOffset = {0, -0.02f - 0.07f * crouch + 0.09f * air, 0};
    p.Turn(RigBone::Spine, {10 * crouch - 4 * air, 0, 0}).Turn(RigBone::Head, {-10 * air - 2, 0, 0});
    M::Breathe(p, u, 0.6f);
    const float pump = 0.35f + 0.65f * air;
    for (float side : {-1.0f, 1.0f}) {
        const Vec3 upper = glm::normalize(glm::mix(M::Side(side, {0.9f, -0.2f, 0.3f}), M::Side(side, {0.55f, 1, 0.1f}), pump));
        const Vec3 fore = glm::normalize(glm::mix(M::Side(side, {0.2f, 0.6f, 0.6f}), M::Side(side, {0.3f, 1, 0.15f}), pump));
        p.AimArm(side, upper, fore);
    }
    // In the air the feet leave the floor with the hips, toes pointed.
    const float off = 0.09f * air;
    p.PlantFeet({0, off, 0}, {0, off, 0}, 25 * air, 25 * air);
    return p;
}

// Let down: shoulders drop, head hangs and shakes slowly, a sigh now and then.
ModelAnimationPose Slump(float t) {
    const float sigh = Bump(t, 0.3f, 1.0f, 1.3f, 2.2f);
    ModelAnimationPose p;
    p.pelvisOffset = {-0.015f, -0.03f, -0.01f};
    p.Turn(RigBone::Pelvis, {0, 0, -3});
    p.Turn(RigBone::Spine, {6, 0, 2}).Turn(RigBone::Spine1, {5, 0, 0}).Turn(RigBone::Spine2, {5 - 3 * sigh, 0, 0});
    p.Turn(RigBone::Neck, {10, 0, 0});
    p.Turn(RigBone::Head, {16 - 4 * sigh, 10 * Wave(t / 3), 4});
    for (float side : {-1.0f, 1.0f}) {
        p.Turn(side > 0 ? RigBone::RClavicle : RigBone::LClavicle, {0, 0, -side * (6 - 4 * sigh)});
        // Arms hang limp, a touch forward of the body.
        M::RelaxedArm(p, side, -10, 0.4f, 8);
    }
    p.PlantFeet({0.01f, 0, 0.01f}, {-0.01f, 0, 0});
    return p;
}
} // namespace

std::shared_ptr<AnimationClip> ModelAnimationClips::CatwalkWalk() {
    Gait runway;
    runway.stride = 0.2f;
    runway.lift = 0.06f;
    runway.cross = 0.075f;
    runway.hipShift = 0.03f;
    runway.hipRoll = 6;
    runway.hipYaw = 8;
    runway.armSwing = 13;
    runway.armOut = 0.42f; // clear of a flared skirt
    runway.elbow = 10;
    runway.chestUp = -6;
    runway.bounce = 0.004f;
    constexpr float cycle = 1.0f;
    return ModelAnimationPose::Bake("Model_Catwalk_Walk", cycle, true, [runway](float t) { return M::Stride(t / cycle, runway); });
}

std::shared_ptr<AnimationClip> ModelAnimationClips::CatwalkIdle() { return ModelAnimationPose::Bake("Model_Catwalk_Idle", 4, true, Waiting); }

std::shared_ptr<AnimationClip> ModelAnimationClips::CatwalkPose(int pose) {
    if (pose < 0 || pose >= CatwalkPoseCount)
        throw std::invalid_argument("characters: no catwalk pose clip " + std::to_string(pose) + " (0 to " +
                                    std::to_string(CatwalkPoseCount - 1) + ")");
    return ModelAnimationPose::Bake("Model_Catwalk_Pose_" + std::to_string(pose), 3, true,
                                    [pose](float t) { return Struck(pose, t); });
}

std::shared_ptr<AnimationClip> ModelAnimationClips::CatwalkChange() { return ModelAnimationPose::Bake("Model_Catwalk_Change", 1, true, Loosen); }
std::shared_ptr<AnimationClip> ModelAnimationClips::CatwalkWin() { return ModelAnimationPose::Bake("Model_Catwalk_Win", 1.2f, true, Jump); }
std::shared_ptr<AnimationClip> ModelAnimationClips::CatwalkLose() { return ModelAnimationPose::Bake("Model_Catwalk_Lose", 3, true, Slump); }
} // namespace atelier
