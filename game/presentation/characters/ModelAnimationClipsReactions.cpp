// The reactions at the end of a level: three happy ones and the unhappy one, each with its voice.
#include "engine/anim/AnimationClip.hpp"
#include "game/presentation/characters/ModelAnimationClips.hpp"
#include "game/presentation/characters/ModelAnimationMoves.hpp"

#include <cmath>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
using M = ModelAnimationMoves;
constexpr float kLength = 1.9f; // the walk-out turns her away 2 s after the reaction starts

// A twirl on the spot, arms opening wide, ending in a "ta-da" with one arm up.
ModelAnimationPose Spin(float t) {
    const float open = Bump(t, 0.1f, 0.4f, 1.15f, 1.45f);
    const float tada = Bump(t, 1.2f, 1.5f, 1.75f, 1.9f);
    const float rise = Bump(t, 0.2f, 0.4f, 1.1f, 1.3f);
    ModelAnimationPose p = M::Stand(t / kLength);
    // Arms out wide, a little above the shoulders, while she turns.
    ModelAnimationPose wide;
    wide.pelvisOffset = {0, 0.012f, 0};
    wide.Turn(RigBone::Spine, {-4, 0, 0}).Turn(RigBone::Head, {-8, 0, 0});
    for (float side : {-1.0f, 1.0f})
        wide.AimArm(side, glm::normalize(M::Side(side, {1, 0.25f, 0.1f})), glm::normalize(M::Side(side, {1, 0.45f, 0.25f})));
    // Ta-da: right hand high, left on the hip, head tilted, hip popped.
    ModelAnimationPose pose;
    pose.pelvisOffset = {-0.03f, -0.02f, 0};
    pose.Turn(RigBone::Pelvis, {0, 4, -5}).Turn(RigBone::Spine, {-3, -4, 6});
    pose.Turn(RigBone::Head, {-4, -6, -12});
    pose.AimArm(1, glm::normalize(Vec3(0.45f, 1, 0.12f)), glm::normalize(Vec3(0.25f, 1, 0.2f)));
    M::HandOnHip(pose, -1);
    p = ModelAnimationPose::Mix(p, wide, open);
    p = ModelAnimationPose::Mix(p, pose, tada);
    const float turn = 360.0f * Ramp(t, 0.25f, 1.25f);
    p[RigBone::Root] = glm::angleAxis(glm::radians(turn), Vec3(0, 1, 0));
    // Up on her toes for the turn.
    const float lift = 0.03f * rise;
    p.pelvisOffset.y += lift;
    const float toe = glm::degrees(std::asin(lift / 0.125f));
    p.PlantFeet({0, lift, 0}, {0, lift, 0}, toe, toe);
    if (tada > 0) {
        // The knee pops for the ta-da: left foot forward on its toes.
        ModelAnimationPose legs = p;
        legs.PlantFeet({-0.01f, 0.025f, 0.06f}, {0, 0, 0}, 16, 0);
        for (RigBone b : {RigBone::LThigh, RigBone::LCalf, RigBone::LFoot, RigBone::RThigh, RigBone::RCalf, RigBone::RFoot})
            p[b] = glm::slerp(p[b], legs[b], tada);
    }
    return p;
}

// Delighted clapping in front of the chest, bouncing on the knees with every clap.
ModelAnimationPose Clap(float t) {
    const float on = Bump(t, 0.05f, 0.3f, 1.55f, 1.85f);
    const float beat = (t - 0.3f) / 0.3f; // four claps
    const float open = 0.5f + 0.5f * std::cos(2 * kPi * beat);
    const float inClap = Bump(t, 0.3f, 0.32f, 1.5f, 1.52f);
    const float gap = 0.025f + 0.11f * std::pow(open, 0.7f) * inClap + 0.11f * (1 - inClap);
    ModelAnimationPose p = M::Stand(t / kLength);
    ModelAnimationPose clap;
    const float dip = inClap * (1 - open);
    clap.pelvisOffset = {0, -0.015f - 0.025f * dip, 0};
    clap.Turn(RigBone::Spine, {-3, 0, 0}).Turn(RigBone::Spine2, {-2, 0, 0});
    clap.Turn(RigBone::Head, {-6 + 4 * dip, 0, 9 * Wave((t - 0.3f) / 1.2f)});
    for (float side : {-1.0f, 1.0f}) {
        clap.ReachArm(side, {side * gap, 0.27f + 0.02f * open, 0.27f}, M::Side(side, {1, -0.8f, -0.3f}));
        clap.OrientHand(side, M::Side(side, {-0.25f, 0.55f, 0.8f}), {0, 1, -0.3f});
    }
    p = ModelAnimationPose::Mix(p, clap, on);
    p.PlantFeet();
    return p;
}

