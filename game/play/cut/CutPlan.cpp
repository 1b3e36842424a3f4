#include "game/play/cut/CutPlan.hpp"

#include "engine/paint/MeshRaycast.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace atelier {
namespace {

// fmod keeps the sign of its input, so negative angles are raised by a full turn: -40 becomes 320.
// A tiny negative can round up to exactly 360, which is why RadiusAt still takes its index modulo
// 360.
float Wrap360(float deg) {
    float d = std::fmod(deg, 360.0f);
    return d < 0 ? d + 360.0f : d;
}

Quat Look(const Vec3& forward, const Vec3& up = Vec3(0, 1, 0)) { return glm::quatLookAtLH(glm::normalize(forward), up); }
} // namespace

// The doubled modulo keeps the remainder within 0 to 2 for negative numbers too: 4 gives 3
// segments, and -1 gives remainder 2, so 4 segments.
int CutPlan::SegmentCountFor(int number) { return 2 + ((number % 3) + 3) % 3; }

Vec3 CutPlan::Direction(float deg) {
    const float r = glm::radians(deg);
    return {std::sin(r), 0, std::cos(r)};
}

CutPlan CutPlan::Make(int number, int segmentCount, const Mesh& piece, const std::string& pieceName,
                      float finishLengthRatio, float skirtLength) {
    if (piece.positions.empty() || skirtLength <= 0)
        throw std::invalid_argument("cut: garment " + std::to_string(number) + " has no skirt to cut");
    if (segmentCount < 1) throw std::invalid_argument("cut: garment " + std::to_string(number) + " needs a segment");
    CutPlan plan;
    plan.number = number;
    plan.cutPiece = pieceName;
    const Bounds b = piece.ComputeBounds();
    const float hem = b.min.y;
    // The finished garment ends this much higher: that is where the line runs.
    plan.cutY = hem + skirtLength * (1.0f - finishLengthRatio);
    Vec2 centre(0);
    int ringCount = 0;
    for (const Vec3& p : piece.positions)
        if (p.y < hem + 0.005f) {
            centre += Vec2(p.x, p.z);
            ++ringCount;
        }
    plan.axis = ringCount ? centre / float(ringCount) : Vec2(0);

    plan.radius.assign(360, 0.2f);
    const Vec3 origin(plan.axis.x, plan.cutY, plan.axis.y);
    // Every ray runs level at the line's height: only the triangles that reach across that height can
    // be hit, a thin band of the garment. Casting against the band alone keeps the level's set-up
    // frame short.
    Mesh band;
    band.positions = piece.positions;
    for (std::size_t i = 0; i + 2 < piece.indices.size(); i += 3) {
        const float y0 = piece.positions[piece.indices[i]].y, y1 = piece.positions[piece.indices[i + 1]].y,
                    y2 = piece.positions[piece.indices[i + 2]].y;
        if (std::min({y0, y1, y2}) <= plan.cutY && std::max({y0, y1, y2}) >= plan.cutY)
            band.indices.insert(band.indices.end(), {piece.indices[i], piece.indices[i + 1], piece.indices[i + 2]});
    }
    float last = 0.2f;
    for (int d = 0; d < 360; ++d) {
        const auto hit = MeshRaycast::Cast(band, Mat4(1), origin, Direction(float(d)), 1.0f);
        last = hit ? hit->distance : last;
        plan.radius[std::size_t(d)] = last;
    }

    const float span = 360.0f / float(segmentCount);
    float t = 0;
    for (int i = 0; i < segmentCount; ++i) {
        Segment s;
        s.fromDeg = StartDeg + span * float(i);
        s.toDeg = s.fromDeg + span;
        // The held stretch lasts as long as the cloth takes to cut at the cut pace.
        float length = 0;
        for (float a = s.fromDeg; a < s.toDeg; a += 1.0f) length += plan.RadiusAt(a) * glm::radians(1.0f);
        s.time = t;
        s.endTime = t + std::max(0.8f, length / CutPace);
        t = s.endTime + (i + 1 < segmentCount ? GapTime : TailTime);
        plan.segments.push_back(s);
    }
    plan.duration = t;
    return plan;
}

