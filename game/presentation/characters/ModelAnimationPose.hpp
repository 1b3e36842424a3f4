#pragma once
// One frame of the biped, as the procedural clips of "Animator_Model" author it: a local rotation
// for every bone and an offset of the pelvis from its rest place, plus the small helpers the clips
// pose with (arm directions, legs solved to keep the feet planted), and the baking of a pose
// function into a clip.
//
// Conventions, in the piece's own space (she faces +z, her right is +x): Turn takes Euler degrees
// (x, y, z). On the spine and head +x bends forward, +z leans to her left, +y turns to her right.
// On a leg -x swings it forward and +x on the calf bends the knee. On an arm -x swings it forward
// and side * z (+1 right, -1 left) lifts it out to the side.
//
// Tracks name bones by their single names, so the clips find them under any piece that carries
// the rig (a body, a separate garment, a combined garment) and every piece moves alike. The root
// "Bip001" only ever turns about the vertical; height changes go on the pelvis, so the builds of
// different leg length keep their own standing height.
#include "engine/core/Math.hpp"

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace atelier {
class AnimationClip;

enum class RigBone : std::size_t {
    Root, Pelvis, Spine, Spine1, Spine2, Neck, Head,
    LClavicle, LUpperArm, LForearm, LHand,
    RClavicle, RUpperArm, RForearm, RHand,
    LThigh, LCalf, LFoot,
    RThigh, RCalf, RFoot,
    Count
};

struct ModelAnimationPose {
    static constexpr std::size_t BoneCount = static_cast<std::size_t>(RigBone::Count);
    static const std::string& BoneName(RigBone bone);

    Vec3 pelvisOffset{0};
    std::array<Quat, BoneCount> rotation{};

    ModelAnimationPose();

    Quat& operator[](RigBone b) { return rotation[static_cast<std::size_t>(b)]; }
    const Quat& operator[](RigBone b) const { return rotation[static_cast<std::size_t>(b)]; }
    // Adds a turn (Euler degrees) on top of what the bone has.
    ModelAnimationPose& Turn(RigBone b, const Vec3& degrees);
    // The upper arm and forearm of one side (+1 right, -1 left) pointed along two directions
    // given in the chest's space.
    ModelAnimationPose& AimArm(float side, const Vec3& upperArm, const Vec3& forearm);
    // The arm of one side reaching a hand position given in the root's space (the spine as posed),
    // the elbow bending towards `elbowHint` (root space).
    ModelAnimationPose& ReachArm(float side, const Vec3& hand, const Vec3& elbowHint);
    // The hand of one side turned so its fingers point along `fingers` and the thumb towards
    // `thumb` (root space; the arm as posed). At rest the fingers follow the arm, the thumb +z.
    ModelAnimationPose& OrientHand(float side, const Vec3& fingers, const Vec3& thumb);
    // Legs solved for the pelvis as posed: each ankle reaches its rest place plus an offset
    // (in the root's space), the knee bending forward; the foot stays level, tipped by toeDown
    // degrees (+ toes down, as when rising on the ball of the foot).
    ModelAnimationPose& PlantFeet(const Vec3& leftOffset = Vec3(0), const Vec3& rightOffset = Vec3(0),
                                  float leftToeDown = 0, float rightToeDown = 0);
    // Where a bone is in the root's space (origin at the root bone), for checks.
    Vec3 BonePosition(RigBone bone) const;

    // Weighted mix: w = 0 gives a, 1 gives b.
    static ModelAnimationPose Mix(const ModelAnimationPose& a, const ModelAnimationPose& b, float w);
    // Samples pose(t) at `rate` frames a second from 0 to length (both ends) into a clip.
    static std::shared_ptr<AnimationClip> Bake(std::string name, float length, bool loop,
                                               const std::function<ModelAnimationPose(float t)>& pose,
                                               float rate = 30.0f);
};

// Easing helpers for authoring: smoothstep from 0 at `from` to 1 at `to` (clamped), and a
// bump rising from `a` to 1 at `b`, held to `c`, falling to 0 at `d`.
float Ramp(float t, float from, float to);
float Bump(float t, float a, float b, float c, float d);
// sin of a phase given in turns (1 = a full cycle).
float Wave(float turns);
} // namespace atelier
