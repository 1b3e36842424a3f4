/*
 * Hands the name and parameters of each published Event_SDK_MissionCustom to m_analytics, from
 * Initialize until Dispose clears the bag.
 */
#include "game/services/SDK_PublisherAnalyticsEvent.hpp"

#include "game/types/events/Event_SDK_MissionCustom.hpp"

namespace atelier {
void SDK_PublisherAnalyticsEvent::Initialize() {
    m_subscriptions += m_bus.Subscribe<Event_SDK_MissionCustom>(
        [this](const Event_SDK_MissionCustom& e) { m_analytics.LogEvent(e._Name, e._Parameters); });
}
} // namespace atelier