// Blends linearly between neighbouring whole degrees; 359.5 mixes entries 359 and 0, so the ring
// closes without a step.
float CutPlan::RadiusAt(float deg) const {
    const float w = Wrap360(deg);
    const auto i = static_cast<std::size_t>(w) % 360;
    const float f = w - std::floor(w);
    return radius[i] * (1 - f) + radius[(i + 1) % 360] * f;
}

Vec3 CutPlan::SurfacePoint(float deg, float out) const {
    return Vec3(axis.x, cutY, axis.y) + Direction(deg) * (RadiusAt(deg) + out);
}

// Between segments this already returns the next one's start, which is the angle where the
// previous one ended, so there the scissors lift without travelling round.
float CutPlan::ScissorsDeg(double t) const {
    for (const Segment& s : segments) {
        if (t < s.time) return s.fromDeg;
        if (t <= s.endTime) return s.fromDeg + (s.toDeg - s.fromDeg) * float((t - s.time) / (s.endTime - s.time));
    }
    return segments.empty() ? 0.0f : segments.back().toDeg;
}

float CutPlan::GapBump(double t) const {
    for (std::size_t i = 0; i + 1 < segments.size(); ++i) {
        const double a = segments[i].endTime, b = segments[i + 1].time;
        if (t > a && t < b) return std::sin(kPi * float((t - a) / (b - a)));
    }
    return 0;
}

CutPlan::Pose CutPlan::ScissorsPose(double t) const {
    const float deg = ScissorsDeg(t);
    const float bump = GapBump(t);
    const Vec3 n = Direction(deg);
    const Vec3 tangent = Direction(deg + 90.0f);
    // The screw rides just outside the cloth; between segments the scissors lift off a little.
    const Vec3 p = SurfacePoint(deg, 0.003f + 0.05f * bump) + Vec3(0, 0.03f * bump, 0);
    // Tips dip into the cloth along the cut, so the rings stand out towards the viewer.
    const Vec3 forward = glm::normalize(tangent - n * 0.35f + Vec3(0, -0.05f, 0));
    return {World(p), Look(World(forward))};
}

CutPlan::Pose CutPlan::CameraPose(double t) const {
    const float deg = ScissorsDeg(t);
    const float bump = GapBump(t);
    // A little behind the scissors, so the blades come towards the middle of the view.
    const float camDeg = deg - 8.0f;
    const Vec3 eye = Vec3(axis.x, cutY + 0.34f + 0.06f * bump, axis.y) + Direction(camDeg) * (0.82f + 0.18f * bump);
    const Vec3 look = SurfacePoint(deg) + Vec3(0, 0.02f, 0);
    const Vec3 eyeW = World(eye), lookW = World(look);
    return {eyeW, Look(lookW - eyeW)};
}

// While cutting, the opening swings from 18 at a segment's start to 3 an eighth of a second later
// and back again.
float CutPlan::BladeOpen(double t) const {
    for (const Segment& s : segments)
        if (t >= s.time && t <= s.endTime) {
            // Four snips a second of cutting.
            const double phase = (t - s.time) * 4.0;
            return 3.0f + 15.0f * float(0.5 + 0.5 * std::cos(2 * kPi * phase));
        }
    return 16.0f;
}

std::vector<SinglePointInfo> CutPlan::StartInfo() const {
    std::vector<SinglePointInfo> out;
    for (const Segment& s : segments) {
        SinglePointInfo info;
        info.Time = s.time;
        info.EndTime = s.endTime;
        const Pose cam = CameraPose(s.time);
        info.CameraPos = cam.position;
        info.CameraRot = glm::degrees(glm::eulerAngles(cam.rotation));
        info.CameraFov = CameraFov;
        const Pose sc = ScissorsPose(s.time);
        info.ScissorsPos = sc.position;
        info.ScissorsRot = glm::degrees(glm::eulerAngles(sc.rotation));
        out.push_back(info);
    }
    return out;
}

// Counts from StartDeg. With three segments, 100 degrees lies 140 past the start and falls in
// segment 1, while -50 wraps to 350 and falls in segment 2.
int CutPlan::SegmentOf(float deg) const {
    const float span = 360.0f / float(std::max<std::size_t>(1, segments.size()));
    const int i = static_cast<int>(Wrap360(deg - StartDeg) / span);
    return std::clamp(i, 0, static_cast<int>(segments.size()) - 1);
}
} // namespace atelier
