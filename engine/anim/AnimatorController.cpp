/*
 * Builds a controller's tables of parameters, clips, states and transitions, checking each entry
 * before it is appended. Names are resolved to indices at build time: a state holds clip and
 * parameter indices, a transition holds state and parameter indices. Nothing here removes or
 * reorders table entries, so an index stays valid once handed out. Because of the lookups,
 * parameters must be added before the blend states and conditions that use them, and states before
 * the transitions that join them.
 */
#include "engine/anim/AnimatorController.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
std::string_view TypeName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}

// Equality is limited to ints, as exact comparison of floats is unreliable. A trigger can be
// tested for being set but not for being unset; a bool allows both.
bool ModeFits(ConditionMode mode, AnimatorParameterType type) {
    switch (mode) {
    case ConditionMode::If: return type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger;
    case ConditionMode::IfNot: return type == AnimatorParameterType::Bool;
    case ConditionMode::Greater:
    case ConditionMode::Less: return type == AnimatorParameterType::Float || type == AnimatorParameterType::Int;
    case ConditionMode::Equals:
    case ConditionMode::NotEqual: return type == AnimatorParameterType::Int;
    }
    return false;
}
} // namespace

int AnimatorHash(std::string_view name) {
    std::uint32_t h = 2166136261u;
    // Reading bytes as unsigned keeps those above 127 from being sign-extended, which would flip
    // the upper bits of the hash. The multiplication wraps modulo 2^32, and the final cast may
    // give a negative int, so a hash must not be tested for "missing" by its sign.
    for (unsigned char c : name) {
        h ^= c;
        h *= 16777619u;
    }
    return static_cast<int>(h);
}

AnimatorController& AnimatorController::AddParameter(std::string name, AnimatorParameterType type, float defaultValue) {
    if (name.empty()) throw std::invalid_argument(fmt::format("anim: controller '{}': a parameter without a name", m_name));
    const int hash = AnimatorHash(name);
    // Looking up by hash rejects a repeated name and also a different name with the same hash.
    // FindParameter(int) returns the first match, so a second parameter with that hash could never
    // be reached through it.
    if (FindParameter(hash) >= 0)
        throw std::invalid_argument(fmt::format("anim: controller '{}': parameter '{}' added twice (or its hash clashes)", m_name, name));
    if (!std::isfinite(defaultValue))
        throw std::invalid_argument(fmt::format("anim: controller '{}': parameter '{}' default {} is not finite", m_name, name, defaultValue));
    // Halves round away from zero: 2.5 is stored as 3 and -2.5 as -3.
    if (type == AnimatorParameterType::Int) defaultValue = std::round(defaultValue);
    // Any non-zero default counts as set, so 0.2 becomes 1. The finite check above must come
    // first, since NaN also compares unequal to 0 and would turn into 1.
    if (type == AnimatorParameterType::Bool || type == AnimatorParameterType::Trigger) defaultValue = defaultValue != 0 ? 1.0f : 0.0f;
    m_parameters.push_back(AnimatorParameter{std::move(name), hash, type, defaultValue});
    return *this;
}

// Clips are shared by pointer, not by content: adding the same object again returns its existing
// index, while an equal copy gets its own slot. States that play one clip therefore refer to one
// entry.
int AnimatorController::AddClip(std::shared_ptr<const AnimationClip> clip) {
    if (!clip) throw std::invalid_argument(fmt::format("anim: controller '{}': a null clip", m_name));
    for (std::size_t i = 0; i < m_clips.size(); ++i)
        if (m_clips[i] == clip) return static_cast<int>(i);
    m_clips.push_back(std::move(clip));
    return static_cast<int>(m_clips.size() - 1);
}

void AnimatorController::CheckNewState(const std::string& name) const {
    // The any-state name is reserved because AddTransition reads it as a wildcard source; a state
    // called that could never be named as a source.
    if (name.empty() || name == AnyStateName)
        throw std::invalid_argument(fmt::format("anim: controller '{}': '{}' is not a state name", m_name, name));
    // States are looked up both by name and by hash, so both must be unique. The second test also
    // catches two different names whose hashes clash.
    if (FindState(name) >= 0 || FindStateByHash(AnimatorHash(name)) >= 0)
        throw std::invalid_argument(fmt::format("anim: controller '{}': state '{}' added twice", m_name, name));
}

AnimatorController& AnimatorController::AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed) {
    CheckNewState(name);
    // Zero is accepted and gives a state whose time stands still; negative, infinite and NaN
    // speeds are refused.
    if (!std::isfinite(speed) || speed < 0)
        throw std::invalid_argument(fmt::format("anim: controller '{}': state '{}' speed {} is not a speed", m_name, name, speed));
    AnimatorState s;
    // The hash has to be taken before the next line moves the name away.
    s.hash = AnimatorHash(name);
    s.name = std::move(name);
    s.clip = clip ? AddClip(std::move(clip)) : -1; // a state may play nothing
    s.speed = speed;
    m_states.push_back(std::move(s));
    // The index is negative only while there are no states, so the first state added becomes the
    // default and later ones leave it alone.
    if (m_defaultState < 0) m_defaultState = 0;
    return *this;
}

