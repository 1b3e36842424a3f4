/*
 * Builds clips key by key or curve by curve, and answers the two questions a player asks each
 * frame: which clip time a play time falls on, and which events were passed since the last look.
 * The building calls check times, find or create the track for a path through TrackFor, and push
 * the content end outwards through Extend. That end serves as the clip's length when none was set,
 * and WrapTime and CollectEvents both work from this length.
 */
#include "engine/anim/AnimationClip.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// A looping clip shorter than this is played as a still frame: wrapping it would spin.
constexpr float kMinLoopLength = 1e-4f;
// Passes looked at in one CollectEvents call; a frame never covers more in practice.
constexpr double kMaxPasses = 10000;

// Throws unless the time is finite and not negative. NaN needs the isfinite test, as it would pass
// a plain comparison with 0.
void CheckTime(const AnimationClip& clip, float time, std::string_view what) {
    if (!std::isfinite(time) || time < 0)
        throw std::invalid_argument(fmt::format("anim: clip '{}': {} at time {} (times are seconds from 0)", clip.Name(), what, time));
}
} // namespace

void AnimationClip::SetLength(float seconds) {
    // Zero is accepted and means no authored length: Length() then falls back to the content end.
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument(fmt::format("anim: clip '{}': length {} is not a duration", m_name, seconds));
    m_length = seconds;
}

// Only ever grows, so replacing a curve with a shorter one does not shorten the clip.
void AnimationClip::Extend(float time) { m_contentEnd = std::max(m_contentEnd, time); }

NodeTrack& AnimationClip::TrackFor(std::string_view path) {
    // The same track as last time, or the next one, before a search from the start (paths are
    // unique, so any order of looking finds the same track).
    for (std::size_t i : {m_lastTrack, m_lastTrack + 1})
        if (i < m_tracks.size() && m_tracks[i].path == path) {
            // Moving the mark along makes a second round over the same bones cheap: each path is
            // found at the mark or right after it. Both indices are checked against the size, as
            // the list may be empty.
            m_lastTrack = i;
            return m_tracks[i];
        }
    for (std::size_t i = 0; i < m_tracks.size(); ++i)
        if (m_tracks[i].path == path) {
            m_lastTrack = i;
            return m_tracks[i];
        }
    // A new track starts with three empty curves, which leave the node alone. Adding it can move
    // the others, so references and FindTrack pointers obtained earlier must not be kept across
    // this.
    m_tracks.push_back(NodeTrack{std::string(path), {}, {}, {}});
    m_lastTrack = m_tracks.size() - 1;
    return m_tracks.back();
}

const NodeTrack* AnimationClip::FindTrack(std::string_view path) const {
    for (auto& t : m_tracks)
        if (t.path == path) return &t;
    return nullptr;
}

AnimationClip& AnimationClip::AddPositionKey(std::string_view path, float time, const Vec3& value) {
    // Checked before TrackFor, so a rejected key leaves no empty track behind.
    CheckTime(*this, time, "position key");
    TrackFor(path).position.AddKey(time, value);
    Extend(time);
    return *this;
}

AnimationClip& AnimationClip::AddRotationKey(std::string_view path, float time, const Quat& value) {
    CheckTime(*this, time, "rotation key");
    TrackFor(path).rotation.AddKey(time, value);
    Extend(time);
    return *this;
}

AnimationClip& AnimationClip::AddScaleKey(std::string_view path, float time, const Vec3& value) {
    CheckTime(*this, time, "scale key");
    TrackFor(path).scale.AddKey(time, value);
    Extend(time);
    return *this;
}

AnimationClip& AnimationClip::SetPositionCurve(std::string_view path, VectorCurve curve) {
    // Only the first key is checked, which relies on the curve's keys being in time order.
    if (!curve.Empty()) CheckTime(*this, curve.Keys().front().time, "position curve");
    // Must come before the move below, which takes the keys out of curve.
    Extend(curve.LastTime());
    TrackFor(path).position = std::move(curve);
    return *this;
}

AnimationClip& AnimationClip::SetRotationCurve(std::string_view path, RotationCurve curve) {
    if (!curve.Empty()) CheckTime(*this, curve.Keys().front().time, "rotation curve");
    Extend(curve.LastTime());
    TrackFor(path).rotation = std::move(curve);
    return *this;
}

