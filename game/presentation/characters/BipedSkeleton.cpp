/*
 * Computes the shared rig as plain data: a build becomes scale factors, the factors become
 * parent-relative bone offsets, and Skeleton::Create is given that table. Bones are linked and
 * looked up by exact name, so a renamed bone must change in the table, in the required list and in
 * the callers that search for it.
 */
#include "game/presentation/characters/BipedSkeleton.hpp"

#include <cmath>
#include <stdexcept>

namespace atelier {
BodyShape BipedSkeleton::ShapeOf(BodyBuild build) {
    return build == BodyBuild::Old ? BodyShape{1.0f, 1.0f} : BodyShape{1.04f, 0.94f};
}

Vec3 BipedSkeleton::ArmDirection(float side) {
    // About 38° out from hanging straight down: relaxed, clear of the hips and the skirt.
    return glm::normalize(Vec3(side * 0.62f, -0.79f, 0.0f));
}

std::vector<BoneDefinition> BipedSkeleton::Definitions(const BodyShape& shape) {
    const float legs = shape.legScale;
    // Leg scale must enter here just as it does in the thigh, calf and foot offsets below, or the
    // feet leave the floor. At scale 1 the pelvis is at 0.93 and the foot bone at 0.93 - 0.04 -
    // 0.39 - 0.41 = 0.09; at 1.04 they are at 0.9636 and 0.0916.
    const float pelvisY = 0.09f + 0.41f * legs + 0.43f * legs;
    std::vector<BoneDefinition> b = {
        {"Bip001", "", {0, pelvisY, 0}},
        {"Bip001 Pelvis", "Bip001", {0, 0, 0}},
        {"Bip001 Spine", "Bip001 Pelvis", {0, 0.10f, 0}},
        {"Bip001 Spine1", "Bip001 Spine", {0, 0.10f, 0}},
        {"Bip001 Spine2", "Bip001 Spine1", {0, 0.10f, 0}},
        {"Bip001 Neck", "Bip001 Spine2", {0, 0.17f, 0}},
        {"Bip001 Head", "Bip001 Neck", {0, 0.08f, 0}},
    };
    for (float side : {-1.0f, 1.0f}) {
        const std::string s = side > 0 ? "R" : "L";
        const Vec3 arm = ArmDirection(side);
        b.push_back({"Bip001 " + s + " Clavicle", "Bip001 Spine2", {side * 0.03f, 0.13f, 0}});
        b.push_back({"Bip001 " + s + " UpperArm", "Bip001 " + s + " Clavicle", {side * 0.135f, 0.0f, 0}});
        // The direction has unit length, so 0.27 and 0.24 are the true lengths of upper arm and
        // forearm.
        b.push_back({"Bip001 " + s + " Forearm", "Bip001 " + s + " UpperArm", arm * 0.27f});
        b.push_back({"Bip001 " + s + " Hand", "Bip001 " + s + " Forearm", arm * 0.24f});
        b.push_back({"Bip001 " + s + " Thigh", "Bip001 Pelvis", {side * 0.09f, -0.04f, 0}});
        b.push_back({"Bip001 " + s + " Calf", "Bip001 " + s + " Thigh", {-side * 0.005f, -0.39f * legs, 0}});
        b.push_back({"Bip001 " + s + " Foot", "Bip001 " + s + " Calf", {-side * 0.005f, -0.41f * legs, 0}});
    }
    return b;
}

const std::vector<std::string>& BipedSkeleton::RequiredBoneNames() {
    static const std::vector<std::string> names = {
        "Bip001",           "Bip001 Pelvis",     "Bip001 Spine",     "Bip001 Spine2",
        "Bip001 Neck",      "Bip001 Head",       "Bip001 L UpperArm", "Bip001 R UpperArm",
        "Bip001 L Forearm", "Bip001 R Forearm",  "Bip001 L Hand",    "Bip001 R Hand",
        "Bip001 L Thigh",   "Bip001 R Thigh",    "Bip001 L Calf",    "Bip001 R Calf",
        "Bip001 L Foot",    "Bip001 R Foot",
    };
    return names;
}

// Adds up offsets by recursing to the bone with no parent, which works only while rest rotations
// are identity. With leg scale 1 the neck is at y = 0.93 + 0 + 3 * 0.10 + 0.17 = 1.40. A parent
// name absent from the table throws as well.
Vec3 BipedSkeleton::RestPosition(const std::vector<BoneDefinition>& bones, const std::string& name) {
    for (const auto& bone : bones) {
        if (bone.name != name) continue;
        return bone.parent.empty() ? bone.position : RestPosition(bones, bone.parent) + bone.position;
    }
    throw std::invalid_argument("characters: no bone named \"" + name + "\" in the biped rig");
}
} // namespace atelier
