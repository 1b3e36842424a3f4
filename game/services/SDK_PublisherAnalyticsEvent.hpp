#pragma once
// Forwards every custom mission record of the bus to the publisher kit's analytics, for the whole run.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/services/IPublisherAnalytics.hpp"

namespace atelier {
class SDK_PublisherAnalyticsEvent final : public IInitializable, public IDisposable {
public:
    SDK_PublisherAnalyticsEvent(IPublisherAnalytics& analytics, EventBus& bus) : m_analytics(analytics), m_bus(bus) {}
    void Initialize() override;
    void Dispose() override { m_subscriptions.Clear(); }

private:
    IPublisherAnalytics& m_analytics;
    EventBus& m_bus;
    DisposableBag m_subscriptions;
};
} // namespace atelier
