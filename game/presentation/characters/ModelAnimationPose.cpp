#include "game/presentation/characters/ModelAnimationPose.hpp"

#include "engine/anim/AnimationClip.hpp"
#include "game/presentation/characters/BipedSkeleton.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace atelier {
namespace {
constexpr std::size_t kNone = ModelAnimationPose::BoneCount;

struct RigBoneInfo {
    std::string name;
    std::size_t parent = kNone;
    Vec3 offset{0}; // local rest offset from the parent
};

// The rig as the classic build stands; the clips only store rotations (and a pelvis offset), so
// the taller build plays them just as well.
const std::array<RigBoneInfo, ModelAnimationPose::BoneCount>& Rig() {
    static const auto rig = [] {
        // The order must match RigBone, since Info and the pose array index by its values. A
        // parent must also come before its children: the search below looks only at earlier
        // entries.
        static const char* const names[] = {
            "Bip001",          "Bip001 Pelvis",     "Bip001 Spine",     "Bip001 Spine1",   "Bip001 Spine2",
            "Bip001 Neck",     "Bip001 Head",       "Bip001 L Clavicle", "Bip001 L UpperArm", "Bip001 L Forearm",
            "Bip001 L Hand",   "Bip001 R Clavicle", "Bip001 R UpperArm", "Bip001 R Forearm", "Bip001 R Hand",
            "Bip001 L Thigh",  "Bip001 L Calf",     "Bip001 L Foot",    "Bip001 R Thigh",  "Bip001 R Calf",
            "Bip001 R Foot",
        };
        std::array<RigBoneInfo, ModelAnimationPose::BoneCount> out;
        const auto defs = BipedSkeleton::Definitions(BipedSkeleton::ShapeOf(BodyBuild::Old));
        for (std::size_t i = 0; i < out.size(); ++i) {
            out[i].name = names[i];
            auto def = std::find_if(defs.begin(), defs.end(), [&](const BoneDefinition& d) { return d.name == names[i]; });
            if (def == defs.end()) throw std::logic_error(std::string("characters: the biped rig has no bone ") + names[i]);
            out[i].offset = i == 0 ? Vec3(0) : def->position; // positions are measured from the root bone
            for (std::size_t p = 0; p < i; ++p)
                if (out[p].name == def->parent) out[i].parent = p;
        }
        return out;
    }();
    return rig;
}

const RigBoneInfo& Info(RigBone b) { return Rig()[static_cast<std::size_t>(b)]; }

Quat FromTo(const Vec3& from, const Vec3& to) { return glm::rotation(glm::normalize(from), glm::normalize(to)); }

// World (root-space) rotation of a bone: its parents' rotations down from the pelvis (the root's
// own turn is left out, the root's space turns with it).
Quat ChainRotation(const ModelAnimationPose& pose, std::size_t bone) {
    // Each parent goes on the left, so the bone's own turn applies first and the pelvis turn last.
    Quat q(1, 0, 0, 0);
    for (std::size_t b = bone; b != kNone && b != 0; b = Rig()[b].parent) q = pose.rotation[b] * q;
    return q;
}

// Two bones of lengths a and b from s towards t, the middle joint bending towards `hint`: the
// directions of the two bones.
void TwoBone(const Vec3& s, const Vec3& t, float a, float b, const Vec3& hint, Vec3& first, Vec3& second) {
    const Vec3 reach = t - s;
    float d = glm::length(reach);
    const Vec3 dir = d > 1e-5f ? reach / d : Vec3(0, -1, 0);
    // Keeps the limb from folding flat or locking straight. With a = b = 0.4, d stays between 0.08
    // and 0.7996; a target further away is pointed at but not reached.
    d = std::clamp(d, 0.1f * (a + b), 0.9995f * (a + b));
    // Turn the start-to-end line towards the hint by the triangle's angle at the start.
    const float cosStart = std::clamp((a * a + d * d - b * b) / (2 * a * d), -1.0f, 1.0f);
    // A positive turn about this axis carries dir towards the hint. With a = b = d = 0.4 the
    // cosine above is 0.5, so the first bone leaves the line by 60 degrees.
    Vec3 axis = glm::cross(dir, hint);
    // A hint parallel to the line gives no bending plane, so another axis is made up; the small z
    // term covers a line lying along x.
    axis = glm::length(axis) > 1e-5f ? glm::normalize(axis) : glm::normalize(glm::cross(dir, Vec3(1, 0, 0)) + Vec3(0, 0, 1e-3f));
    first = glm::angleAxis(std::acos(cosStart), axis) * dir;
    // Measured to the clamped end rather than to t, so the bones keep their lengths.
    second = glm::normalize(s + dir * d - (s + first * a));
}

// The rotation that carries the frame (f0, t0) onto (f1, t1), both re-made orthonormal.
Quat FrameTurn(Vec3 f0, Vec3 t0, Vec3 f1, Vec3 t1) {
    auto basis = [](Vec3 f, Vec3 t) {
        f = glm::normalize(f);
        // Only t is adjusted, so f is matched exactly and t as nearly as a right angle allows.
        t = t - glm::dot(t, f) * f;
        t = glm::length(t) > 1e-5f ? glm::normalize(t) : glm::normalize(glm::cross(f, Vec3(1, 0, 0)));
        return Mat3(f, t, glm::cross(f, t));
    };
    // The transpose serves as the inverse because both bases are orthonormal.
    return glm::quat_cast(basis(f1, t1) * glm::transpose(basis(f0, t0)));
}

// Solves in the root's space, then converts each result to a local rotation by undoing its
// parent's world turn. Whatever the three leg bones held before is replaced.
void SolveLeg(ModelAnimationPose& pose, RigBone thigh, RigBone calf, RigBone foot, const Vec3& offset, float toeDown) {
    const Vec3 upper = Info(calf).offset, lower = Info(foot).offset;
    const Quat pelvis = pose[RigBone::Pelvis];
    const Vec3 hip = pose.pelvisOffset + pelvis * Info(thigh).offset;
    // The ankle's rest place, free of the pelvis turn and offset, so the foot stays put while the
    // body moves. Hip and target both leave out the pelvis's rest position, which cancels in the
    // difference.
    const Vec3 target = Info(thigh).offset + upper + lower + offset;
    Vec3 thighDir, calfDir;
    TwoBone(hip, target, glm::length(upper), glm::length(lower), Vec3(0, 0, 1), thighDir, calfDir);
    // Shortest turns from the rest directions keep the knee a hinge about the side axis.
    const Quat thighWorld = FromTo(upper, thighDir);
    // The calf first inherits the thigh's turn, then swings from where that leaves it to the
    // solved direction.
    const Quat calfWorld = FromTo(thighWorld * lower, calfDir) * thighWorld;
    pose[thigh] = glm::inverse(pelvis) * thighWorld;
    pose[calf] = glm::inverse(thighWorld) * calfWorld;
    // Undoing the calf's world turn cancels everything above the foot, leaving only the toe tip.
    pose[foot] = glm::inverse(calfWorld) * glm::angleAxis(glm::radians(toeDown), Vec3(1, 0, 0));
}
} // namespace

