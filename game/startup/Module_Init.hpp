#pragma once
// Sets up the UI root and, a moment after every start-up service is ready, publishes the first game
// state (so that every subscriber is in place when it arrives).
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"

namespace atelier {
class Module_Init : public IInitializable, public IDisposable {
public:
    static constexpr float kFirstStateDelay = 0.01f;

    Module_Init(EventBus& bus, SequenceScheduler& scheduler) : m_bus(bus), m_scheduler(scheduler) {}
    void Initialize() override;
    void Dispose() override { m_disposable.Clear(); }

private:
    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    DisposableBag m_disposable;
};
} // namespace atelier
