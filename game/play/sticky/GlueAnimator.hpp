#pragma once
// On the wax strip: turns the step's glue events into its animation controller's triggers ("Idle",
// "Tip", "Play") and its peel blend ("PlayBlend"). A new state first resets the trigger set last,
// so a trigger the controller has not consumed yet never fires late.
#include "engine/flow/Disposable.hpp"
#include "engine/scene/Component.hpp"
#include "game/types/GlueAnimatorStates.hpp"

#include <optional>

namespace atelier {
class Animator;
class EventBus;

class GlueAnimator final : public Component {
public:
    static constexpr const char* BlendParameter = "PlayBlend";

    GlueAnimator(EventBus& bus, Animator& animator);
    ~GlueAnimator() override;

    std::optional<GlueAnimatorStates> LastState() const { return m_last; }
    void M_change(GlueAnimatorStates state);
    void M_blend(float blend);

private:
    Animator& m_animator;
    std::optional<GlueAnimatorStates> m_last;
    DisposableBag m_subscriptions;
};
} // namespace atelier
