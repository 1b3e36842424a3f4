#pragma once
// The play-process state machine: owns the one current state, ticks it once per frame and switches
// states on request. Every ChangeState makes a new object, even for the kind already current.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/Sequence.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/play/PlayProcessStateFactory.hpp"
#include "game/types/PlayProcessStates.hpp"

#include <memory>
#include <optional>
#include <vector>

namespace atelier {
class SequenceScheduler;

class Module_Controller : public IInitializable, public IDisposable {
public:
    Module_Controller(PlayProcessStateFactory& factory, SequenceScheduler& scheduler)
        : m_factory(factory), m_scheduler(scheduler) {}
    ~Module_Controller() override;
    Module_Controller(const Module_Controller&) = delete;
    Module_Controller& operator=(const Module_Controller&) = delete;

    // Enters Start, then ticks the current state from the next frame on.
    void Initialize() override;
    // Stops the tick only; the current state is neither disposed nor forgotten.
    void Dispose() override;

    // Disposes and forgets the current state, then makes, keeps and starts a new one. When the
    // factory refuses, the old state is already gone and the machine holds no state.
    void ChangeState(PlayProcessStates state);

    PlayProcessState* CurrentState() const { return m_currentState.get(); }
    // The kind of the current state; empty before Initialize or after a refused change.
    std::optional<PlayProcessStates> CurrentStateKind() const { return m_currentKind; }

private:
    static Sequence TickIE(SequenceScheduler& scheduler, Module_Controller* self);
    void M_tick();

    PlayProcessStateFactory& m_factory;
    SequenceScheduler& m_scheduler;
    std::unique_ptr<PlayProcessState> m_currentState;
    std::optional<PlayProcessStates> m_currentKind;
    // A state may end itself from inside one of its own callbacks (publishing the step's end makes
    // the machine change state before the callback returns). Its object must outlive that
    // callback, so a left state is only destroyed at the next tick.
    std::vector<std::unique_ptr<PlayProcessState>> m_retired;
    Disposable m_tick;
};
} // namespace atelier
