#pragma once
// An animation controller asset: parameters, states that play a clip or a 1-D blend of clips over a
// float parameter (how the Idle, Pose and Happy variants are chosen), and transitions between
// states. Shared by every Animator that plays it; the run-time state lives in the Animator.
//
// Transitions: from one state, or from any state (checked first). One fires when all its
// conditions hold and, with an exit time, when the source state's normalised time reaches it
// (a looping state: each time it passes that fraction of a pass). Trigger parameters it uses are
// consumed when it fires. A trigger nothing consumes stays set. Cross-fade durations are seconds;
// the offset is the normalised time the target state starts at.
//
// Built in code (the Add* operations, which check names as they go) or read from JSON
// (AnimationAssetReaders).
#include "engine/anim/AnimationClip.hpp"

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace atelier {
enum class AnimatorParameterType { Float, Int, Bool, Trigger };
enum class ConditionMode { If, IfNot, Greater, Less, Equals, NotEqual };

struct AnimatorParameter {
    std::string name;
    int hash = 0;
    AnimatorParameterType type = AnimatorParameterType::Float;
    float defaultValue = 0; // ints are whole, bools 0 or 1
};

struct BlendChild {
    float threshold = 0;
    int clip = -1; // index into Clips()
};

struct AnimatorState {
    std::string name;
    int hash = 0;
    int clip = -1;           // a single clip, or
    int blendParameter = -1; // a 1-D blend over this float parameter of
    std::vector<BlendChild> blend; // these children, sorted by threshold
    float speed = 1;
    bool IsBlendTree() const { return blendParameter >= 0; }
};

struct TransitionCondition {
    int parameter = -1;
    ConditionMode mode = ConditionMode::If;
    float threshold = 0;
};

struct StateTransition {
    static constexpr int AnyState = -1;
    int from = AnyState;
    int to = -1;
    std::vector<TransitionCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 1;      // normalised
    float duration = 0.25f;  // seconds
    float offset = 0;        // normalised start time of the target
    bool canTransitionToSelf = true; // any-state transitions only
};

// A transition given by state and parameter names, for building.
struct TransitionSpec {
    struct Condition {
        std::string parameter;
        ConditionMode mode = ConditionMode::If;
        float threshold = 0;
    };
    std::vector<Condition> conditions;
    std::optional<float> exitTime;
    float duration = 0.25f;
    float offset = 0;
    bool canTransitionToSelf = true;
};

class AnimatorController {
public:
    static constexpr std::string_view AnyStateName = "*";

    explicit AnimatorController(std::string name = {}) : m_name(std::move(name)) {}
    const std::string& Name() const { return m_name; }

    // Building. Names are checked here: a duplicate or an unknown name throws std::invalid_argument.
    AnimatorController& AddParameter(std::string name, AnimatorParameterType type, float defaultValue = 0);
    int AddClip(std::shared_ptr<const AnimationClip> clip);
    AnimatorController& AddState(std::string name, std::shared_ptr<const AnimationClip> clip, float speed = 1);
    AnimatorController& AddBlendState(std::string name, std::string_view floatParameter,
                                      std::vector<std::pair<float, std::shared_ptr<const AnimationClip>>> children,
                                      float speed = 1);
    // `from` is a state name or AnyStateName.
    AnimatorController& AddTransition(std::string_view from, std::string_view to, TransitionSpec spec);
    // The state entered first; the first state added unless set.
    AnimatorController& SetDefaultState(std::string_view name);
    // The bone whose horizontal motion becomes root motion (a path as clips use them).
    AnimatorController& SetRootMotionBone(std::string path) { m_rootMotionBone = std::move(path); return *this; }

    const std::vector<AnimatorParameter>& Parameters() const { return m_parameters; }
    const std::vector<std::shared_ptr<const AnimationClip>>& Clips() const { return m_clips; }
    const std::vector<AnimatorState>& States() const { return m_states; }
    const std::vector<StateTransition>& Transitions() const { return m_transitions; }
    int DefaultState() const { return m_defaultState; }
    const std::string& RootMotionBone() const { return m_rootMotionBone; }

    int FindParameter(int hash) const;
    int FindParameter(std::string_view name) const;
    int FindState(std::string_view name) const;
    int FindStateByHash(int hash) const;

private:
    int RequireParameter(std::string_view name, std::string_view what) const;
    int RequireState(std::string_view name, std::string_view what) const;
    void CheckNewState(const std::string& name) const;

    std::string m_name;
    std::vector<AnimatorParameter> m_parameters;
    std::vector<std::shared_ptr<const AnimationClip>> m_clips;
    std::vector<AnimatorState> m_states;
    std::vector<StateTransition> m_transitions;
    int m_defaultState = -1;
    std::string m_rootMotionBone;
};

// The parameter and state hash the Animator uses (32-bit FNV-1a of the name).
int AnimatorHash(std::string_view name);
} // namespace atelier
