#pragma once
// Forwards the mission records of the bus to the mission-analytics SDK, for the whole run.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/services/IMissionAnalyticsSdk.hpp"

namespace atelier {
class SDK_MissionAnalyticsEvent final : public IInitializable, public IDisposable {
public:
    SDK_MissionAnalyticsEvent(IMissionAnalyticsSdk& sdk, EventBus& bus) : m_sdk(sdk), m_bus(bus) {}
    void Initialize() override;
    void Dispose() override { m_subscriptions.Clear(); }

private:
    IMissionAnalyticsSdk& m_sdk;
    EventBus& m_bus;
    DisposableBag m_subscriptions;
};
} // namespace atelier
