#include "game/rooms/CatwalkCameraAnimator.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/scene/Node.hpp"

#include <stdexcept>
#include <string>

namespace atelier {
Animator& CatwalkCameraAnimator::CameraAnimator() const {
    Animator* animator = GetNode().GetComponentInChildren<Animator>(true);
    if (!animator)
        throw std::logic_error("rooms: catwalk camera '" + GetNode().Name() + "' has no animator below it");
    return *animator;
}

void CatwalkCameraAnimator::M_trigger(std::string_view trigger) {
    Animator& animator = CameraAnimator();
    // The other trigger may still be pending if nothing consumed it; it must not fire afterwards.
    animator.ResetTrigger(trigger == IdleTrigger ? PlayTrigger : IdleTrigger);
    animator.SetTrigger(trigger);
}
} // namespace atelier
