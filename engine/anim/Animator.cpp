/*
 * Turns frame time into normalised state time, a weighted pose, root motion and clip events for
 * one node. Tick runs the sequence: bind if needed, advance the playing states, finish or start a
 * transition, blend and apply the pose, move the node, and dispatch events last. Parameter values
 * of every kind are floats in m_values, indexed like the controller's parameter list; the setters
 * write them, and transition conditions and blend weights read them. Slots and root tracks are
 * cached by clip index until m_bound is cleared.
 */
#include "engine/anim/Animator.hpp"

#include "engine/scene/Node.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// A state that plays nothing (or only a still frame) still takes time: one second a pass.
constexpr double kMinStateLength = 1e-4;

std::string_view KindName(AnimatorParameterType t) {
    switch (t) {
    case AnimatorParameterType::Float: return "float";
    case AnimatorParameterType::Int: return "int";
    case AnimatorParameterType::Bool: return "bool";
    case AnimatorParameterType::Trigger: return "trigger";
    }
    return "?";
}
} // namespace

// ---- controller and parameters ------------------------------------------------------------------

void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    // Values, states and bindings hold indices into the controller, so they are reset together
    // with it. Speed, the root motion switch and the bone override survive the change.
    m_controller = std::move(controller);
    m_values.clear();
    m_current = Playing{};
    m_next = Playing{};
    m_inTransition = false;
    m_playing.clear();
    m_bound = false;
    if (!m_controller) return;
    for (auto& p : m_controller->Parameters()) m_values.push_back(p.defaultValue);
    m_current.state = m_controller->DefaultState();
}

// Turns a hash into an index into m_values, throwing when there is no controller, no such
// parameter or a different type. The name serves the message alone; an empty one is shown as the
// hash, such as #123.
int Animator::Require(int hash, AnimatorParameterType type, std::string_view name) const {
    auto label = [&] { return name.empty() ? fmt::format("#{}", hash) : fmt::format("'{}'", name); };
    if (!m_controller)
        throw std::invalid_argument(fmt::format("anim: Animator on '{}' has no controller (parameter {})", GetNode().Name(), label()));
    const int p = m_controller->FindParameter(hash);
    if (p < 0)
        throw std::invalid_argument(fmt::format("anim: Animator on '{}': controller '{}' has no parameter {}", GetNode().Name(),
                                                m_controller->Name(), label()));
    const auto actual = m_controller->Parameters()[static_cast<std::size_t>(p)].type;
    if (actual != type)
        throw std::invalid_argument(fmt::format("anim: Animator on '{}': parameter {} is a {}, not a {}", GetNode().Name(), label(),
                                                KindName(actual), KindName(type)));
    return p;
}

void Animator::SetTrigger(int hash, std::string_view name) {
    m_values[static_cast<std::size_t>(Require(hash, AnimatorParameterType::Trigger, name))] = 1;
}

void Animator::ResetTrigger(int hash, std::string_view name) {
    m_values[static_cast<std::size_t>(Require(hash, AnimatorParameterType::Trigger, name))] = 0;
}

void Animator::Set(int hash, AnimatorParameterType type, float value, std::string_view name) {
    const int p = Require(hash, type, name);
    // A NaN would fail the range comparisons in StateWeights and leave a blend state with no clip
    // at all.
    if (!std::isfinite(value))
        throw std::invalid_argument(fmt::format("anim: Animator on '{}': parameter {} set to {}", GetNode().Name(),
                                                m_controller->Parameters()[static_cast<std::size_t>(p)].name, value));
    m_values[static_cast<std::size_t>(p)] = value;
}

float Animator::Value(int hash, AnimatorParameterType type, std::string_view name) const {
    return m_values[static_cast<std::size_t>(Require(hash, type, name))];
}

void Animator::SetSpeed(float speed) {
    if (!std::isfinite(speed) || speed < 0)
        throw std::invalid_argument(fmt::format("anim: Animator on '{}': speed {} (0 stands still; backwards is not supported)", GetNode().Name(), speed));
    m_speed = speed;
}

void Animator::SetRootMotionBone(std::string path) {
    m_rootMotionBoneOverride = std::move(path);
    // The root slot and root tracks depend on this path, so the next Tick has to bind again.
    m_bound = false;
}

// ---- states -------------------------------------------------------------------------------------

std::string_view Animator::StateName(int state) const {
    if (!m_controller || state < 0) return {};
    return m_controller->States()[static_cast<std::size_t>(state)].name;
}

int Animator::RequireState(std::string_view name) const {
    const int s = m_controller ? m_controller->FindState(name) : -1;
    if (s < 0)
        throw std::invalid_argument(fmt::format("anim: Animator on '{}': no state '{}' in controller '{}'", GetNode().Name(), name,
                                                m_controller ? m_controller->Name() : std::string("(none)")));
    return s;
}

