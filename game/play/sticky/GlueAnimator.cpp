/*
 * Relays glue events from the bus to one Animator: state changes become triggers, and blend values
 * go straight through as a float.
 */
#include "game/play/sticky/GlueAnimator.hpp"

#include "engine/anim/Animator.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/types/events/Event_Animator_GlueBlend.hpp"
#include "game/types/events/Event_Animator_GlueChange.hpp"

#include <string>

namespace atelier {
GlueAnimator::GlueAnimator(EventBus& bus, Animator& animator) : m_animator(animator) {
    // Both handlers capture this, so the subscriptions are kept in the bag and dropped in the
    // destructor.
    m_subscriptions += bus.Subscribe<Event_Animator_GlueChange>([this](const Event_Animator_GlueChange& e) { M_change(e.m_State); });
    m_subscriptions += bus.Subscribe<Event_Animator_GlueBlend>([this](const Event_Animator_GlueBlend& e) { M_blend(e.m_Blend); });
}

GlueAnimator::~GlueAnimator() { m_subscriptions.Clear(); }

void GlueAnimator::M_change(GlueAnimatorStates state) {
    // Before the first change m_last is empty, so there is nothing to reset.
    if (m_last) m_animator.ResetTrigger(ToString(*m_last));
    m_animator.SetTrigger(ToString(state));
    m_last = state;
}

void GlueAnimator::M_blend(float blend) { m_animator.SetFloat(BlendParameter, blend); }
} // namespace atelier
