/*
 * Tests the pose helper that animation clips are made from. A pose starts at rest, takes turns and
 * offsets bone by bone, and then solves legs and arms so that feet and hands land on given points;
 * BonePosition reads back the result. Bake samples a function of time that returns poses and
 * stores them as the tracks of a clip.
 */
#include "game/presentation/characters/ModelAnimationPose.hpp"

#include "engine/anim/AnimationClip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>

namespace atelier {
namespace {
void ExpectNear(const Vec3& a, const Vec3& b, float tolerance, const char* what) {
    EXPECT_LT(glm::length(a - b), tolerance) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") vs (" << b.x << ", "
                                             << b.y << ", " << b.z << ")";
}
} // namespace

TEST(ModelAnimationPoseTest, PlantedFeetStayWhereTheyArePutWhateverTheHipsDo) {
    const ModelAnimationPose rest;
    const Vec3 restLeft = rest.BonePosition(RigBone::LFoot), restRight = rest.BonePosition(RigBone::RFoot);
    struct Case {
        Vec3 pelvis;
        Vec3 pelvisTurn;
        Vec3 left, right; // foot offsets
    };
    // The hips shift and turn differently in each case, while the expected ankle is simply the
    // rest position plus the foot's offset.
    const Case cases[] = {
        {{0, -0.02f, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {{0.04f, -0.03f, 0}, {0, -6, 6}, {0.04f, 0.02f, 0.09f}, {0, 0, 0}},
        {{0, -0.04f, -0.02f}, {8, 10, 0}, {-0.1f, 0, 0}, {0.1f, 0, 0}},
        {{0, 0.02f, 0}, {0, 0, 0}, {0, 0.03f, 0}, {0, 0.03f, 0}}, // up on the toes
    };
    for (const Case& c : cases) {
        ModelAnimationPose p;
        p.pelvisOffset = c.pelvis;
        p.Turn(RigBone::Pelvis, c.pelvisTurn);
        // Called after the pelvis is set, so the legs have to make up for where the hips now are.
        p.PlantFeet(c.left, c.right, 10, 0);
        ExpectNear(p.BonePosition(RigBone::LFoot), restLeft + c.left, 1e-3f, "left ankle");
        ExpectNear(p.BonePosition(RigBone::RFoot), restRight + c.right, 1e-3f, "right ankle");
        // Knees bend forwards, never backwards.
        for (RigBone knee : {RigBone::LCalf, RigBone::RCalf}) {
            const RigBone hip = knee == RigBone::LCalf ? RigBone::LThigh : RigBone::RThigh;
            const RigBone ankle = knee == RigBone::LCalf ? RigBone::LFoot : RigBone::RFoot;
            // The knee may not lie behind both hip and ankle. With the hip at z = 0 and the ankle
            // at 0.09, it must be above -0.001.
            EXPECT_GT(p.BonePosition(knee).z + 1e-3f, std::min(p.BonePosition(hip).z, p.BonePosition(ankle).z));
        }
    }
}

TEST(ModelAnimationPoseTest, ArmsReachTheirTargetsAfterTheSpineHasTurned) {
    ModelAnimationPose p;
    // The spine carries the shoulders, so it's turned before the arms are solved; turning it
    // afterwards would carry the hands off their targets.
    p.Turn(RigBone::Spine, {6, 10, -4}).Turn(RigBone::Spine2, {-3, 0, 2});
    const Vec3 right(0.03f, 0.27f, 0.27f), left(-0.19f, 0.10f, 0.02f);
    p.ReachArm(1, right, {1, -1, 0});
    p.ReachArm(-1, left, {-1, 0, -0.5f});
    ExpectNear(p.BonePosition(RigBone::RHand), right, 1e-3f, "right hand");
    ExpectNear(p.BonePosition(RigBone::LHand), left, 1e-3f, "left hand");
    // Out of reach: the arm stretches towards it rather than folding.
    ModelAnimationPose far;
    far.ReachArm(1, {2, 0.4f, 0}, {0, -1, 0});
    const Vec3 shoulder = far.BonePosition(RigBone::RUpperArm);
    // Only the direction can be checked for a target 2 units out. A cosine above 0.99 keeps the
    // arm within about 8 degrees of +x.
    EXPECT_GT(glm::dot(glm::normalize(far.BonePosition(RigBone::RHand) - shoulder), Vec3(1, 0, 0)), 0.99f);
}

TEST(ModelAnimationPoseTest, BakingKeysEveryBoneAtTheRateAndLoopsSeamlessly) {
    auto clip = ModelAnimationPose::Bake("Sway", 2, true, [](float t) {
        // Wave takes its phase in whole cycles, so t / 2 completes one cycle over the 2 second
        // clip.
        ModelAnimationPose p;
        p.pelvisOffset = {0.03f * Wave(t / 2), 0, 0};
        return p;
    });
    EXPECT_EQ(clip->Length(), 2.0f);
    EXPECT_TRUE(clip->Loop());
    EXPECT_EQ(clip->Tracks().size(), ModelAnimationPose::BoneCount);
    const NodeTrack* pelvis = clip->FindTrack("Bip001 Pelvis");
    ASSERT_TRUE(pelvis);
    // 30 keys a second for 2 seconds, plus the one at the end: 2 * 30 + 1 = 61.
    EXPECT_EQ(pelvis->position.Keys().size(), 61u);
    // At 0.5 s the phase is a quarter cycle, where the wave peaks and the offset reaches its full
    // 0.03.
    EXPECT_NEAR(pelvis->position.Evaluate(0.5f).x, 0.03f, 1e-4f);
    // The first and last keys must match, or the loop would jump each time it restarts.
    ExpectNear(pelvis->position.Evaluate(0), pelvis->position.Evaluate(2), 1e-5f, "loop ends");
    // Only the pelvis moves: the root never takes a position key.
    EXPECT_TRUE(clip->FindTrack("Bip001")->position.Empty());
    // A clip of zero length is refused.
    EXPECT_THROW(ModelAnimationPose::Bake("Empty", 0, false, [](float) { return ModelAnimationPose{}; }), std::invalid_argument);
}
} // namespace atelier
