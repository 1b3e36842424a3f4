// Skeletons: bones found by name or created, bind poses, and CPU posing of a skinned mesh.
#include "engine/anim/Skeleton.hpp"

#include "engine/anim/BakePose.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

using namespace atelier;

namespace {
class SkeletonTest : public testing::Test {
protected:
    SkeletonTest() {
        // Each entry gives a name, the parent's name and a position relative to that parent; an
        // empty parent means the model node. Entry order becomes bone index order. In model space
        // the hips rest at y = 1, the spine at 1.2 and the arm at (0.2, 1.5, 0).
        skeleton = Skeleton::Create(model, {{"Bip001", "", {0, 1, 0}},
                                            {"Bip001 Spine", "Bip001", {0, 0.2f, 0}},
                                            {"Bip001 L UpperArm", "Bip001 Spine", {0.2f, 0.3f, 0}}});
    }
    Scene scene{"test", 0};
    Node& model = scene.CreateNode("Female_Model_Old_1");
    Skeleton skeleton;
};
} // namespace

TEST_F(SkeletonTest, BonesAreNodesFoundByNameUnderTheRoot) {
    EXPECT_EQ(skeleton.BoneCount(), 3u);
    EXPECT_EQ(skeleton.FindBone("Bip001 Spine"), model.Find("Bip001/Bip001 Spine"));
    EXPECT_EQ(skeleton.BoneIndex("Bip001 L UpperArm"), 2);

    Skeleton found = Skeleton::Find(model, {"Bip001 L UpperArm", "Bip001"});
    EXPECT_EQ(found.Bone(0), skeleton.Bone(2)) << "in the order asked for, searched deep";
    EXPECT_THROW(Skeleton::Find(model, {"Bip001 R Hand"}), std::invalid_argument);
    // Index 1 is the spine, so a parent comes before its child and the model node itself is not
    // counted as a bone.
    EXPECT_EQ(Skeleton::FromHierarchy(model).BoneName(1), "Bip001 Spine");
    EXPECT_THROW(Skeleton::Create(model, {{"Arm", "Nowhere"}}), std::invalid_argument);

    skeleton.Bone(1)->SetLocalEulerDegrees({0, 0, 45});
    skeleton.ResetToRestPose();
    EXPECT_NEAR(std::abs(glm::dot(skeleton.Bone(1)->LocalRotation(), Quat(1, 0, 0, 0))), 1, 1e-6);

    scene.DestroyImmediate(*skeleton.Bone(2));
    EXPECT_EQ(skeleton.Bone(2), nullptr) << "a destroyed bone reads as null";
}

TEST_F(SkeletonTest, BakePoseSkinsTheMeshIntoTheBonesCurrentPose) {
    model.SetLocalPosition({5, 0, 0});
    // Must be taken while the bones are still at rest, since later poses are measured against it.
    // The model has been moved to x = 5 first, so a result that failed to cancel its place in the
    // world would be off by 5.
    const auto bindPoses = skeleton.ComputeBindPoses(model);
    Mesh mesh;
    mesh.name = "Body";
    // One vertex at the arm (all arm), one half way up the spine (half spine, half hips).
    mesh.positions = {{0.2f, 1.5f, 0}, {0, 1.2f, 0}};
    mesh.normals = {{1, 0, 0}, {1, 0, 0}};
    // Indices point into the bone list: 2 is the arm, 1 the spine, 0 the hips. The spare slots
    // also say 0, which does no harm as their weight is 0.
    mesh.boneIndices = {{2, 0, 0, 0}, {1, 0, 0, 0}};
    mesh.boneWeights = {{1, 0, 0, 0}, {0.5f, 0.5f, 0, 0}};

    const Mesh rest = BakePose(mesh, skeleton.Bones(), bindPoses, model.WorldToLocal());
    EXPECT_NEAR(glm::length(rest.positions[0] - mesh.positions[0]), 0, 1e-5) << "the bind pose changes nothing";
    EXPECT_TRUE(rest.boneIndices.empty());

    // Turn the spine 90 degrees about z: the arm vertex swings round the spine's origin (0, 1.2, 0).
    skeleton.Bone(1)->SetLocalEulerDegrees({0, 0, 90});
    const Mesh posed = BakePose(mesh, skeleton.Bones(), bindPoses, model.WorldToLocal());
    // From the spine's origin the arm vertex lies at (0.2, 0.3). A quarter turn makes that (-0.3,
    // 0.2), and adding the origin (0, 1.2) gives (-0.3, 1.4). The normal turns along, from +x to
    // +y.
    EXPECT_NEAR(posed.positions[0].x, -0.3f, 1e-5);
    EXPECT_NEAR(posed.positions[0].y, 1.4f, 1e-5);
    EXPECT_NEAR(posed.normals[0].y, 1, 1e-5);
    EXPECT_NEAR(posed.positions[1].y, 1.2f, 1e-5) << "on the joint, both bones agree";

    // The skeleton has three bones, so index 7 must be refused and not read past the bone list.
    mesh.boneIndices[0] = {7, 0, 0, 0};
    EXPECT_THROW(BakePose(mesh, skeleton.Bones(), bindPoses, model.WorldToLocal()), std::invalid_argument);
}
