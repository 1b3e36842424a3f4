#pragma once
// Reads the animation assets from JSON: clips, animation controllers and timelines. Every complaint
// names the asset, the key path and the line. Clips referred to by name (from a controller's states
// or a timeline's animation tracks) come from the controller's own "clips" map first, then from the
// clip resolver (the asset cache, for shipped assets).
//
// Clip:       { "name"?, "length"?, "loop"?, "interpolation"?: "linear"|"hermite"|"step",
//               "tracks": [ { "path", "interpolation"?, "position"?: [ {"t", "v": [x,y,z], "in"?, "out"?} ],
//                             "rotation"?: [ {"t", "q": [x,y,z,w]} | {"t", "euler": [x,y,z] degrees} ],
//                             "scale"?: [ like position ] } ],
//               "curves": [ { "path", "property", "interpolation"?, "keys": [ {"t", "v", "in"?, "out"?} ] } ],
//               "events": [ { "t", "function", "float"?, "int"?, "string"? } ] }
//             Hermite keys without tangents get smooth ones from their neighbours.
// Controller: { "name"?, "parameters": [ {"name", "type": "float"|"int"|"bool"|"trigger", "default"?} ],
//               "clips"?: { NAME: clip, ... }, "defaultState"?, "rootMotionBone"?,
//               "states": [ {"name", "clip"?: NAME|clip, "blend"?: {"parameter", "children": [ {"threshold", "clip"} ]}, "speed"?} ],
//               "transitions": [ {"from"?: STATE|"*" (default "*"), "to", "conditions"?: [ {"parameter",
//                   "mode"?: "if"|"ifNot"|"greater"|"less"|"equals"|"notEqual", "threshold"?} ],
//                   "exitTime"?, "duration"? (s, 0.25), "offset"?, "canTransitionToSelf"? } ] }
// Timeline:   { "name"?, "duration"?, "tracks": [
//               {"type": "animation", "name"?, "target"?, "start"?, "clip": NAME|clip},
//               {"type": "activation", "name"?, "target", "active": [ [start, end], ... ]},
//               {"type": "camera", "name"?, "stream", "follow"?, "interpolation"?, "fov"? (default),
//                "keys"?: [ {"t", "position"?, "q"?|"euler"?, "fov"?} ]},
//               {"type": "markers", "name"?, "markers": [ {"t", "method", "float"?, "int"?, "string"?} ]} ] }
#include "engine/anim/AnimationClip.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/anim/TimelineAsset.hpp"
#include "engine/assets/JsonDocument.hpp"

#include <functional>
#include <initializer_list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace atelier {
using ClipResolver = std::function<std::shared_ptr<const AnimationClip>(std::string_view name)>;

class AnimationJsonReader {
public:
    explicit AnimationJsonReader(const JsonDocument& doc, ClipResolver clips = {}) : m_doc(doc), m_clips(std::move(clips)) {}

    // The whole document as one asset; unnamed assets take the document's asset name.
    std::shared_ptr<AnimationClip> ReadClip() const { return ClipAt(Ptr{}, m_doc.AssetName()); }
    std::shared_ptr<AnimatorController> ReadController() const;
    std::shared_ptr<TimelineAsset> ReadTimeline() const;

private:
    using Ptr = JsonDocument::Pointer;
    using InlineClips = std::map<std::string, std::shared_ptr<const AnimationClip>, std::less<>>;

    const nlohmann::json& At(const Ptr& p) const { return m_doc.Root().at(p); }
    [[noreturn]] void Fail(const Ptr& p, std::string_view why) const { m_doc.Fail(p, why); }
    void Object(const Ptr& p, std::initializer_list<std::string_view> allowed) const;
    std::size_t Array(const Ptr& p) const;
    bool Has(const Ptr& obj, const char* key) const;
    double Number(const Ptr& obj, const char* key, std::optional<double> fallback = std::nullopt) const;
    int Integer(const Ptr& obj, const char* key, int fallback) const;
    bool Bool(const Ptr& obj, const char* key, bool fallback) const;
    std::string String(const Ptr& obj, const char* key, std::optional<std::string> fallback = std::nullopt) const;
    Vec3 Vector(const Ptr& p) const;
    Quat Rotation(const Ptr& key) const; // a key object with "q" or "euler"
    CurveInterpolation Interpolation(const Ptr& obj, CurveInterpolation fallback) const;

    std::shared_ptr<AnimationClip> ClipAt(const Ptr& p, std::string defaultName) const;
    VectorCurve VectorKeys(const Ptr& p, CurveInterpolation mode) const;
    RotationCurve RotationKeys(const Ptr& p, CurveInterpolation mode) const;
    AnimationCurve FloatKeys(const Ptr& p, CurveInterpolation mode) const;
    std::shared_ptr<const AnimationClip> ClipRef(const Ptr& p, const InlineClips& inlineClips) const;

    const JsonDocument& m_doc;
    ClipResolver m_clips;
};
} // namespace atelier
