#pragma once
// A weak handle to a sequence the scheduler runs (SequenceScheduler::Start, After, Every). Dropping
// the handle leaves the sequence running; Cancel or a Disposable made from it stops it:
//     m_disposable += scheduler.Start(WalkInIE(...));   // the bag cancels it when cleared
#include "engine/flow/Disposable.hpp"

#include <memory>

namespace atelier {
struct SequenceTask;

class SequenceHandle {
public:
    SequenceHandle() = default;

    // Started, not finished and not cancelled.
    bool IsRunning() const;
    // Destroys the sequence's frame without resuming it; a no-op once it has ended. Safe from inside
    // the sequence itself (it stops at its next co_await) and from any other sequence.
    void Cancel() const;

    [[nodiscard]] Disposable AsDisposable() const;
    operator Disposable() const { return AsDisposable(); }

private:
    friend class SequenceScheduler;
    explicit SequenceHandle(std::weak_ptr<SequenceTask> task) : m_task(std::move(task)) {}
    std::weak_ptr<SequenceTask> m_task;
};
} // namespace atelier
