#pragma once
// A timeline asset: tracks laid out on one time line, played by a TimelinePlayer on a node.
//   animation  — a clip played on a target node under the player (paths inside the clip are
//                relative to that target), from a start time; before its start and after its end
//                the clip holds its first and last frame.
//   activation — a target node is active inside the track's intervals [start, end), inactive
//                outside them; at the end of the timeline an interval reaching the end holds.
//   camera     — a camera pose and field of view over time, relative to the player's node (or the
//                world pose of a node under it to follow), sent to whoever is bound to its stream.
//   markers    — method names at times, called on the player node's TimelineMarkerReceivers.
// Built in code or read from JSON (AnimationAssetReaders).
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/RotationCurve.hpp"
#include "engine/anim/TimelineMarkerReceiver.hpp"
#include "engine/anim/VectorCurve.hpp"
#include "engine/flow/AnimationCurve.hpp"

#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace atelier {
struct TimelineAnimationTrack {
    std::string name;
    std::string target; // path under the player's node; "" = the node itself
    std::shared_ptr<const AnimationClip> clip;
    double start = 0;
    double End() const { return start + (clip ? clip->Length() : 0); }
};

struct TimelineActivationTrack {
    std::string name;
    std::string target;
    std::vector<std::pair<double, double>> intervals; // [start, end)
    TimelineActivationTrack& AddInterval(double start, double end);
    bool ActiveAt(double time, double duration) const;
};

struct TimelineCameraTrack {
    std::string name;
    std::string stream;    // the name bindings use
    std::string follow;    // a node under the player whose world pose is the camera's; "" = keys
    VectorCurve position;  // relative to the player's node
    RotationCurve rotation;
    AnimationCurve fieldOfView;
    float defaultFieldOfView = 60; // when fieldOfView has no keys
    double End() const;
};

struct TimelineMarker {
    double time = 0;
    std::string method;
    MarkerArgs args;
    std::string track;
};

class TimelineAsset {
public:
    explicit TimelineAsset(std::string name = {}) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }

    // The authored duration, else the end of the last track or marker.
    double Duration() const;
    void SetDuration(double seconds);

    // Building. References stay valid while the asset lives (tracks are never moved).
    TimelineAnimationTrack& AddAnimationTrack(std::string name, std::string target, std::shared_ptr<const AnimationClip> clip, double start = 0);
    TimelineActivationTrack& AddActivationTrack(std::string name, std::string target);
    TimelineCameraTrack& AddCameraTrack(std::string name, std::string stream);
    TimelineAsset& AddMarker(double time, std::string method, MarkerArgs args = {}, std::string track = {});

    const std::deque<TimelineAnimationTrack>& AnimationTracks() const { return m_animation; }
    const std::deque<TimelineActivationTrack>& ActivationTracks() const { return m_activation; }
    const std::deque<TimelineCameraTrack>& CameraTracks() const { return m_camera; }
    const TimelineCameraTrack* FindCameraStream(std::string_view stream) const;
    // Sorted by time; equal times keep the order they were added in.
    const std::vector<TimelineMarker>& Markers() const { return m_markers; }

private:
    std::string m_name;
    double m_duration = -1;
    std::deque<TimelineAnimationTrack> m_animation;
    std::deque<TimelineActivationTrack> m_activation;
    std::deque<TimelineCameraTrack> m_camera;
    std::vector<TimelineMarker> m_markers;
};
} // namespace atelier
