#pragma once
// The biped rig every character piece shares (body, combined garments, separate garments carry
// their own copy so each can run its own controller). Rest pose: a relaxed A-pose standing on the
// origin, facing +z in the piece's own space (the stage root turns her 180° towards its camera);
// her right side is +x. Bones keep identity rotations at rest, so a bone's rest world position is
// the sum of the local offsets down the chain.
#include "engine/anim/Skeleton.hpp"
#include "engine/core/Math.hpp"
#include <string>
#include <vector>

namespace atelier {
class Node;

// The two body builds: "Old" is the classic figure, "New" a slightly taller, slimmer one.
enum class BodyBuild { Old, New };

struct BodyShape {
    float legScale = 1.0f;   // thigh and calf length
    float waistScale = 1.0f; // torso girth
};

class BipedSkeleton {
public:
    static BodyShape ShapeOf(BodyBuild build);
    static std::vector<BoneDefinition> Definitions(const BodyShape& shape);
    // Names a character needs to find on any piece (every one of them is in Definitions).
    static const std::vector<std::string>& RequiredBoneNames();
    static Skeleton Create(Node& root, const BodyShape& shape) { return Skeleton::Create(root, Definitions(shape)); }
    // Rest-pose position of a bone in the piece's space; throws naming an unknown bone.
    static Vec3 RestPosition(const std::vector<BoneDefinition>& bones, const std::string& name);
    // Direction the arms hang in the A-pose, for the side of sign (+1 right, -1 left).
    static Vec3 ArmDirection(float side);
};
} // namespace atelier
