#include "game/play/Module_Controller.hpp"

#include "engine/flow/SequenceScheduler.hpp"

namespace atelier {
Module_Controller::~Module_Controller() { m_tick.Dispose(); }

void Module_Controller::Initialize() {
    ChangeState(PlayProcessStates::Start);
    m_tick = m_scheduler.Start(TickIE(m_scheduler, this));
}

void Module_Controller::Dispose() { m_tick.Dispose(); }

void Module_Controller::ChangeState(PlayProcessStates state) {
    if (m_currentState) {
        std::unique_ptr<PlayProcessState> old = std::move(m_currentState);
        m_currentKind.reset();
        m_retired.push_back(std::move(old));
        m_retired.back()->Dispose();
    }
    std::unique_ptr<PlayProcessState> next = m_factory.CreateState(state);
    PlayProcessState& started = *next;
    m_currentState = std::move(next);
    m_currentKind = state;
    // Start may itself change the state again; nothing here touches the machine after it.
    started.Start();
}

Sequence Module_Controller::TickIE(SequenceScheduler& scheduler, Module_Controller* self) {
    for (;;) {
        co_await scheduler.NextFrame();
        self->M_tick();
    }
}

void Module_Controller::M_tick() {
    // No callback of a left state can still be running here: the tick is its own sequence.
    m_retired.clear();
    if (m_currentState) m_currentState->Update();
}
} // namespace atelier
