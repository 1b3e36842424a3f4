#pragma once
// Last service of the main scene: a second after the stage is composed, the game flow begins.
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"

namespace atelier {
class Module_GameSceneInit : public IInitializable, public IDisposable {
public:
    static constexpr float kStartDelay = 1.0f;

    Module_GameSceneInit(Logger& log, EventBus& bus, SequenceScheduler& scheduler)
        : m_log(log), m_bus(bus), m_scheduler(scheduler) {}
    void Initialize() override;
    void Dispose() override { m_disposable.Clear(); }

private:
    Logger& m_log;
    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    DisposableBag m_disposable;
};
} // namespace atelier
