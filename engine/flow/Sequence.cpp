/*
 * Links awaited coroutines into a parent chain and unwinds it: awaiting records the parent in the
 * child, the child's end transfers control back, and resuming the parent clears the links and
 * passes on a stored error.
 */
#include "engine/flow/Sequence.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/SequenceTask.hpp"

#include <stdexcept>

namespace atelier {
// A frame destroyed in mid-wait must give up its scheduler slot, or that slot would refer to a
// dead promise.
Sequence::promise_type::~promise_type() {
    if (m_list != 0 && m_scheduler) m_scheduler->M_Drop(*this);
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(Handle h) noexcept {
    promise_type& p = h.promise();
    if (!p.m_continuation) return std::noop_coroutine();
    // A chain cancelled while it ran stops here; its parent is destroyed, never continued.
    if (SequenceTask* task = p.Root().m_task; task && task->cancelled) return std::noop_coroutine();
    return p.m_continuation;
}

bool Sequence::Awaiter::await_ready() const {
    if (!m_child)
        throw std::logic_error("flow: co_await of an empty Sequence (already started or moved from)");
    return m_child.done();
}

// Nothing resumes the child here: it has been running since its call, so the parent just waits for
// its final suspend.
void Sequence::Awaiter::await_suspend(Handle parent) {
    promise_type& child = m_child.promise();
    if (child.m_parent) throw std::logic_error("flow: a Sequence awaited by two sequences at once");
    child.m_parent = &parent.promise();
    child.m_continuation = parent;
}

void Sequence::Awaiter::await_resume() {
    promise_type& child = m_child.promise();
    child.m_parent = nullptr;
    child.m_continuation = nullptr;
    // Also reached when the child was already done; the exchange makes its error surface only
    // once.
    if (child.m_error) std::rethrow_exception(std::exchange(child.m_error, nullptr));
}
} // namespace atelier
