#pragma once
// How one garment is cut: the height of the cut line (the hem of the finished garment), the
// skirt's radius round her axis at that height, the segments the ring is cut in and their times
// on the timeline, and the poses of the scissors and the camera at any time. The timeline
// templates are built from it; nothing here touches a scene.
//
// Angles are degrees round her vertical axis in the garment's own space, 0 at her front (+z),
// growing towards +x. The timelines stand with the avatar turned to face the shop's camera (180
// degrees about y), so World() maps the garment's space to the timeline's.
#include "engine/core/Math.hpp"
#include "engine/render/Mesh.hpp"
#include "game/play/cut/TimeLineConfig.hpp"

#include <string>
#include <vector>

namespace atelier {
struct CutPlan {
    struct Segment {
        float fromDeg = 0, toDeg = 0;
        float time = 0, endTime = 0;
    };
    struct Pose {
        Vec3 position{0};
        Quat rotation{1, 0, 0, 0};
    };

    static constexpr float StartDeg = -40;     // the first segment begins at her front right
    static constexpr float CutPace = 0.30f;    // metres of cloth per second at CutSpeed 1
    static constexpr float GapTime = 0.8f;     // the self-playing stretch between segments
    static constexpr float TailTime = 0.1f;    // held, after the last segment's end
    static constexpr float DashSpacing = 0.03f;
    static constexpr float CameraFov = 38;

    int number = 0;
    std::string cutPiece; // the garment piece the line runs round
    float cutY = 0;       // height of the line
    Vec2 axis{0};         // her vertical axis at that height (x, z)
    std::vector<float> radius; // by whole degree 0..359, to the cloth's outside
    std::vector<Segment> segments;
    float duration = 0;

    // The plan of a garment, measured on its pieces (the initial garment's meshes) at the height
    // its finished version ends. Throws when the garment has no skirt to cut.
    static CutPlan Make(int number, int segmentCount, const Mesh& piece, const std::string& pieceName,
                        float finishLengthRatio, float skirtLength);
    // 2 to 4 segments, varied by garment.
    static int SegmentCountFor(int number);

    static Vec3 World(const Vec3& garmentSpace) { return {-garmentSpace.x, garmentSpace.y, -garmentSpace.z}; }
    static Vec3 Direction(float deg);

    float RadiusAt(float deg) const;
    // On the cloth's outside, at the line.
    Vec3 SurfacePoint(float deg, float out = 0) const;
    // Where the scissors are at a timeline time (garment space angle).
    float ScissorsDeg(double t) const;
    // 0..1 bump over each stretch between segments (the scissors lift, the camera draws back).
    float GapBump(double t) const;
    // World (timeline) poses.
    Pose ScissorsPose(double t) const;
    Pose CameraPose(double t) const;
    // Blades' opening at a time: snipping while cutting, open between segments.
    float BladeOpen(double t) const;
    // The segment records of the avatar template.
    std::vector<SinglePointInfo> StartInfo() const;
    // The segment an angle belongs to.
    int SegmentOf(float deg) const;
};
} // namespace atelier
