/*
 * Checks the body rig's bone definitions and the skeleton built from them. Definitions turns a
 * body shape into a bone list, Create makes nodes from the same shape, and RestPosition computes a
 * bone's place from the list alone, so the tests can hold the built nodes against the computed
 * rest pose.
 */
#include "game/presentation/characters/BipedSkeleton.hpp"

#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <set>

using namespace atelier;

TEST(BipedSkeleton, EveryNamedBoneExistsOnceAndStandsWhereTheRigSays) {
    for (BodyBuild build : {BodyBuild::Old, BodyBuild::New}) {
        Scene scene("Rig", 0);
        Node& piece = scene.CreateNode("Piece");
        const auto defs = BipedSkeleton::Definitions(BipedSkeleton::ShapeOf(build));
        const Skeleton skeleton = BipedSkeleton::Create(piece, BipedSkeleton::ShapeOf(build));
        std::set<std::string> names;
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        for (const auto& d : defs) EXPECT_TRUE(names.insert(d.name).second) << "duplicate bone " << d.name;
        for (const auto& name : BipedSkeleton::RequiredBoneNames()) {
            Node* bone = skeleton.FindBone(name);
            ASSERT_NE(bone, nullptr) << name;
            const Vec3 rest = BipedSkeleton::RestPosition(defs, name);
            // The piece stands at the scene origin, so a bone's world position can be compared
            // directly with its rest position.
            EXPECT_LT(glm::length(bone->Position() - rest), 1e-5f) << name;
        }
    }
}

TEST(BipedSkeleton, StandsOnTheOriginWithHerRightSideAtPlusX) {
    const auto defs = BipedSkeleton::Definitions(BipedSkeleton::ShapeOf(BodyBuild::Old));
    const Vec3 head = BipedSkeleton::RestPosition(defs, "Bip001 Head");
    const Vec3 rightFoot = BipedSkeleton::RestPosition(defs, "Bip001 R Foot");
    const Vec3 rightHand = BipedSkeleton::RestPosition(defs, "Bip001 R Hand");
    const Vec3 leftHand = BipedSkeleton::RestPosition(defs, "Bip001 L Hand");
    EXPECT_GT(head.y, 1.4f);
    EXPECT_LT(head.y, 1.6f);
    EXPECT_GT(rightFoot.x, 0.0f);
    EXPECT_LT(rightFoot.y, 0.12f);
    // A-pose: hands hang below the shoulders and well clear of the hips.
    EXPECT_GT(rightHand.x, 0.3f);
    EXPECT_LT(leftHand.x, -0.3f);
    // The hand must be at least 0.2 lower than the upper arm's joint, which rules out a T-pose.
    EXPECT_LT(rightHand.y, BipedSkeleton::RestPosition(defs, "Bip001 R UpperArm").y - 0.2f);
    EXPECT_THROW(BipedSkeleton::RestPosition(defs, "Bip001 Tail"), std::invalid_argument);
}