AnimatorController& AnimatorController::AddBlendState(std::string name, std::string_view floatParameter,
                                                      std::vector<std::pair<float, std::shared_ptr<const AnimationClip>>> children,
                                                      float speed) {
    CheckNewState(name);
    // The parameter is kept as an index, so it has to exist already. The float check that follows
    // matters because the blend thresholds are positions on a continuous axis.
    const int p = RequireParameter(floatParameter, "blend state '" + name + "'");
    if (m_parameters[static_cast<std::size_t>(p)].type != AnimatorParameterType::Float)
        throw std::invalid_argument(fmt::format("anim: controller '{}': blend state '{}' blends over '{}', which is not a float", m_name, name, floatParameter));
    if (children.empty()) throw std::invalid_argument(fmt::format("anim: controller '{}': blend state '{}' has no clips", m_name, name));
    if (!std::isfinite(speed) || speed < 0)
        throw std::invalid_argument(fmt::format("anim: controller '{}': state '{}' speed {} is not a speed", m_name, name, speed));
    AnimatorState s;
    s.hash = AnimatorHash(name);
    s.name = std::move(name);
    s.blendParameter = p;
    s.speed = speed;
    // The name has been moved into the state by now, which is why the messages in this loop use
    // s.name. The children were passed by value, so their clip pointers can be moved out as well.
    for (auto& [threshold, clip] : children) {
        if (!std::isfinite(threshold))
            throw std::invalid_argument(fmt::format("anim: controller '{}': blend state '{}' threshold {} is not finite", m_name, s.name, threshold));
        if (!clip) throw std::invalid_argument(fmt::format("anim: controller '{}': blend state '{}' has a null clip at {}", m_name, s.name, threshold));
        s.blend.push_back(BlendChild{threshold, AddClip(std::move(clip))});
    }
    // Children may be given in any order: thresholds 1, 0, 0.5 are stored as 0, 0.5, 1. Equal
    // thresholds keep the order they were given in. The finite check in the loop protects the
    // sort, since NaN has no consistent order.
    std::stable_sort(s.blend.begin(), s.blend.end(), [](const BlendChild& a, const BlendChild& b) { return a.threshold < b.threshold; });
    m_states.push_back(std::move(s));
    if (m_defaultState < 0) m_defaultState = 0;
    return *this;
}

AnimatorController& AnimatorController::AddTransition(std::string_view from, std::string_view to, TransitionSpec spec) {
    StateTransition t;
    const std::string what = fmt::format("transition {} -> {}", from, to);
    // A wildcard source is stored as -1, which cannot collide with a real state index. The target
    // has no such case and must name an existing state.
    t.from = from == AnyStateName ? StateTransition::AnyState : RequireState(from, what);
    t.to = RequireState(to, what);
    for (auto& c : spec.conditions) {
        const int p = RequireParameter(c.parameter, what);
        // The mode is checked against the declared parameter type here, so a stored condition
        // never pairs, say, Greater with a bool.
        if (!ModeFits(c.mode, m_parameters[static_cast<std::size_t>(p)].type))
            throw std::invalid_argument(fmt::format("anim: controller '{}': {}: condition on {} parameter '{}' cannot use that mode",
                                                    m_name, what, TypeName(m_parameters[static_cast<std::size_t>(p)].type), c.parameter));
        t.conditions.push_back(TransitionCondition{p, c.mode, c.threshold});
    }
    auto finiteNonNegative = [](float v) { return std::isfinite(v) && v >= 0; };
    // Only the lower bound is checked: an exit time of 2.5, two and a half passes, is accepted,
    // and so is a duration of 0.
    if (!finiteNonNegative(spec.duration) || !finiteNonNegative(spec.offset) || (spec.exitTime && !finiteNonNegative(*spec.exitTime)))
        throw std::invalid_argument(fmt::format("anim: controller '{}': {}: duration {}, offset {} and exit time must be non-negative",
                                                m_name, what, spec.duration, spec.offset));
    if (t.conditions.empty() && !spec.exitTime)
        throw std::invalid_argument(fmt::format("anim: controller '{}': {} has neither conditions nor an exit time (it would fire every frame)", m_name, what));
    t.hasExitTime = spec.exitTime.has_value();
    // Without an exit time the field still reads 1, so hasExitTime has to be consulted before the
    // value is used.
    t.exitTime = spec.exitTime.value_or(1.0f);
    t.duration = spec.duration;
    t.offset = spec.offset;
    t.canTransitionToSelf = spec.canTransitionToSelf;
    m_transitions.push_back(std::move(t));
    return *this;
}

AnimatorController& AnimatorController::SetDefaultState(std::string_view name) {
    m_defaultState = RequireState(name, "default state");
    return *this;
}

// An int argument selects this hash lookup and a string the name lookup below. Both return an
// index into Parameters(), or -1 when nothing matches.
int AnimatorController::FindParameter(int hash) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].hash == hash) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < m_parameters.size(); ++i)
        if (m_parameters[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].name == name) return static_cast<int>(i);
    return -1;
}

int AnimatorController::FindStateByHash(int hash) const {
    for (std::size_t i = 0; i < m_states.size(); ++i)
        if (m_states[i].hash == hash) return static_cast<int>(i);
    return -1;
}

// Turns the -1 of the lookup into an exception that says what was being built, so callers can use
// the result as an index without testing it.
int AnimatorController::RequireParameter(std::string_view name, std::string_view what) const {
    const int p = FindParameter(name);
    if (p < 0) throw std::invalid_argument(fmt::format("anim: controller '{}': {} uses unknown parameter '{}'", m_name, what, name));
    return p;
}

int AnimatorController::RequireState(std::string_view name, std::string_view what) const {
    const int s = FindState(name);
    if (s < 0) throw std::invalid_argument(fmt::format("anim: controller '{}': {} names unknown state '{}'", m_name, what, name));
    return s;
}
} // namespace atelier