float Animator::TransitionProgress() const {
    if (!m_inTransition) return 0;
    return m_transitionDuration > 0 ? std::clamp(m_transitionElapsed / m_transitionDuration, 0.0f, 1.0f) : 1.0f;
}

void Animator::Play(std::string_view state, float normalizedTime) {
    const int s = RequireState(state);
    if (!std::isfinite(normalizedTime) || normalizedTime < 0)
        throw std::invalid_argument(fmt::format("anim: Animator on '{}': Play('{}') at normalised time {}", GetNode().Name(), state, normalizedTime));
    // Marking the state fresh lets events lying exactly at the start time fire on the next
    // advance.
    m_current = Playing{s, normalizedTime, normalizedTime, true};
    m_inTransition = false;
}

void Animator::CrossFade(std::string_view state, float seconds) {
    const int s = RequireState(state);
    if (!std::isfinite(seconds) || seconds < 0)
        throw std::invalid_argument(fmt::format("anim: Animator on '{}': CrossFade('{}') over {} s", GetNode().Name(), state, seconds));
    // The running fade ends at once: its target, with the time it has reached, becomes the state
    // to fade from.
    if (m_inTransition) m_current = m_next;
    if (seconds <= 0) {
        m_current = Playing{s, 0, 0, true};
        m_inTransition = false;
        return;
    }
    // With nothing playing yet, the target fades from a copy of itself, so its weights still add
    // up to one.
    if (m_current.state < 0) m_current = Playing{s, 0, 0, true};
    m_next = Playing{s, 0, 0, true};
    m_inTransition = true;
    m_transitionElapsed = 0;
    m_transitionDuration = seconds;
}

std::vector<Animator::ClipWeight> Animator::PlayingClips() const { return m_playing; }

// Gives the clips of a state with weights that sum to 1, or none for a state without a clip. With
// thresholds 0, 2 and 6 and a parameter of 3, the pair 2 and 6 is chosen and w = (3 - 2) / (6 - 2)
// = 0.25, so the clips weigh 0.75 and 0.25.
Animator::StateBlend Animator::StateWeights(int state) const {
    StateBlend out;
    const AnimatorState& s = m_controller->States()[static_cast<std::size_t>(state)];
    auto add = [&](int clip, float w) { out.clips[out.count++] = Weighted{clip, w}; };
    if (!s.IsBlendTree()) {
        if (s.clip >= 0) add(s.clip, 1);
        return out;
    }
    const auto& kids = s.blend;
    const float v = m_values[static_cast<std::size_t>(s.blendParameter)];
    if (v <= kids.front().threshold) {
        add(kids.front().clip, 1);
        return out;
    }
    if (v >= kids.back().threshold) {
        add(kids.back().clip, 1);
        return out;
    }
    for (std::size_t i = 0; i + 1 < kids.size(); ++i) {
        const float a = kids[i].threshold, b = kids[i + 1].threshold;
        // The half-open interval also skips neighbours with equal thresholds, so the division
        // below cannot be by zero.
        if (v < a || v >= b) continue;
        const float w = (v - a) / (b - a); // b > a: v lies in [a, b)
        if (w < 1) add(kids[i].clip, 1 - w);
        if (w > 0) add(kids[i + 1].clip, w);
        break;
    }
    return out;
}

double Animator::StateLength(const StateBlend& blend) const {
    // A blend state's children stay in step: its pass lasts the weighted mean of their lengths.
    double len = 0;
    // For example, weights 0.75 and 0.25 on clips of 1 s and 2 s make a pass of 1.25 s.
    for (auto& c : blend) len += c.weight * m_controller->Clips()[static_cast<std::size_t>(c.clip)]->Length();
    return len >= kMinStateLength ? len : 1.0;
}

// In a blend the clip with the larger weight decides, so the answer can change with the blend
// parameter.
bool Animator::StateLoops(int state) const {
    const StateBlend blend = StateWeights(state);
    return blend.count > 0 && m_controller->Clips()[static_cast<std::size_t>(blend.Top()->clip)]->Loop();
}

// ---- binding ------------------------------------------------------------------------------------

void Animator::Rebind() { m_bound = false; }

void Animator::EnsureBound() {
    if (m_bound) return;
    m_bound = true;
    m_bindings.Clear();
    m_bindings.SetRoot(&GetNode());
    m_clipSlots.clear();
    m_rootTracks.clear();
    const std::string& rootPath = m_rootMotionBoneOverride.empty() ? m_controller->RootMotionBone() : m_rootMotionBoneOverride;
    m_rootSlot = rootPath.empty() ? -1 : m_bindings.TransformSlot({}, rootPath);
    for (auto& clip : m_controller->Clips()) {
        m_clipSlots.push_back(m_bindings.Bind(*clip));
        int rootTrack = -1;
        const auto& slots = m_clipSlots.back().tracks;
        // Records which track moves the root bone, for RootPosition. A track without position keys
        // does not count, and the last match wins.
        for (std::size_t i = 0; i < slots.size(); ++i)
            if (slots[i] == m_rootSlot && !clip->Tracks()[i].position.Empty()) rootTrack = static_cast<int>(i);
        m_rootTracks.push_back(rootTrack);
    }
    m_bindings.Resolve();
}