const std::string& ModelAnimationPose::BoneName(RigBone bone) { return Info(bone).name; }

// Identity turns are the rest pose: BonePosition then just adds up the rest offsets.
ModelAnimationPose::ModelAnimationPose() { rotation.fill(Quat(1, 0, 0, 0)); }

// The new turn multiplies on the right, so it acts about the bone's already turned axes, and
// swapping two calls can change the result.
ModelAnimationPose& ModelAnimationPose::Turn(RigBone b, const Vec3& degrees) {
    (*this)[b] = (*this)[b] * Quat(glm::radians(degrees));
    return *this;
}

// Replaces both rotations, so earlier Turn calls on these bones are lost. The directions may have
// any length except zero, as they get normalised.
ModelAnimationPose& ModelAnimationPose::AimArm(float side, const Vec3& upperArm, const Vec3& forearm) {
    const RigBone upper = side > 0 ? RigBone::RUpperArm : RigBone::LUpperArm;
    const RigBone fore = side > 0 ? RigBone::RForearm : RigBone::LForearm;
    const Vec3 rest = BipedSkeleton::ArmDirection(side > 0 ? 1.0f : -1.0f);
    // The forearm needs the bend from u * rest to its own direction, written in the upper arm's
    // space, hence the u on both sides below. Equal directions give no bend and a straight elbow.
    const Quat u = FromTo(rest, upperArm);
    (*this)[upper] = u;
    (*this)[fore] = glm::inverse(u) * FromTo(u * rest, forearm) * u;
    return *this;
}

ModelAnimationPose& ModelAnimationPose::ReachArm(float side, const Vec3& hand, const Vec3& elbowHint) {
    const RigBone clavicle = side > 0 ? RigBone::RClavicle : RigBone::LClavicle;
    const RigBone upper = side > 0 ? RigBone::RUpperArm : RigBone::LUpperArm;
    const RigBone fore = side > 0 ? RigBone::RForearm : RigBone::LForearm;
    const RigBone wrist = side > 0 ? RigBone::RHand : RigBone::LHand;
    // Depends on the spine and clavicle as they are now, so pose those first; moving them later
    // carries the hand away.
    const Vec3 shoulder = BonePosition(upper);
    Vec3 upperDir, foreDir;
    TwoBone(shoulder, hand, glm::length(Info(fore).offset), glm::length(Info(wrist).offset), elbowHint, upperDir, foreDir);
    // TwoBone answers in the root's space, while AimArm wants directions relative to the clavicle.
    const Quat chest = glm::inverse(ChainRotation(*this, static_cast<std::size_t>(clavicle)));
    return AimArm(side, chest * upperDir, chest * foreDir);
}

