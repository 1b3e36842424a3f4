#pragma once
// The component that plays an AnimatorController on its node: keeps the parameter values, the
// current state (and the next one during a cross-fade), blends the clips of both into a pose for
// the bones and other animated nodes under its node, applies root motion, and hands clip events
// to the AnimationEventReceiver components on its node.
//
// Driven by AnimationSystem once a frame after physics (not by the scene's Update); Tick drives it
// by hand. Parameters are set at any time and read by the next Tick.
//
// Trigger rule: SetTrigger sets the trigger until a transition that uses it fires, which consumes
// it; ResetTrigger cancels it. A trigger set in a state that has no transition using it stays set
// and fires the first such transition that becomes possible (including after the current
// cross-fade ends: transitions are not checked during one).
//
// Clip events fire once each time play passes them: in the current state and, during a
// cross-fade, the next one; of a blend state only the clip with the largest weight fires, so a
// voice line is never played twice at once.
#include "engine/anim/AnimationBindings.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/scene/Component.hpp"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
class Animator final : public Component {
public:
    struct ClipWeight {
        const AnimationClip* clip = nullptr;
        float weight = 0;
    };

    static int StringToHash(std::string_view name) { return AnimatorHash(name); }

    // Resets parameters to the controller's defaults and enters its default state; null stops.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return m_controller; }

    // Parameters, by name or hash. An unknown parameter, or one of another kind, throws
    // std::invalid_argument naming it.
    void SetTrigger(std::string_view name) { SetTrigger(StringToHash(name), name); }
    void SetTrigger(int hash) { SetTrigger(hash, {}); }
    void ResetTrigger(std::string_view name) { ResetTrigger(StringToHash(name), name); }
    void ResetTrigger(int hash) { ResetTrigger(hash, {}); }
    bool IsTriggerSet(std::string_view name) const { return Value(StringToHash(name), AnimatorParameterType::Trigger, name) != 0; }
    bool IsTriggerSet(int hash) const { return Value(hash, AnimatorParameterType::Trigger, {}) != 0; }
    void SetFloat(std::string_view name, float v) { Set(StringToHash(name), AnimatorParameterType::Float, v, name); }
    void SetFloat(int hash, float v) { Set(hash, AnimatorParameterType::Float, v, {}); }
    float GetFloat(std::string_view name) const { return Value(StringToHash(name), AnimatorParameterType::Float, name); }
    float GetFloat(int hash) const { return Value(hash, AnimatorParameterType::Float, {}); }
    void SetBool(std::string_view name, bool v) { Set(StringToHash(name), AnimatorParameterType::Bool, v ? 1.0f : 0.0f, name); }
    void SetBool(int hash, bool v) { Set(hash, AnimatorParameterType::Bool, v ? 1.0f : 0.0f, {}); }
    bool GetBool(std::string_view name) const { return Value(StringToHash(name), AnimatorParameterType::Bool, name) != 0; }
    bool GetBool(int hash) const { return Value(hash, AnimatorParameterType::Bool, {}) != 0; }
    void SetInteger(std::string_view name, int v) { Set(StringToHash(name), AnimatorParameterType::Int, static_cast<float>(v), name); }
    void SetInteger(int hash, int v) { Set(hash, AnimatorParameterType::Int, static_cast<float>(v), {}); }
    int GetInteger(std::string_view name) const { return static_cast<int>(Value(StringToHash(name), AnimatorParameterType::Int, name)); }
    int GetInteger(int hash) const { return static_cast<int>(Value(hash, AnimatorParameterType::Int, {})); }
    bool HasParameter(int hash) const { return m_controller && m_controller->FindParameter(hash) >= 0; }