// ---- one frame ----------------------------------------------------------------------------------

void Animator::Advance(Playing& p, float dt) {
    const StateBlend blend = StateWeights(p.state);
    p.previous = p.time;
    // Time counts passes, not seconds: 0.1 s at state speed 2 in a state 0.8 s long adds 0.25.
    p.time += static_cast<double>(dt) * m_controller->States()[static_cast<std::size_t>(p.state)].speed / StateLength(blend);
    if (blend.count > 0) {
        const AnimationClip& clip = *m_controller->Clips()[static_cast<std::size_t>(blend.Top()->clip)];
        const double len = clip.Length();
        // Normalised time is scaled by this clip's own length, which may differ from the blended
        // length used above.
        clip.CollectEvents(p.previous * len, p.time * len, p.fresh, m_events);
    }
    p.fresh = false;
}

bool Animator::ConditionsHold(const StateTransition& t) const {
    // An empty list passes, so a transition may depend on its exit time alone.
    for (auto& c : t.conditions) {
        const float v = m_values[static_cast<std::size_t>(c.parameter)];
        bool ok = false;
        switch (c.mode) {
        case ConditionMode::If: ok = v != 0; break;
        case ConditionMode::IfNot: ok = v == 0; break;
        case ConditionMode::Greater: ok = v > c.threshold; break;
        case ConditionMode::Less: ok = v < c.threshold; break;
        // Integers are held as floats, so the threshold is rounded to a whole number first: 2.4
        // compares as 2.
        case ConditionMode::Equals: ok = v == std::round(c.threshold); break;
        case ConditionMode::NotEqual: ok = v != std::round(c.threshold); break;
        }
        if (!ok) return false;
    }
    return true;
}

bool Animator::ExitReached(const StateTransition& t) const {
    if (!t.hasExitTime) return true;
    const double e = t.exitTime, prev = m_current.previous, now = m_current.time;
    // Without looping the exit stays reached once passed, so conditions that come true later can
    // still fire the transition.
    if (!StateLoops(m_current.state)) return now >= e;
    // Looping: the moment play passes the exit fraction of some pass (an exit time of 1 or more
    // is passed once).
    if (e >= 1) return prev < e && e <= now;
    // k is the last pass whose exit point is not after now. With e = 0.75 and play going from 1.6
    // to 1.8, k = floor(1.05) = 1, and 1.75 > 1.6 means it was just passed. From 1.8 to 1.9 the
    // point is still 1.75, already behind, so the result is false.
    const double k = std::floor(now - e);
    return k >= 0 && k + e > prev;
}

const StateTransition* Animator::PickTransition() const {
    // Transitions from any state are tried before those of the current state; within each group
    // the first match in list order wins.
    const auto& all = m_controller->Transitions();
    for (auto& t : all) {
        if (t.from != StateTransition::AnyState) continue;
        if (!t.canTransitionToSelf && t.to == m_current.state) continue;
        if (ConditionsHold(t) && ExitReached(t)) return &t;
    }
    for (auto& t : all)
        if (t.from == m_current.state && ConditionsHold(t) && ExitReached(t)) return &t;
    return nullptr;
}

void Animator::Begin(const StateTransition& t) {
    // Consumes just the triggers this transition tests; others stay set for later transitions.
    for (auto& c : t.conditions)
        if (m_controller->Parameters()[static_cast<std::size_t>(c.parameter)].type == AnimatorParameterType::Trigger)
            m_values[static_cast<std::size_t>(c.parameter)] = 0;
    const Playing target{t.to, t.offset, t.offset, true};
    if (t.duration <= 0) {
        m_current = target;
        m_inTransition = false;
        return;
    }
    m_next = target;
    m_inTransition = true;
    m_transitionElapsed = 0;
    m_transitionDuration = t.duration;
}