// Call this after the arm is posed: the forearm's present turn is cancelled here, and a later
// change to the arm would swing the hand along.
ModelAnimationPose& ModelAnimationPose::OrientHand(float side, const Vec3& fingers, const Vec3& thumb) {
    const RigBone fore = side > 0 ? RigBone::RForearm : RigBone::LForearm;
    const RigBone wrist = side > 0 ? RigBone::RHand : RigBone::LHand;
    const Quat world = FrameTurn(BipedSkeleton::ArmDirection(side > 0 ? 1.0f : -1.0f), Vec3(0, 0, 1), fingers, thumb);
    (*this)[wrist] = glm::inverse(ChainRotation(*this, static_cast<std::size_t>(fore))) * world;
    return *this;
}

// Set the pelvis offset and turn first. Lowering the pelvis then bends the knees, as the ankle
// targets do not follow it.
ModelAnimationPose& ModelAnimationPose::PlantFeet(const Vec3& leftOffset, const Vec3& rightOffset, float leftToeDown,
                                                  float rightToeDown) {
    SolveLeg(*this, RigBone::LThigh, RigBone::LCalf, RigBone::LFoot, leftOffset, leftToeDown);
    SolveLeg(*this, RigBone::RThigh, RigBone::RCalf, RigBone::RFoot, rightOffset, rightToeDown);
    return *this;
}

Vec3 ModelAnimationPose::BonePosition(RigBone bone) const {
    const std::size_t i = static_cast<std::size_t>(bone);
    if (i == 0) return Vec3(0);
    const std::size_t parent = Rig()[i].parent;
    // A bone's own rotation does not move it; only the turns of its parents do.
    const Vec3 local = Rig()[i].offset + (bone == RigBone::Pelvis ? pelvisOffset : Vec3(0));
    return BonePosition(static_cast<RigBone>(parent)) + ChainRotation(*this, parent) * local;
}

// Blends local rotations, so feet planted in both poses may still slide in between; call PlantFeet
// on the result where that matters.
ModelAnimationPose ModelAnimationPose::Mix(const ModelAnimationPose& a, const ModelAnimationPose& b, float w) {
    ModelAnimationPose out;
    out.pelvisOffset = glm::mix(a.pelvisOffset, b.pelvisOffset, w);
    for (std::size_t i = 0; i < BoneCount; ++i) out.rotation[i] = glm::slerp(a.rotation[i], b.rotation[i], w);
    return out;
}

std::shared_ptr<AnimationClip> ModelAnimationPose::Bake(std::string name, float length, bool loop,
                                                        const std::function<ModelAnimationPose(float)>& pose, float rate) {
    // Written as negations so that NaN is refused too.
    if (!(length > 0) || !(rate > 0))
        throw std::invalid_argument("characters: clip " + name + " baked over " + std::to_string(length) + " s at " +
                                    std::to_string(rate) + " keys a second");
    auto clip = std::make_shared<AnimationClip>(std::move(name));
    // Rounds up so keys are never sparser than asked: 0.51 s at 30 gives 15.3, so 16 steps and 17
    // keys.
    const int frames = std::max(1, static_cast<int>(std::ceil(length * rate)));
    const std::string& pelvis = BoneName(RigBone::Pelvis);
    for (int f = 0; f <= frames; ++f) {
        // Computed from the frame number, so rounding errors do not pile up over a long clip.
        const float t = length * static_cast<float>(f) / static_cast<float>(frames);
        const ModelAnimationPose p = pose(t);
        for (std::size_t i = 0; i < BoneCount; ++i) clip->AddRotationKey(Rig()[i].name, t, glm::normalize(p.rotation[i]));
        // Stores the bare offset without the rig's rest position, which differs between builds.
        clip->AddPositionKey(pelvis, t, p.pelvisOffset);
    }
    clip->SetLength(length);
    clip->SetLoop(loop);
    return clip;
}

float Ramp(float t, float from, float to) {
    // An empty or reversed range becomes a step at `to` and avoids dividing by zero.
    if (to <= from) return t >= to ? 1.0f : 0.0f;
    const float x = Clamp01((t - from) / (to - from));
    // A quarter of the way gives 0.0625 * 2.5 = 0.156.
    return x * x * (3 - 2 * x);
}

// Expects a <= b <= c <= d; if the fall starts before the rise ends, the peak stays below 1.
float Bump(float t, float a, float b, float c, float d) { return Ramp(t, a, b) * (1 - Ramp(t, c, d)); }

float Wave(float turns) { return std::sin(2 * kPi * turns); }
} // namespace atelier
