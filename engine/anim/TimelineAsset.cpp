/*
 * Assembles a timeline from animation, activation and camera tracks plus a list of markers, and
 * works out how long it lasts. Times are checked as they are added, and markers are kept sorted by
 * time. Duration is computed on each call unless one was set, so it follows intervals and keys
 * added to a track later.
 */
#include "engine/anim/TimelineAsset.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
void CheckTime(double t, std::string_view what) {
    if (!std::isfinite(t) || t < 0) throw std::invalid_argument(fmt::format("anim: timeline {} at time {}", what, t));
}
} // namespace

// An interval may be empty (start equal to end), but neither end may be infinite, so a track that
// stays active needs a real end time.
TimelineActivationTrack& TimelineActivationTrack::AddInterval(double start, double end) {
    CheckTime(start, "activation track '" + name + "' interval");
    if (!std::isfinite(end) || end < start)
        throw std::invalid_argument(fmt::format("anim: timeline activation track '{}': interval [{}, {}) ends before it starts", name, start, end));
    intervals.emplace_back(start, end);
    return *this;
}

bool TimelineActivationTrack::ActiveAt(double time, double duration) const {
    // Intervals are half-open, so with [0, 2) and [2, 5) only the second holds at time 2. The
    // timeline's end is the exception: with a duration of 5, time 5 still counts as inside [2, 5),
    // so the target does not switch off on the last frame.
    for (auto& [start, end] : intervals)
        if (time >= start && (time < end || (time >= duration && end >= duration))) return true;
    return false;
}

double TimelineCameraTrack::End() const {
    double end = std::max(position.LastTime(), rotation.LastTime());
    if (!fieldOfView.Empty()) end = std::max(end, static_cast<double>(fieldOfView.Keys().back().time));
    return end;
}

double TimelineAsset::Duration() const {
    // A negative value means no length was set. A set one wins even when it is shorter than the
    // content.
    if (m_duration >= 0) return m_duration;
    double end = 0;
    for (auto& t : m_animation) end = std::max(end, t.End());
    for (auto& t : m_activation)
        for (auto& i : t.intervals) end = std::max(end, i.second);
    for (auto& t : m_camera) end = std::max(end, t.End());
    // The markers are sorted, so the last one is the latest.
    if (!m_markers.empty()) end = std::max(end, m_markers.back().time);
    return end;
}

void TimelineAsset::SetDuration(double seconds) {
    CheckTime(seconds, "'" + m_name + "' duration");
    m_duration = seconds;
}

// The clip is required, but the target is stored as given, without being looked up here.
TimelineAnimationTrack& TimelineAsset::AddAnimationTrack(std::string name, std::string target, std::shared_ptr<const AnimationClip> clip, double start) {
    if (!clip) throw std::invalid_argument(fmt::format("anim: timeline '{}': animation track '{}' without a clip", m_name, name));
    CheckTime(start, "'" + m_name + "' animation track '" + name + "' start");
    m_animation.push_back(TimelineAnimationTrack{std::move(name), std::move(target), std::move(clip), start});
    return m_animation.back();
}

TimelineActivationTrack& TimelineAsset::AddActivationTrack(std::string name, std::string target) {
    m_activation.push_back(TimelineActivationTrack{std::move(name), std::move(target), {}});
    return m_activation.back();
}

TimelineCameraTrack& TimelineAsset::AddCameraTrack(std::string name, std::string stream) {
    if (stream.empty()) throw std::invalid_argument(fmt::format("anim: timeline '{}': camera track '{}' without a stream name", m_name, name));
    // FindCameraStream returns the first match, so a second track on the same stream would never
    // be found.
    if (FindCameraStream(stream))
        throw std::invalid_argument(fmt::format("anim: timeline '{}': two camera tracks on stream '{}'", m_name, stream));
    TimelineCameraTrack t;
    t.name = std::move(name);
    t.stream = std::move(stream);
    m_camera.push_back(std::move(t));
    return m_camera.back();
}

TimelineAsset& TimelineAsset::AddMarker(double time, std::string method, MarkerArgs args, std::string track) {
    CheckTime(time, "'" + m_name + "' marker '" + method + "'");
    if (method.empty()) throw std::invalid_argument(fmt::format("anim: timeline '{}': marker at {} without a method", m_name, time));
    // Markers with equal times keep the order they were added in: with markers at 1 and 2, another
    // at 1 goes between them. The time check above also keeps NaN out, which would break this
    // search.
    auto at = std::upper_bound(m_markers.begin(), m_markers.end(), time, [](double t, const TimelineMarker& m) { return t < m.time; });
    m_markers.insert(at, TimelineMarker{time, std::move(method), std::move(args), std::move(track)});
    return *this;
}

const TimelineCameraTrack* TimelineAsset::FindCameraStream(std::string_view stream) const {
    for (auto& t : m_camera)
        if (t.stream == stream) return &t;
    return nullptr;
}
} // namespace atelier
