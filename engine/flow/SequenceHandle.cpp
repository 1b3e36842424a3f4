/*
 * Reaches a started sequence through a weak_ptr to its task; once the task is gone, IsRunning
 * returns false and Cancel does nothing, also through the Disposable, whose lambdas hold the same
 * weak_ptr.
 */
#include "engine/flow/SequenceHandle.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/SequenceTask.hpp"

namespace atelier {
bool SequenceHandle::IsRunning() const {
    auto task = m_task.lock();
    return task && task->root && !task->cancelled;
}

void SequenceHandle::Cancel() const {
    if (auto task = m_task.lock()) task->scheduler->M_Cancel(*task);
}

Disposable SequenceHandle::AsDisposable() const {
    return Disposable([task = m_task] { SequenceHandle(task).Cancel(); }, [task = m_task] { return SequenceHandle(task).IsRunning(); });
}
} // namespace atelier