AnimationClip& AnimationClip::SetScaleCurve(std::string_view path, VectorCurve curve) {
    if (!curve.Empty()) CheckTime(*this, curve.Keys().front().time, "scale curve");
    Extend(curve.LastTime());
    TrackFor(path).scale = std::move(curve);
    return *this;
}

// Sets the mode on all three curves, rotation included, and creates the track if the path is new.
// A curve set afterwards replaces the whole curve, its mode included.
AnimationClip& AnimationClip::SetTrackInterpolation(std::string_view path, CurveInterpolation mode) {
    NodeTrack& t = TrackFor(path);
    t.position.SetInterpolation(mode);
    t.scale.SetInterpolation(mode);
    t.rotation.SetInterpolation(mode);
    return *this;
}

AnimationClip& AnimationClip::SetPropertyCurve(std::string_view path, std::string_view property, AnimationCurve curve) {
    if (property.empty()) throw std::invalid_argument(fmt::format("anim: clip '{}': property curve on '{}' without a property name", m_name, path));
    if (!curve.Empty()) {
        CheckTime(*this, curve.Keys().front().time, "property curve");
        Extend(curve.Keys().back().time);
    }
    for (auto& c : m_curves)
        if (c.path == path && c.property == property) {
            // Replaces in place, so a path and property pair stays unique and the curve keeps its
            // index, which slot lists parallel to Curves() depend on.
            c.curve = std::move(curve);
            return *this;
        }
    m_curves.push_back(PropertyCurve{std::string(path), std::string(property), std::move(curve)});
    return *this;
}

AnimationClip& AnimationClip::AddEvent(float time, std::string functionName, AnimationEventArgs args) {
    CheckTime(*this, time, "event '" + functionName + "'");
    if (functionName.empty()) throw std::invalid_argument(fmt::format("anim: clip '{}': event at {} without a function name", m_name, time));
    // upper_bound finds the place after events of equal time, which keeps them in the order they
    // were added.
    auto at = std::upper_bound(m_events.begin(), m_events.end(), time,
                               [](float t, const AnimationEvent& e) { return t < e.time; });
    // Inserting can move the stored events, so pointers handed out by CollectEvents do not survive
    // it.
    m_events.insert(at, AnimationEvent{time, std::move(functionName), std::move(args)});
    Extend(time);
    return *this;
}

float AnimationClip::WrapTime(double playTime) const {
    const double len = Length();
    // Written as a negation so that NaN, like zero and negative times, gives 0.
    if (!(playTime > 0)) return 0;
    // With length 2, play time 5 gives 1 when looping and 2 when not; exactly 2 wraps to 0.
    if (m_loop && len >= kMinLoopLength) return static_cast<float>(std::fmod(playTime, len));
    return static_cast<float>(std::min(playTime, len));
}

// Appends pointers into the clip's own event list and leaves what is already in out. An empty clip
// or a backward range adds nothing.
void AnimationClip::CollectEvents(double from, double to, bool includeStart, std::vector<const AnimationEvent*>& out) const {
    if (m_events.empty() || to < from) return;
    // Open at from and closed at to, so calls that each continue where the last one ended report
    // an event once.
    auto passes = [&](double at) { return (from < at && at <= to) || (includeStart && at == from); };
    const double len = Length();
    // Here an event has a single play time, its own, so it is not repeated.
    if (!m_loop || len < kMinLoopLength) {
        for (auto& e : m_events)
            if (passes(e.time)) out.push_back(&e);
        return;
    }
    // The pass that from lies in. With length 2, moving from 3.5 to 6.25 looks at passes 1 to 3;
    // an event at 0.5 falls at 2.5, 4.5 and 6.5, and only 4.5 is reported.
    const double first = std::floor(std::max(0.0, from) / len);
    const double last = std::min(std::floor(to / len), first + kMaxPasses);
    // Passes outside, events inside: this gives play order, since the events are sorted by time.
    for (double k = first; k <= last; ++k)
        for (auto& e : m_events)
            if (passes(k * len + e.time)) out.push_back(&e);
}
} // namespace atelier