    // States. Names are empty without a controller (and the next state's outside a cross-fade).
    std::string_view GetCurrentStateName() const { return StateName(m_current.state); }
    std::string_view GetNextStateName() const { return m_inTransition ? StateName(m_next.state) : std::string_view{}; }
    bool IsInState(std::string_view name) const { return !name.empty() && GetCurrentStateName() == name; }
    bool IsInTransition() const { return m_inTransition; }
    // Unwrapped: 2.5 is half way through the third pass of a looping state.
    float GetCurrentStateNormalizedTime() const { return static_cast<float>(m_current.time); }
    // 0..1 through the running cross-fade; 0 outside one.
    float TransitionProgress() const;
    // Jumps to a state at once (no cross-fade); unknown names throw.
    void Play(std::string_view state, float normalizedTime = 0);
    // Cross-fades into a state over `seconds`; a running cross-fade is finished first.
    void CrossFade(std::string_view state, float seconds);
    // The clips in the pose of the last Tick with their weights (current and next state).
    std::vector<ClipWeight> PlayingClips() const;

    float Speed() const { return m_speed; }
    void SetSpeed(float speed);
    // Root motion: when on, the horizontal motion of the root-motion bone moves this node instead
    // of the bone (the bone keeps its clip's first x and z).
    bool ApplyRootMotion() const { return m_applyRootMotion; }
    void SetApplyRootMotion(bool on) { m_applyRootMotion = on; }
    // A path as clips use them, below this node; empty = the controller's.
    void SetRootMotionBone(std::string path);

    // Finds the animated nodes again; needed when bones are added after the first Tick.
    void Rebind();
    // Paths of the controller's clips that found no node under this one (as of the last Tick), for
    // checking content: such tracks are skipped.
    std::vector<std::string> MissingBindings() const { return m_bindings.Missing(); }
    // One frame of dt seconds (scaled game time).
    void Tick(float dt);

private:
    struct Playing {
        int state = -1;
        double time = 0;     // normalised, unwrapped
        double previous = 0; // at the start of the last advance
        bool fresh = true;   // events at the start time still to fire
    };
    struct Weighted {
        int clip = -1;
        float weight = 0;
    };
    // A 1-D blend weighs at most two neighbouring clips.
    struct StateBlend {
        Weighted clips[2];
        int count = 0;
        const Weighted* begin() const { return clips; }
        const Weighted* end() const { return clips + count; }
        const Weighted* Top() const { return count == 2 && clips[1].weight > clips[0].weight ? &clips[1] : &clips[0]; }
    };

    void SetTrigger(int hash, std::string_view name);
    void ResetTrigger(int hash, std::string_view name);
    void Set(int hash, AnimatorParameterType type, float value, std::string_view name);
    float Value(int hash, AnimatorParameterType type, std::string_view name) const;
    int Require(int hash, AnimatorParameterType type, std::string_view name) const;
    std::string_view StateName(int state) const;
    int RequireState(std::string_view name) const;

    void EnsureBound();
    StateBlend StateWeights(int state) const;
    double StateLength(const StateBlend& blend) const;
    bool StateLoops(int state) const;
    void Advance(Playing& p, float dt);
    const StateTransition* PickTransition() const;
    bool ConditionsHold(const StateTransition& t) const;
    bool ExitReached(const StateTransition& t) const;
    void Begin(const StateTransition& t);
    void AddStateToPose(const Playing& p, float weight, Vec3& rootDelta);
    Vec3 RootPosition(int clip, double playTime) const;
    void DispatchEvents();

    std::shared_ptr<const AnimatorController> m_controller;
    std::vector<float> m_values;
    Playing m_current;
    Playing m_next;
    bool m_inTransition = false;
    float m_transitionElapsed = 0;
    float m_transitionDuration = 0;
    float m_speed = 1;
    bool m_applyRootMotion = false;
    std::string m_rootMotionBoneOverride;

    bool m_bound = false;
    AnimationBindings m_bindings;
    std::vector<AnimationBindings::ClipSlots> m_clipSlots; // by controller clip index
    std::vector<int> m_rootTracks;                         // by clip: its track of the root bone, or -1
    int m_rootSlot = -1;

    std::vector<ClipWeight> m_playing;
    std::vector<const AnimationEvent*> m_events;
};
} // namespace atelier