Vec3 Animator::RootPosition(int clip, double playTime) const {
    // Unwrapped: each finished pass of a looping clip adds its whole travel.
    const AnimationClip& c = *m_controller->Clips()[static_cast<std::size_t>(clip)];
    const VectorCurve& curve = c.Tracks()[static_cast<std::size_t>(m_rootTracks[static_cast<std::size_t>(clip)])].position;
    const double len = c.Length();
    Vec3 p = curve.Evaluate(c.WrapTime(playTime));
    if (c.Loop() && len > 1e-4 && playTime > 0) {
        const double passes = std::floor(playTime / len);
        // In a looping 1 s clip travelling 2 units evenly, time 2.25 gives 0.5 + 2 * 2 = 4.5.
        // Going from 0.9 to 1.1 therefore yields a step of 0.4 forward rather than a jump back at
        // the seam.
        p += static_cast<float>(passes) * (curve.Evaluate(static_cast<float>(len)) - curve.Evaluate(0));
    }
    return p;
}

void Animator::AddStateToPose(const Playing& p, float weight, Vec3& rootDelta) {
    if (!(weight > 0)) return;
    // With root motion on, the root slot is passed to AddClip so the bone does not make the same
    // movement as the node.
    const int lock = m_applyRootMotion ? m_rootSlot : -1;
    for (auto& w : StateWeights(p.state)) {
        const AnimationClip& clip = *m_controller->Clips()[static_cast<std::size_t>(w.clip)];
        const float total = weight * w.weight;
        const double len = clip.Length();
        m_bindings.AddClip(clip, m_clipSlots[static_cast<std::size_t>(w.clip)], clip.WrapTime(p.time * len), total, lock);
        m_playing.push_back({&clip, total});
        // The travel since the last advance is scaled by the clip's share of the pose, so root
        // motion blends as the bones do.
        if (lock >= 0 && m_rootTracks[static_cast<std::size_t>(w.clip)] >= 0)
            rootDelta += (RootPosition(w.clip, p.time * len) - RootPosition(w.clip, p.previous * len)) * total;
    }
}

void Animator::Tick(float dt) {
    if (!m_controller || m_controller->States().empty()) return;
    if (!std::isfinite(dt) || dt < 0) throw std::invalid_argument(fmt::format("anim: Animator on '{}': frame time {}", GetNode().Name(), dt));
    EnsureBound();
    if (m_current.state < 0) m_current = Playing{m_controller->DefaultState(), 0, 0, true};
    const float step = dt * m_speed;
    m_events.clear();

    // Advancing comes before PickTransition because ExitReached tests the interval from previous
    // to time that this step has just set.
    Advance(m_current, step);
    if (m_inTransition) {
        Advance(m_next, step);
        m_transitionElapsed += step;
        // A little slack: frame times summed in float land a hair short of the duration.
        if (m_transitionElapsed >= m_transitionDuration - 1e-5f) {
            m_current = m_next;
            m_inTransition = false;
        }
    }
    // This also runs on the tick a fade ends, so another transition can start at once. A timed one
    // begins at progress 0: this frame still shows the old state, and the new one first advances
    // next tick.
    if (!m_inTransition)
        if (const StateTransition* t = PickTransition()) Begin(*t);

    m_playing.clear();
    m_bindings.BeginPose();
    Vec3 rootDelta(0);
    const float next = TransitionProgress();
    AddStateToPose(m_current, 1 - next, rootDelta);
    if (m_inTransition) AddStateToPose(m_next, next, rootDelta);
    m_bindings.ApplyPose(true);

    if (m_applyRootMotion && (rootDelta.x != 0 || rootDelta.z != 0)) {
        Node* bone = m_bindings.TransformNode(m_rootSlot);
        Node* space = bone ? bone->Parent() : nullptr;
        const Vec3 horizontal(rootDelta.x, 0, rootDelta.z);
        // The movement is in the space of the bone's parent. Taking the 3x3 part applies rotation
        // and scale but leaves out translation, which must not affect a displacement.
        const Vec3 world = space ? Mat3(space->LocalToWorld()) * horizontal : horizontal;
        Node& self = GetNode();
        self.SetPosition(self.Position() + world);
    }
    // Dispatch comes last because a receiver may destroy this component, after which no member may
    // be touched.
    DispatchEvents();
}

void Animator::DispatchEvents() {
    if (m_events.empty()) return;
    // A receiver may change the controller, set parameters or destroy this component: work on
    // copies and stop as soon as this component is gone.
    const auto events = std::move(m_events);
    m_events.clear();
    // The events are raw pointers, so holding the controller, which shares ownership of its clips,
    // keeps them valid if a receiver swaps it.
    const auto keep = m_controller;
    const auto life = LifeToken();
    for (const AnimationEvent* e : events) {
        // Indexing and reading the size afresh tolerates receivers that add or remove components,
        // which could invalidate an iterator.
        for (std::size_t i = 0; i < GetNode().Components().size(); ++i) {
            Component* c = GetNode().Components()[i].get();
            auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
            if (!receiver || !c->Enabled()) continue;
            receiver->OnAnimationEvent(e->functionName, e->args);
            if (life.expired()) return;
        }
    }
}
} // namespace atelier
