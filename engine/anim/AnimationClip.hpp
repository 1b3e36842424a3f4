#pragma once
// A clip: keyframed transforms of nodes addressed by path (bones and other animated nodes), float
// curves on node properties, and events at times. Clips are data: built in code by the procedural
// content or read from JSON (AnimationAssetReaders). A clip plays looping or once; a clip played
// once holds its last frame.
//
// Paths are relative to the animated node: "" is that node, "a/b" a path of child names, and a
// single name with no '/' (a bone such as "Bip001 Spine") is also searched for in the whole subtree.
#include "engine/anim/AnimationEventReceiver.hpp"
#include "engine/anim/RotationCurve.hpp"
#include "engine/anim/VectorCurve.hpp"
#include "engine/flow/AnimationCurve.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace atelier {
struct NodeTrack {
    std::string path;
    VectorCurve position; // empty = the clip leaves the position alone
    RotationCurve rotation;
    VectorCurve scale;
};

struct PropertyCurve {
    std::string path;
    std::string property; // "active" or a name an AnimatedPropertyReceiver accepts
    AnimationCurve curve;
};

struct AnimationEvent {
    float time = 0;
    std::string functionName;
    AnimationEventArgs args;
};

class AnimationClip {
public:
    explicit AnimationClip(std::string name = {}) : m_name(std::move(name)) {}

    const std::string& Name() const { return m_name; }
    void SetName(std::string name) { m_name = std::move(name); }
    // The authored length, else the time of the last key or event.
    float Length() const { return m_length > 0 ? m_length : m_contentEnd; }
    void SetLength(float seconds);
    bool Loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }

    // Building. Each call returns the clip so keys can be chained.
    AnimationClip& AddPositionKey(std::string_view path, float time, const Vec3& value);
    AnimationClip& AddRotationKey(std::string_view path, float time, const Quat& value);
    AnimationClip& AddEulerKey(std::string_view path, float time, const Vec3& degrees) {
        return AddRotationKey(path, time, Quat(glm::radians(degrees)));
    }
    AnimationClip& AddScaleKey(std::string_view path, float time, const Vec3& value);
    AnimationClip& SetPositionCurve(std::string_view path, VectorCurve curve);
    AnimationClip& SetRotationCurve(std::string_view path, RotationCurve curve);
    AnimationClip& SetScaleCurve(std::string_view path, VectorCurve curve);
    // Interpolation of the position and scale curves of one track (linear unless set).
    AnimationClip& SetTrackInterpolation(std::string_view path, CurveInterpolation mode);
    AnimationClip& SetPropertyCurve(std::string_view path, std::string_view property, AnimationCurve curve);
    AnimationClip& AddEvent(float time, std::string functionName, AnimationEventArgs args = {});

    const std::vector<NodeTrack>& Tracks() const { return m_tracks; }
    const NodeTrack* FindTrack(std::string_view path) const;
    const std::vector<PropertyCurve>& Curves() const { return m_curves; }
    // Sorted by time; equal times keep the order they were added in.
    const std::vector<AnimationEvent>& Events() const { return m_events; }

    // The clip time for a play time counted from the start: wrapped into [0, length) when looping,
    // clamped to [0, length] otherwise.
    float WrapTime(double playTime) const;

    // Appends the events passed while the play time moved from `from` to `to` (from <= to): those in
    // (from, to], and one at exactly `from` too when includeStart (a clip that has just started).
    // A looping clip repeats its events on every pass, in play order.
    void CollectEvents(double from, double to, bool includeStart, std::vector<const AnimationEvent*>& out) const;

private:
    NodeTrack& TrackFor(std::string_view path);
    void Extend(float time);

    std::string m_name;
    float m_length = 0;
    float m_contentEnd = 0;
    bool m_loop = false;
    std::vector<NodeTrack> m_tracks;
    // Where the last TrackFor found its track: clips are written bone after bone, key after key.
    std::size_t m_lastTrack = 0;
    std::vector<PropertyCurve> m_curves;
    std::vector<AnimationEvent> m_events;
};
} // namespace atelier