// A big thumbs-up pushed towards the player, the other hand on the hip, with a nod.
ModelAnimationPose ThumbsUp(float t) {
    const float on = Bump(t, 0.05f, 0.35f, 1.5f, 1.85f);
    const float pump = Bump(t, 0.35f, 0.45f, 0.55f, 0.75f) + 0.7f * Bump(t, 0.9f, 1.0f, 1.05f, 1.25f);
    ModelAnimationPose p = M::Stand(t / kLength);
    ModelAnimationPose up;
    up.pelvisOffset = {-0.03f, -0.02f, 0};
    up.Turn(RigBone::Pelvis, {0, -6, -4}).Turn(RigBone::Spine, {2, 8, 4}).Turn(RigBone::Spine2, {0, 4, 2});
    up.Turn(RigBone::Head, {6 * pump - 4, -6, -10});
    // Fist about shoulder height, knuckles across her front, the thumb straight up.
    up.ReachArm(1, {0.30f, 0.42f + 0.02f * pump, 0.22f + 0.05f * pump}, {1, -1, -0.3f});
    up.OrientHand(1, {-1, 0.05f, 0.2f}, {0, 1, 0});
    M::HandOnHip(up, -1);
    p = ModelAnimationPose::Mix(p, up, on);
    p.PlantFeet({0, 0, 0}, {0.02f, 0.02f * on, 0.05f * on}, 0, 14 * on);
    return p;
}

// Cross: a stomp with fists down, arms folded, a shake of the head, then she looks away.
ModelAnimationPose Angry(float t) {
    const float lift = Bump(t, 0.12f, 0.3f, 0.34f, 0.42f);
    const float fists = Bump(t, 0.05f, 0.2f, 0.5f, 0.7f);
    const float fold = Ramp(t, 0.5f, 0.8f) * (1 - Ramp(t, 1.6f, 1.9f));
    const float shake = Bump(t, 0.6f, 0.7f, 1.2f, 1.35f) * Wave((t - 0.6f) * 3);
    const float away = Bump(t, 1.25f, 1.45f, 1.7f, 1.9f);
    ModelAnimationPose p = M::Stand(t / kLength);
    ModelAnimationPose stiff;
    stiff.pelvisOffset = {0, -0.02f - 0.02f * (1 - lift) * fists, 0};
    stiff.Turn(RigBone::Spine, {4, 0, 0}).Turn(RigBone::Head, {8, 0, 0});
    for (float side : {-1.0f, 1.0f}) {
        stiff.AimArm(side, glm::normalize(M::Side(side, {0.3f, -1, -0.22f})), glm::normalize(M::Side(side, {0.18f, -1, -0.05f})));
        stiff.Turn(side > 0 ? RigBone::RClavicle : RigBone::LClavicle, {0, 0, side * 6});
    }
    ModelAnimationPose folded;
    folded.pelvisOffset = {0.025f, -0.02f, 0};
    folded.Turn(RigBone::Pelvis, {0, 0, 4}).Turn(RigBone::Spine, {-5, 0, -4}).Turn(RigBone::Spine2, {-2, 0, 0});
    folded.Turn(RigBone::Head, {-6 - 4 * away, 16 * shake - 28 * away, -3});
    folded.Turn(RigBone::Neck, {0, -8 * away, 0});
    folded.ReachArm(1, {-0.11f, 0.24f, 0.16f}, {1, -0.6f, 0.4f});
    folded.ReachArm(-1, {0.11f, 0.27f, 0.18f}, {-1, -0.6f, 0.6f});
    folded.OrientHand(1, {-0.4f, 0.4f, -0.2f}, {0, 0.2f, 1});
    folded.OrientHand(-1, {0.4f, 0.4f, -0.2f}, {0, 0.2f, 1});
    p = ModelAnimationPose::Mix(p, stiff, fists);
    p = ModelAnimationPose::Mix(p, folded, fold);
    p.PlantFeet({0, 0, 0}, {0.01f, 0.09f * lift, 0.04f * lift}, 0, -10 * lift);
    return p;
}

std::shared_ptr<AnimationClip> Reaction(const char* name, ModelAnimationPose (*pose)(float), float eventTime, const char* voice) {
    auto clip = ModelAnimationPose::Bake(name, kLength, false, pose);
    clip->AddEvent(eventTime, voice);
    return clip;
}
} // namespace

std::shared_ptr<AnimationClip> ModelAnimationClips::Happy(int variant) {
    switch (variant) {
    case 1: return Reaction("Model_Happy_1", Spin, 0.1f, "M_happy_1");
    case 2: return Reaction("Model_Happy_2", Clap, 0.1f, "M_happy_2");
    case 3: return Reaction("Model_Happy_3", ThumbsUp, 0.1f, "M_happy_3");
    default: throw std::invalid_argument("characters: no happy clip " + std::to_string(variant) + " (1 to 3)");
    }
}

std::shared_ptr<AnimationClip> ModelAnimationClips::Unhappy() { return Reaction("Model_Unhappy", Angry, 0.1f, "M_angry"); }
} // namespace atelier
