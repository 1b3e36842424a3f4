/*
 * Forwards the four mission events of the bus to the mission-analytics SDK, one call for each
 * event, with the fields passed on unchanged. It keeps no mission state, so the order of begin,
 * completed and failed is up to the publishers.
 */
#include "game/services/SDK_MissionAnalyticsEvent.hpp"

#include "game/types/events/Event_SDK_MissionBegin.hpp"
#include "game/types/events/Event_SDK_MissionCompleted.hpp"
#include "game/types/events/Event_SDK_MissionCustom.hpp"
#include "game/types/events/Event_SDK_MissionFailed.hpp"

namespace atelier {
// Events are forwarded only once this has run.
void SDK_MissionAnalyticsEvent::Initialize() {
    m_subscriptions += m_bus.Subscribe<Event_SDK_MissionBegin>(
        [this](const Event_SDK_MissionBegin& e) { m_sdk.MissionBegin(e._MissionName); });
    m_subscriptions += m_bus.Subscribe<Event_SDK_MissionCompleted>(
        [this](const Event_SDK_MissionCompleted& e) { m_sdk.MissionCompleted(e._MissionName); });
    m_subscriptions += m_bus.Subscribe<Event_SDK_MissionFailed>(
        [this](const Event_SDK_MissionFailed& e) { m_sdk.MissionFailed(e._MissionName, e._FailedReason); });
    m_subscriptions += m_bus.Subscribe<Event_SDK_MissionCustom>(
        [this](const Event_SDK_MissionCustom& e) { m_sdk.CustomEvent(e._Name, e._Parameters); });
}
} // namespace atelier
