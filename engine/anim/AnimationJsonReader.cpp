/*
 * Turns a JSON document into clips, animator controllers and timelines, checking shape and values
 * on the way. Each value is addressed by a JSON pointer, so a failure can name the exact spot in
 * the document. Small readers for numbers, texts, vectors and rotations feed the key readers,
 * which feed ClipAt, and ReadController and ReadTimeline reach clips through ClipRef. The objects
 * being built make their own checks and throw std::invalid_argument, which is caught in many
 * places here and reported again at a JSON position. Code after a Fail call relies on it not
 * returning.
 */
#include "engine/anim/AnimationJsonReader.hpp"

#include <cmath>
#include <fmt/format.h>
#include <limits>
#include <stdexcept>

namespace atelier {
namespace {
// Gives "t, v" for {"t", "v"}: the separator is put before each name except while the result is
// still empty.
std::string Join(std::initializer_list<std::string_view> names) {
    std::string out;
    for (auto n : names) out += (out.empty() ? "" : ", ") + std::string(n);
    return out;
}
} // namespace

// ---- plain values -------------------------------------------------------------------------------

void AnimationJsonReader::Object(const Ptr& p, std::initializer_list<std::string_view> allowed) const {
    // Refuses keys outside the list, so a misspelt optional key is an error instead of being
    // silently replaced by its default. Missing keys are not noticed here; the reader of each
    // value decides whether it is required.
    const auto& v = At(p);
    if (!v.is_object()) Fail(p, "expected an object");
    for (auto it = v.begin(); it != v.end(); ++it) {
        bool known = false;
        for (auto a : allowed) known |= it.key() == a;
        if (!known) Fail(p / it.key(), fmt::format("unknown key '{}' (expected one of {})", it.key(), Join(allowed)));
    }
}

// Returns the element count, so callers can check the type and get their loop bound in one call.
std::size_t AnimationJsonReader::Array(const Ptr& p) const {
    const auto& v = At(p);
    if (!v.is_array()) Fail(p, "expected an array");
    return v.size();
}

// False also when the value at obj is not an object, so a caller that needs an object has to check
// that separately.
bool AnimationJsonReader::Has(const Ptr& obj, const char* key) const { return At(obj).contains(key); }

double AnimationJsonReader::Number(const Ptr& obj, const char* key, std::optional<double> fallback) const {
    // The fallback stands in only for an absent key. A key that is present with the wrong type,
    // null included, still fails. Without a fallback the key is required.
    if (!Has(obj, key)) {
        if (fallback) return *fallback;
        Fail(obj / key, fmt::format("missing number '{}'", key));
    }
    const auto& v = At(obj / key);
    if (!v.is_number()) Fail(obj / key, "expected a number");
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(obj / key, "expected a finite number");
    return d;
}

int AnimationJsonReader::Integer(const Ptr& obj, const char* key, int fallback) const {
    if (!Has(obj, key)) return fallback;
    const auto& v = At(obj / key);
    // A number written with a fraction or exponent is stored as floating point, so 2.0 is refused
    // here even though its value is whole.
    if (!v.is_number_integer()) Fail(obj / key, "expected a whole number");
    // Read as long long first so the range can be tested before narrowing: 3000000000 is reported
    // as out of range instead of wrapping to a negative int.
    const auto i = v.get<long long>();
    if (i < std::numeric_limits<int>::min() || i > std::numeric_limits<int>::max()) Fail(obj / key, "number out of range");
    return static_cast<int>(i);
}

bool AnimationJsonReader::Bool(const Ptr& obj, const char* key, bool fallback) const {
    if (!Has(obj, key)) return fallback;
    const auto& v = At(obj / key);
    if (!v.is_boolean()) Fail(obj / key, "expected true or false");
    return v.get<bool>();
}

std::string AnimationJsonReader::String(const Ptr& obj, const char* key, std::optional<std::string> fallback) const {
    if (!Has(obj, key)) {
        if (fallback) return *fallback;
        Fail(obj / key, fmt::format("missing text '{}'", key));
    }
    const auto& v = At(obj / key);
    if (!v.is_string()) Fail(obj / key, "expected a text");
    return v.get<std::string>();
}

Vec3 AnimationJsonReader::Vector(const Ptr& p) const {
    const auto& v = At(p);
    if (!v.is_array() || v.size() != 3) Fail(p, "expected [x, y, z]");
    Vec3 out;
    for (std::size_t i = 0; i < 3; ++i) {
        if (!v[i].is_number()) Fail(p / i, "expected a number");
        out[static_cast<int>(i)] = v[i].get<float>();
        // Tested after the conversion to float, so a value that fits a double but not a float,
        // such as 1e39, is refused as well.
        if (!std::isfinite(out[static_cast<int>(i)])) Fail(p / i, "expected a finite number");
    }
    return out;
}

Quat AnimationJsonReader::Rotation(const Ptr& key) const {
    const bool q = Has(key, "q"), e = Has(key, "euler");
    // Equal flags mean both forms are present or both are missing, and either case is an error.
    if (q == e) Fail(key, "a rotation key needs exactly one of \"q\" [x, y, z, w] or \"euler\" [x, y, z] (degrees)");
    // Angles are authored in degrees, while the quaternion constructor takes radians.
    if (e) return Quat(glm::radians(Vector(key / "euler")));
    const Ptr p = key / "q";
    const auto& v = At(p);
    if (!v.is_array() || v.size() != 4) Fail(p, "expected [x, y, z, w]");
    float c[4];
    for (std::size_t i = 0; i < 4; ++i) {
        if (!v[i].is_number()) Fail(p / i, "expected a number");
        c[i] = v[i].get<float>();
    }
    // The document puts w last, but the constructor takes it first: [0, 0, 0, 1] becomes Quat(1,
    // 0, 0, 0), the identity. The components are passed on as written, without normalizing.
    return Quat(c[3], c[0], c[1], c[2]);
}

CurveInterpolation AnimationJsonReader::Interpolation(const Ptr& obj, CurveInterpolation fallback) const {
    // The fallback lets modes be inherited: a track or curve in a clip without its own mode takes
    // the clip's, and a clip without one is linear.
    if (!Has(obj, "interpolation")) return fallback;
    const std::string s = String(obj, "interpolation");
    if (s == "linear") return CurveInterpolation::Linear;
    if (s == "hermite") return CurveInterpolation::Hermite;
    if (s == "step") return CurveInterpolation::Step;
    Fail(obj / "interpolation", fmt::format("unknown interpolation '{}' (linear, hermite or step)", s));
}

// ---- curves -------------------------------------------------------------------------------------

VectorCurve AnimationJsonReader::VectorKeys(const Ptr& p, CurveInterpolation mode) const {
    const std::size_t n = Array(p);
    std::vector<VectorKey> keys;
    // Runs parallel to keys and remembers which ones brought their own tangents. Zero tangents
    // alone could not tell, because an author may write zeros on purpose.
    std::vector<bool> authored;
    for (std::size_t i = 0; i < n; ++i) {
        const Ptr k = p / i;
        Object(k, {"t", "v", "in", "out"});
        const double t = Number(k, "t");
        if (t < 0) Fail(k / "t", "key times are seconds from 0");
        VectorKey key{static_cast<float>(t), Vector(k / "v"), Vec3(0), Vec3(0)};
        // A single tangent is refused, so later code can test "in" alone and know that "out" is
        // there too.
        if (Has(k, "in") != Has(k, "out")) Fail(k, "give both tangents \"in\" and \"out\", or neither");
        if (Has(k, "in")) {
            key.inTangent = Vector(k / "in");
            key.outTangent = Vector(k / "out");
        }
        // Equal times pass; only a step backwards fails. The i > 0 test keeps back() away from an
        // empty vector.
        if (i > 0 && key.time < keys.back().time) Fail(k / "t", "key times must not go back");
        authored.push_back(Has(k, "in"));
        keys.push_back(key);
    }
    // A separate pass, because SmoothTangent is given the whole key list and the later neighbours
    // do not exist while the first loop is still running. Authored tangents are kept. In the other
    // modes, keys without tangents stay at zero.
    if (mode == CurveInterpolation::Hermite)
        for (std::size_t i = 0; i < keys.size(); ++i)
            if (!authored[i]) keys[i].inTangent = keys[i].outTangent = VectorCurve::SmoothTangent(keys, i);
    return VectorCurve(std::move(keys), mode);
}

RotationCurve AnimationJsonReader::RotationKeys(const Ptr& p, CurveInterpolation mode) const {
    const std::size_t n = Array(p);
    std::vector<RotationKey> keys;
    for (std::size_t i = 0; i < n; ++i) {
        const Ptr k = p / i;
        Object(k, {"t", "q", "euler"});
        const double t = Number(k, "t");
        if (t < 0) Fail(k / "t", "key times are seconds from 0");
        if (i > 0 && t < keys.back().time) Fail(k / "t", "key times must not go back");
        keys.push_back(RotationKey{static_cast<float>(t), Rotation(k)});
    }
    // The curve's constructor may reject the keys as a set. It does not know the JSON position, so
    // its message is reported at the key array.
    try {
        return RotationCurve(std::move(keys), mode);
    } catch (const std::invalid_argument& e) {
        Fail(p, e.what());
    }
}

AnimationCurve AnimationJsonReader::FloatKeys(const Ptr& p, CurveInterpolation mode) const {
    const std::size_t n = Array(p);
    std::vector<Keyframe> keys;
    std::vector<bool> authored;
    for (std::size_t i = 0; i < n; ++i) {
        const Ptr k = p / i;
        Object(k, {"t", "v", "in", "out"});
        Keyframe key;
        key.time = static_cast<float>(Number(k, "t"));
        key.value = static_cast<float>(Number(k, "v"));
        if (key.time < 0) Fail(k / "t", "key times are seconds from 0");
        if (i > 0 && key.time < keys.back().time) Fail(k / "t", "key times must not go back");
        if (Has(k, "in") != Has(k, "out")) Fail(k, "give both tangents \"in\" and \"out\", or neither");
        // The zeros are placeholders for keys without tangents; the loop at the end puts computed
        // ones in their place.
        key.inTangent = static_cast<float>(Number(k, "in", 0.0));
        key.outTangent = static_cast<float>(Number(k, "out", 0.0));
        authored.push_back(Has(k, "in"));
        keys.push_back(key);
    }
    // Keys at the same time would divide by zero, so they give slope 0. The same guard covers a ==
    // b, which happens at the ends of the list.
    auto slope = [&](std::size_t a, std::size_t b) {
        const float dt = keys[b].time - keys[a].time;
        return dt > 0 ? (keys[b].value - keys[a].value) / dt : 0.0f;
    };
    // AnimationCurve is built from keys alone, without a mode, so the mode has to be expressed
    // through the tangents of each key.
    for (std::size_t i = 0; i < keys.size(); ++i) {
        // At the ends the missing neighbour is the key itself. A lone key therefore has prev, i
        // and next all equal to 0.
        const std::size_t prev = i == 0 ? 0 : i - 1, next = i + 1 < keys.size() ? i + 1 : i;
        switch (mode) {
        case CurveInterpolation::Linear:
            // Both ends of a segment get the slope of its chord, which makes a cubic a straight
            // line. Keys (0, 0) and (2, 4) both get 2 on the side facing each other. Authored
            // tangents are overwritten in this mode.
            keys[i].inTangent = slope(prev, i);
            keys[i].outTangent = slope(i, next);
            break;
        case CurveInterpolation::Step: keys[i].inTangent = keys[i].outTangent = std::numeric_limits<float>::infinity(); break;
        case CurveInterpolation::Hermite:
            // The slope runs across the key, from the one before to the one after. For (0, 0), (1,
            // 3) and (2, 2) the middle key gets (2 - 0) / 2 = 1, while the first gets the
            // one-sided slope 3.
            if (!authored[i]) keys[i].inTangent = keys[i].outTangent = slope(prev, next);
            break;
        }
    }
    return AnimationCurve(std::move(keys));
}

// ---- clips --------------------------------------------------------------------------------------

std::shared_ptr<AnimationClip> AnimationJsonReader::ClipAt(const Ptr& p, std::string defaultName) const {
    Object(p, {"name", "length", "loop", "interpolation", "tracks", "curves", "events"});
    // The default name comes from the caller: the key in "clips" for a named clip, or the asset
    // name and JSON position for one written in place.
    auto clip = std::make_shared<AnimationClip>(String(p, "name", defaultName));
    try {
        if (Has(p, "length")) clip->SetLength(static_cast<float>(Number(p, "length")));
        clip->SetLoop(Bool(p, "loop", false));
    } catch (const std::invalid_argument& e) {
        Fail(p / "length", e.what());
    }
    // Read before the tracks and curves, which use it as their fallback.
    const CurveInterpolation clipMode = Interpolation(p, CurveInterpolation::Linear);
    if (Has(p, "tracks")) {
        const Ptr tracks = p / "tracks";
        for (std::size_t i = 0, n = Array(tracks); i < n; ++i) {
            const Ptr t = tracks / i;
            Object(t, {"path", "interpolation", "position", "rotation", "scale"});
            const std::string path = String(t, "path");
            // Refused because the curve setters would write into the earlier track, mixing or
            // replacing its curves. The search finds each earlier one, since a track must have at
            // least one curve and setting it, even an empty one, creates the track.
            if (clip->FindTrack(path)) Fail(t / "path", fmt::format("a second track for '{}'", path));
            const CurveInterpolation mode = Interpolation(t, clipMode);
            if (!Has(t, "position") && !Has(t, "rotation") && !Has(t, "scale")) Fail(t, "a track with no position, rotation or scale keys");
            try {
                if (Has(t, "position")) clip->SetPositionCurve(path, VectorKeys(t / "position", mode));
                if (Has(t, "rotation")) clip->SetRotationCurve(path, RotationKeys(t / "rotation", mode));
                if (Has(t, "scale")) clip->SetScaleCurve(path, VectorKeys(t / "scale", mode));
            } catch (const std::invalid_argument& e) {
                Fail(t, e.what());
            }
        }
    }
    if (Has(p, "curves")) {
        const Ptr curves = p / "curves";
        for (std::size_t i = 0, n = Array(curves); i < n; ++i) {
            const Ptr c = curves / i;
            Object(c, {"path", "property", "interpolation", "keys"});
            try {
                // A missing path means "", the animated node itself. A later entry with the same
                // path and property replaces the earlier one, as SetPropertyCurve does.
                clip->SetPropertyCurve(String(c, "path", std::string()), String(c, "property"), FloatKeys(c / "keys", Interpolation(c, clipMode)));
            } catch (const std::invalid_argument& e) {
                Fail(c, e.what());
            }
        }
    }
    if (Has(p, "events")) {
        const Ptr events = p / "events";
        for (std::size_t i = 0, n = Array(events); i < n; ++i) {
            const Ptr e = events / i;
            Object(e, {"t", "function", "float", "int", "string"});
            AnimationEventArgs args{static_cast<float>(Number(e, "float", 0.0)), Integer(e, "int", 0), String(e, "string", std::string())};
            try {
                // Events may be listed in any order, because AddEvent puts each one at its place
                // in time.
                clip->AddEvent(static_cast<float>(Number(e, "t")), String(e, "function"), std::move(args));
            } catch (const std::invalid_argument& ex) {
                Fail(e, ex.what());
            }
        }
    }
    return clip;
}

std::shared_ptr<const AnimationClip> AnimationJsonReader::ClipRef(const Ptr& p, const InlineClips& inlineClips) const {
    const auto& v = At(p);
    // An object is a clip written in place. It is named after the asset and its position, so
    // messages about it can still be traced to the document.
    if (v.is_object()) return ClipAt(p, m_doc.AssetName() + "/" + JsonDocument::KeyPath(p));
    if (!v.is_string()) Fail(p, "expected a clip name or an inline clip");
    const std::string name = v.get<std::string>();
    // Clips of the same document win over the loader, so a local name hides an external one.
    if (auto it = inlineClips.find(name); it != inlineClips.end()) return it->second;
    if (!m_clips) Fail(p, fmt::format("clip '{}' is not in \"clips\" and there is no clip loader", name));
    std::shared_ptr<const AnimationClip> clip;
    try {
        clip = m_clips(name);
    } catch (const AssetError& e) {
        Fail(p, fmt::format("clip '{}': {}", name, e.what()));
    }
    // The loader may also report a missing clip by returning null. Failing here means callers get
    // a clip or an error, and not a null pointer.
    if (!clip) Fail(p, fmt::format("clip '{}' was not found", name));
    return clip;
}

// ---- controllers --------------------------------------------------------------------------------

std::shared_ptr<AnimatorController> AnimationJsonReader::ReadController() const {
    // The empty pointer addresses the whole document.
    const Ptr root{};
    Object(root, {"name", "parameters", "clips", "defaultState", "rootMotionBone", "states", "transitions"});
    auto c = std::make_shared<AnimatorController>(String(root, "name", m_doc.AssetName()));
    // Every builder complaint is re-raised at the JSON value it came from.
    auto guarded = [&](const Ptr& at, auto&& build) {
        try {
            build();
        } catch (const std::invalid_argument& e) {
            Fail(at, e.what());
        }
    };
    if (Has(root, "parameters")) {
        const Ptr params = root / "parameters";
        for (std::size_t i = 0, n = Array(params); i < n; ++i) {
            const Ptr p = params / i;
            Object(p, {"name", "type", "default"});
            const std::string type = String(p, "type");
            // Left unset here because every branch below either assigns it or leaves through Fail.
            AnimatorParameterType t;
            if (type == "float") t = AnimatorParameterType::Float;
            else if (type == "int") t = AnimatorParameterType::Int;
            else if (type == "bool") t = AnimatorParameterType::Bool;
            else if (type == "trigger") t = AnimatorParameterType::Trigger;
            else Fail(p / "type", fmt::format("unknown parameter type '{}' (float, int, bool or trigger)", type));
            double def = 0;
            if (Has(p, "default")) {
                const auto& v = At(p / "default");
                // Defaults are passed on as numbers whatever the parameter type: true becomes 1
                // and false 0, and other values must be numbers.
                def = v.is_boolean() ? (v.get<bool>() ? 1.0 : 0.0) : Number(p, "default");
            }
            guarded(p, [&] { c->AddParameter(String(p, "name"), t, static_cast<float>(def)); });
        }
    }
    // Filled before the states are read, because ClipRef looks names up here first. A state naming
    // a clip from "clips" would otherwise go to the loader.
    InlineClips inlineClips;
    if (Has(root, "clips")) {
        const Ptr clips = root / "clips";
        if (!At(clips).is_object()) Fail(clips, "expected an object of clips by name");
        for (auto it = At(clips).begin(); it != At(clips).end(); ++it) inlineClips.emplace(it.key(), ClipAt(clips / it.key(), it.key()));
    }
    const Ptr states = root / "states";
    // The Has test comes first, so a missing list gives this message and not the one about
    // expecting an array.
    if (!Has(root, "states") || Array(states) == 0) Fail(states, "a controller needs at least one state");
    for (std::size_t i = 0, n = Array(states); i < n; ++i) {
        const Ptr s = states / i;
        Object(s, {"name", "clip", "blend", "speed"});
        const std::string name = String(s, "name");
        const float speed = static_cast<float>(Number(s, "speed", 1.0));
        if (Has(s, "clip") && Has(s, "blend")) Fail(s, "a state plays a \"clip\" or a \"blend\", not both");
        if (!Has(s, "blend")) {
            // A state with neither "clip" nor "blend" is allowed and is added with a null clip.
            std::shared_ptr<const AnimationClip> clip = Has(s, "clip") ? ClipRef(s / "clip", inlineClips) : nullptr;
            guarded(s, [&] { c->AddState(name, std::move(clip), speed); });
            continue;
        }
        const Ptr b = s / "blend";
        Object(b, {"parameter", "children"});
        std::vector<std::pair<float, std::shared_ptr<const AnimationClip>>> children;
        const Ptr kids = b / "children";
        // Children are handed over in document order, with their thresholds neither sorted nor
        // compared here.
        for (std::size_t k = 0, m = Array(kids); k < m; ++k) {
            Object(kids / k, {"threshold", "clip"});
            children.emplace_back(static_cast<float>(Number(kids / k, "threshold")), ClipRef(kids / k / "clip", inlineClips));
        }
        guarded(s, [&] { c->AddBlendState(name, String(b, "parameter"), std::move(children), speed); });
    }
    if (Has(root, "transitions")) {
        const Ptr transitions = root / "transitions";
        for (std::size_t i = 0, n = Array(transitions); i < n; ++i) {
            const Ptr t = transitions / i;
            Object(t, {"from", "to", "conditions", "exitTime", "duration", "offset", "canTransitionToSelf"});
            TransitionSpec spec;
            // Without the key the field keeps the value TransitionSpec starts with, so leaving out
            // the exit time is not turned into an exit time of 0.
            if (Has(t, "exitTime")) spec.exitTime = static_cast<float>(Number(t, "exitTime"));
            spec.duration = static_cast<float>(Number(t, "duration", 0.25));
            spec.offset = static_cast<float>(Number(t, "offset", 0.0));
            spec.canTransitionToSelf = Bool(t, "canTransitionToSelf", true);
            if (Has(t, "conditions")) {
                const Ptr conds = t / "conditions";
                for (std::size_t k = 0, m = Array(conds); k < m; ++k) {
                    const Ptr cp = conds / k;
                    Object(cp, {"parameter", "mode", "threshold"});
                    TransitionSpec::Condition cond;
                    cond.parameter = String(cp, "parameter");
                    // A condition without a mode is "if", so a bool or trigger test needs only the
                    // parameter name.
                    const std::string mode = String(cp, "mode", std::string("if"));
                    if (mode == "if") cond.mode = ConditionMode::If;
                    else if (mode == "ifNot") cond.mode = ConditionMode::IfNot;
                    else if (mode == "greater") cond.mode = ConditionMode::Greater;
                    else if (mode == "less") cond.mode = ConditionMode::Less;
                    else if (mode == "equals") cond.mode = ConditionMode::Equals;
                    else if (mode == "notEqual") cond.mode = ConditionMode::NotEqual;
                    else Fail(cp / "mode", fmt::format("unknown condition mode '{}'", mode));
                    // Read for every mode and 0 when missing, so "greater" without a threshold
                    // compares against 0.
                    cond.threshold = static_cast<float>(Number(cp, "threshold", 0.0));
                    spec.conditions.push_back(std::move(cond));
                }
            }
            // A transition without "from" starts from any state.
            const std::string from = String(t, "from", std::string(AnimatorController::AnyStateName));
            guarded(t, [&] { c->AddTransition(from, String(t, "to"), std::move(spec)); });
        }
    }
    // Comes after the states, so the name can refer to one that has already been added. Without
    // the key the controller keeps its own choice.
    if (Has(root, "defaultState")) guarded(root / "defaultState", [&] { c->SetDefaultState(String(root, "defaultState")); });
    c->SetRootMotionBone(String(root, "rootMotionBone", std::string()));
    return c;
}

// ---- timelines ----------------------------------------------------------------------------------

std::shared_ptr<TimelineAsset> AnimationJsonReader::ReadTimeline() const {
    const Ptr root{};
    Object(root, {"name", "duration", "tracks"});
    auto tl = std::make_shared<TimelineAsset>(String(root, "name", m_doc.AssetName()));
    // Wraps calls that build the timeline, so a std::invalid_argument from them is reported at the
    // JSON value given as at.
    auto guarded = [&](const Ptr& at, auto&& build) {
        try {
            build();
        } catch (const std::invalid_argument& e) {
            Fail(at, e.what());
        }
    };
    if (Has(root, "duration")) guarded(root / "duration", [&] { tl->SetDuration(Number(root, "duration")); });
    const Ptr tracks = root / "tracks";
    // Unlike the states of a controller, tracks may be missing, which gives a timeline without
    // any.
    const std::size_t n = Has(root, "tracks") ? Array(tracks) : 0;
    // A timeline has no "clips" section, so a clip named in a track goes straight to the loader.
    // Clips written in place still work.
    const InlineClips none;
    for (std::size_t i = 0; i < n; ++i) {
        const Ptr t = tracks / i;
        // The type has to be known before the keys can be checked, because each type allows a
        // different set. That is why Object is called inside the branches and only the shape is
        // tested here.
        if (!At(t).is_object()) Fail(t, "expected a track object");
        const std::string type = String(t, "type");
        // An unnamed track is named by type and index: the third entry, if it is a camera, becomes
        // "camera 2".
        const std::string name = String(t, "name", fmt::format("{} {}", type, i));
        if (type == "animation") {
            Object(t, {"type", "name", "target", "start", "clip"});
            auto clip = ClipRef(t / "clip", none);
            guarded(t, [&] { tl->AddAnimationTrack(name, String(t, "target", std::string()), std::move(clip), Number(t, "start", 0.0)); });
        } else if (type == "activation") {
            Object(t, {"type", "name", "target", "active"});
            auto& track = tl->AddActivationTrack(name, String(t, "target"));
            const Ptr active = t / "active";
            for (std::size_t k = 0, m = Array(active); k < m; ++k) {
                const auto& v = At(active / k);
                // Checked before the reads below, which would throw a JSON library error for a
                // wrong type. Whether the two times make a valid interval is left to AddInterval.
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number()) Fail(active / k, "expected [start, end]");
                guarded(active / k, [&] { track.AddInterval(v[0].get<double>(), v[1].get<double>()); });
            }
        } else if (type == "camera") {
            Object(t, {"type", "name", "stream", "follow", "interpolation", "fov", "keys"});
            // A pointer, because the track is made inside the lambda and a reference could not be
            // bound later. It is set once guarded returns, since a failure leaves through Fail.
            TimelineCameraTrack* track = nullptr;
            guarded(t, [&] { track = &tl->AddCameraTrack(name, String(t, "stream")); });
            track->follow = String(t, "follow", std::string());
            track->defaultFieldOfView = static_cast<float>(Number(t, "fov", 60.0));
            const CurveInterpolation mode = Interpolation(t, CurveInterpolation::Linear);
            track->position.SetInterpolation(mode);
            track->rotation.SetInterpolation(mode);
            // Kept apart from the other keys because "fov" is optional on each. The slopes below
            // then run between neighbouring keys that have a field of view, skipping those without
            // one.
            std::vector<Keyframe> fov;
            const Ptr keys = t / "keys";
            for (std::size_t k = 0, m = Has(t, "keys") ? Array(keys) : 0; k < m; ++k) {
                const Ptr key = keys / k;
                Object(key, {"t", "position", "q", "euler", "fov"});
                const double time = Number(key, "t");
                if (time < 0) Fail(key / "t", "key times are seconds from 0");
                const float ft = static_cast<float>(time);
                guarded(key, [&] {
                    // Position and rotation are optional too, so one key can move the camera
                    // without turning it. A key with both "q" and "euler" gets as far as Rotation,
                    // which refuses it.
                    if (Has(key, "position")) track->position.AddKey(ft, Vector(key / "position"));
                    if (Has(key, "q") || Has(key, "euler")) track->rotation.AddKey(ft, Rotation(key));
                });
                // The tangents are placeholders until all keys are known.
                if (Has(key, "fov")) fov.push_back(Keyframe{ft, static_cast<float>(Number(key, "fov")), 0, 0});
            }
            for (std::size_t k = 0; k < fov.size(); ++k) {
                // Linear between keys, as the camera moves are authored.
                const std::size_t a = k == 0 ? 0 : k - 1, b = k + 1 < fov.size() ? k + 1 : k;
                // Field of view ignores the track's "interpolation". Going from 60 at 0 s to 40 at
                // 2 s gives both facing tangents -10, a straight line; keys at equal times give 0.
                auto slope = [&](std::size_t x, std::size_t y) {
                    const float dt = fov[y].time - fov[x].time;
                    return dt > 0 ? (fov[y].value - fov[x].value) / dt : 0.0f;
                };
                fov[k].inTangent = slope(a, k);
                fov[k].outTangent = slope(k, b);
            }
            track->fieldOfView = AnimationCurve(std::move(fov));
        } else if (type == "markers") {
            Object(t, {"type", "name", "markers"});
            const Ptr markers = t / "markers";
            for (std::size_t k = 0, m = Array(markers); k < m; ++k) {
                const Ptr mk = markers / k;
                Object(mk, {"t", "method", "float", "int", "string"});
                MarkerArgs args{static_cast<float>(Number(mk, "float", 0.0)), Integer(mk, "int", 0), String(mk, "string", std::string())};
                guarded(mk, [&] { tl->AddMarker(Number(mk, "t"), String(mk, "method"), std::move(args), name); });
            }
        } else {
            Fail(t / "type", fmt::format("unknown track type '{}' (animation, activation, camera or markers)", type));
        }
    }
    return tl;
}
} // namespace atelier
