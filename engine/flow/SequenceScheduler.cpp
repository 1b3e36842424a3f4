/*
 * Keeps suspended coroutines in two wait lists and resumes them from the frame loop. A suspension
 * goes through M_Register, which appends an entry; Update and EndOfFrame each walk their own list
 * with M_RunList, and M_Resume continues the coroutines that are due. Entries are blanked during a
 * pass and erased by M_Compact when it ends, so indexes stay valid meanwhile. A started sequence
 * also has a task in m_tasks that owns its root frame; a cancel made while a coroutine is being
 * resumed waits in m_graveyard until that coroutine has suspended.
 */
#include "engine/flow/SequenceScheduler.hpp"

#include "engine/flow/SequenceTask.hpp"
#include "engine/flow/TweenManager.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
namespace {
// Frame times are sums of float deltas; a microsecond absorbs their rounding.
constexpr double kTimeTolerance = 1e-6;

void CheckWaitSeconds(float seconds, const char* what) {
    // The negated comparison also rejects NaN, which `seconds < 0` would let through.
    if (!(seconds >= 0))
        throw std::invalid_argument(fmt::format("flow: {} of {} seconds (must be 0 or more)", what, seconds));
}
} // namespace

SequenceScheduler::SequenceScheduler(const Time& time) : m_time(time) {}

SequenceScheduler::SequenceScheduler(const Time& time, TweenManager& tweens)
    : m_time(time), m_tweens(&tweens) {}

SequenceScheduler::~SequenceScheduler() {
    // Makes M_Start refuse sequences started by a frame's destructor, so the loop below cannot be
    // refilled.
    m_shuttingDown = true;
    // A frame's destructors may cancel other sequences; each task leaves the list before its frame goes.
    while (!m_tasks.empty()) {
        std::shared_ptr<SequenceTask> task = std::move(m_tasks.back());
        m_tasks.pop_back();
        // Nulling root first turns a Cancel of this task from its own frame's destructors into a
        // no-op, and keeps ~SequenceTask from destroying the frame twice.
        if (auto root = std::exchange(task->root, nullptr)) {
            root.promise().m_task = nullptr;
            root.destroy();
        }
    }
    // Sequences never started are owned elsewhere; they outlive us and must not call back.
    for (auto* list : {&m_waits, &m_endWaits})
        for (WaitEntry& e : *list)
            if (e.promise) {
                e.promise->m_scheduler = nullptr;
                e.promise->m_list = 0;
            }
}

// ---- awaitables

bool SequenceScheduler::Awaiter::await_ready() const {
    // Only Until can skip the suspension; the other kinds always suspend, which is why a wait of 0
    // still costs a frame.
    return m_kind == Kind::Until && m_until();
}

void SequenceScheduler::Awaiter::await_suspend(Sequence::Handle h) {
    m_scheduler->M_Register(h.promise(), *this);
}

SequenceScheduler::Awaiter SequenceScheduler::Wait(float seconds) {
    CheckWaitSeconds(seconds, "Wait");
    return Awaiter(*this, Awaiter::Kind::Scaled, seconds);
}

SequenceScheduler::Awaiter SequenceScheduler::WaitUnscaled(float seconds) {
    CheckWaitSeconds(seconds, "WaitUnscaled");
    return Awaiter(*this, Awaiter::Kind::Unscaled, seconds);
}

SequenceScheduler::Awaiter SequenceScheduler::NextFrame() {
    return Awaiter(*this, Awaiter::Kind::Frame, 0);
}

SequenceScheduler::Awaiter SequenceScheduler::WaitEndOfFrame() {
    return Awaiter(*this, Awaiter::Kind::EndOfFrame, 0);
}

SequenceScheduler::Awaiter SequenceScheduler::WaitUntil(std::function<bool()> condition) {
    if (!condition) throw std::invalid_argument("flow: WaitUntil without a condition");
    Awaiter a(*this, Awaiter::Kind::Until, 0);
    a.m_until = std::move(condition);
    return a;
}

SequenceScheduler::Awaiter SequenceScheduler::WaitFor(Tween tween) {
    return WaitUntil([tween = std::move(tween)] { return !tween.IsActive(); });
}

void SequenceScheduler::M_Register(Sequence::promise_type& p, Awaiter& a) {
    // A promise records just one list and slot, so a second wait would overwrite the position of
    // the first.
    if (p.m_list != 0) throw std::logic_error("flow: a sequence suspended on two waits at once");
    WaitEntry e;
    e.promise = &p;
    e.frame = m_time.FrameCount();
    e.kind = a.m_kind;
    switch (a.m_kind) {
    case Awaiter::Kind::Scaled:
        // A relative wait becomes a deadline here: Wait(0.5) at game time 2.0 is due at 2.5. Every
        // passes deadlines that are already absolute.
        e.deadline = a.m_absolute ? a.m_value : m_time.TimeSinceStart() + a.m_value;
        break;
    case Awaiter::Kind::Unscaled:
        e.deadline = a.m_absolute ? a.m_value : m_time.UnscaledTime() + a.m_value;
        break;
    case Awaiter::Kind::Until:
        e.until = std::make_unique<std::function<bool()>>(std::move(a.m_until));
        break;
    case Awaiter::Kind::Frame:
    case Awaiter::Kind::EndOfFrame:
        break;
    }
    const bool end = a.m_kind == Awaiter::Kind::EndOfFrame;
    std::vector<WaitEntry>& list = end ? m_endWaits : m_waits;
    list.push_back(std::move(e));
    p.m_scheduler = this;
    p.m_list = end ? kEndList : kFrameList;
    // M_Drop finds the entry by this index, so M_Compact must rewrite it whenever an entry moves.
    p.m_slot = static_cast<std::uint32_t>(list.size() - 1);
}

void SequenceScheduler::M_Drop(Sequence::promise_type& p) {
    // Only blanked: the list may be mid-iteration, and a condition being polled must stay alive.
    std::vector<WaitEntry>& list = p.m_list == kEndList ? m_endWaits : m_waits;
    list[p.m_slot].promise = nullptr;
    p.m_list = 0;
}

// ---- starting and cancelling

SequenceHandle SequenceScheduler::Start(Sequence sequence) {
    return M_Start(std::move(sequence), {}, false);
}

SequenceHandle SequenceScheduler::Start(Sequence sequence, std::weak_ptr<const void> owner) {
    return M_Start(std::move(sequence), std::move(owner), true);
}

// hasOwner is needed because an empty weak_ptr also reports expired; without the flag, a sequence
// started without an owner would look like one whose owner is gone.
SequenceHandle SequenceScheduler::M_Start(Sequence sequence, std::weak_ptr<const void> owner, bool hasOwner) {
    if (!sequence.m_handle)
        throw std::invalid_argument("flow: Start of an empty Sequence (already started or moved from)");
    Sequence::promise_type& promise = sequence.m_handle.promise();
    if (promise.m_parent) throw std::logic_error("flow: Start of a Sequence that another sequence awaits");
    if (sequence.m_handle.done()) {
        // The exception lives in the promise, so it is taken out before Reset destroys the frame.
        std::exception_ptr error = std::exchange(promise.m_error, nullptr);
        sequence.Reset();
        if (error) std::rethrow_exception(error);
        return {};
    }
    if (m_shuttingDown || (hasOwner && owner.expired())) {
        sequence.Reset();
        return {};
    }
    auto task = std::make_shared<SequenceTask>();
    task->scheduler = this;
    task->owner = std::move(owner);
    task->hasOwner = hasOwner;
    task->index = m_tasks.size();
    m_tasks.push_back(task);
    // Ownership moves only after push_back has succeeded; if that throws, `sequence` still owns
    // the frame and destroys it.
    task->root = std::exchange(sequence.m_handle, nullptr);
    task->root.promise().m_task = task.get();
    return SequenceHandle(task);
}

std::shared_ptr<SequenceTask> SequenceScheduler::M_Remove(SequenceTask& task) {
    // The index may be stale if the task has already left the list, so the pointer is compared as
    // well.
    if (task.index >= m_tasks.size() || m_tasks[task.index].get() != &task) return nullptr;
    std::shared_ptr<SequenceTask> keep = std::move(m_tasks[task.index]);
    // Fills the gap with the last task: removing A from [A, B, C] gives [C, B], and C's index goes
    // from 2 to 0. Order does not matter here, since resumption follows the wait lists.
    if (task.index + 1 != m_tasks.size()) {
        m_tasks[task.index] = std::move(m_tasks.back());
        m_tasks[task.index]->index = task.index;
    }
    m_tasks.pop_back();
    return keep;
}

void SequenceScheduler::M_Retire(SequenceTask& task) {
    // `keep` holds the task alive to the end of this function, even if the list had the last
    // reference. Leaving the list and nulling root before destroy() makes a second retire of the
    // same task harmless.
    std::shared_ptr<SequenceTask> keep = M_Remove(task);
    if (auto root = std::exchange(task.root, nullptr)) {
        root.promise().m_task = nullptr;
        root.destroy();
    }
}

void SequenceScheduler::M_Cancel(SequenceTask& task) {
    // A null root means the sequence has ended or is being destroyed.
    if (!task.root || task.cancelled) return;
    task.cancelled = true;
    if (m_resumeDepth > 0) {
        // Some frame is running, perhaps this one: destroy it once it has suspended.
        if (task.index < m_tasks.size() && m_tasks[task.index].get() == &task)
            m_graveyard.push_back(m_tasks[task.index]);
        return;
    }
    M_Retire(task);
}

void SequenceScheduler::M_FlushGraveyard() {
    while (!m_graveyard.empty()) {
        // Takes the batch out first, so that anything added to m_graveyard while frames are
        // destroyed cannot disturb the loop over it.
        auto dead = std::move(m_graveyard);
        m_graveyard.clear();
        for (auto& task : dead)
            M_Retire(*task);
    }
}

// ---- the frame

void SequenceScheduler::Update() {
    // A nested pass would compact m_waits under the outer loop and invalidate its indexes.
    if (m_phase != Phase::Idle)
        throw std::logic_error("flow: SequenceScheduler::Update called from inside Update or EndOfFrame");
    {
        // Runs on an exception too: waits the pass did not reach stay listed for the next Update.
        // The enclosing block ends before the tweens tick, so by then the phase is Idle again.
        struct Leave {
            SequenceScheduler& s;
            ~Leave() {
                s.M_Compact(s.m_waits);
                s.m_phase = Phase::Idle;
            }
        } leave{*this};
        m_phase = Phase::Update;
        M_RunList(m_waits, false);
    }
    if (m_tweens) m_tweens->Update(m_time.DeltaTime(), m_time.UnscaledDeltaTime());
}

void SequenceScheduler::EndOfFrame() {
    if (m_phase != Phase::Idle)
        throw std::logic_error("flow: SequenceScheduler::EndOfFrame called from inside Update or EndOfFrame");
    struct Leave {
        SequenceScheduler& s;
        ~Leave() {
            s.M_Compact(s.m_endWaits);
            s.m_phase = Phase::Idle;
        }
    } leave{*this};
    m_phase = Phase::EndOfFrame;
    M_RunList(m_endWaits, true);
}

void SequenceScheduler::M_RunList(std::vector<WaitEntry>& list, bool endOfFrame) {
    // Waits added while the list runs belong to a later pass.
    const std::size_t count = list.size();
    for (std::size_t i = 0; i < count; ++i) {
        Sequence::promise_type* p = list[i].promise;
        if (!p) continue;
        // The task hangs on the root, so a nested child is cancelled with the outermost sequence's
        // owner. A sequence that is merely held has no task and skips this check.
        if (SequenceTask* task = p->Root().m_task; task && task->OwnerGone()) {
            task->scheduler->M_Cancel(*task);
            continue;
        }
        // End-of-frame waits have no further condition; M_Ready also reads m_waits only.
        if (!endOfFrame && !M_Ready(i)) continue;
        if (!list[i].promise) continue; // its condition cancelled it
        M_Resume(list, i);
    }
}

bool SequenceScheduler::M_Ready(std::size_t index) {
    const WaitEntry& e = m_waits[index];
    // A wait made in frame 7, even before that frame's Update, is first considered in frame 8.
    if (e.frame >= m_time.FrameCount()) return false;
    switch (e.kind) {
    case Awaiter::Kind::Frame:
        return true;
    case Awaiter::Kind::Scaled:
        // For a deadline of 0.1, a clock at 0.0999999 counts as due, because adding the tolerance
        // gives 0.1000009.
        return m_time.TimeSinceStart() + kTimeTolerance >= e.deadline;
    case Awaiter::Kind::Unscaled:
        return m_time.UnscaledTime() + kTimeTolerance >= e.deadline;
    case Awaiter::Kind::Until: {
        std::function<bool()>* condition = e.until.get(); // `e` may move while it runs
        return (*condition)();
    }
    case Awaiter::Kind::EndOfFrame:
        return true;
    }
    return false;
}

void SequenceScheduler::M_Resume(std::vector<WaitEntry>& list, std::size_t index) {
    Sequence::promise_type* p = list[index].promise;
    // Cleared before resuming, because the coroutine may register its next wait at once:
    // M_Register throws unless m_list is 0, and its push_back may reallocate the list.
    list[index].promise = nullptr;
    p->m_list = 0;
    // Looked up now because p may be a child whose frame its parent destroys once it continues.
    Sequence::promise_type& root = p->Root();
    ++m_resumeDepth;
    // An exception in the body is stored in m_error by unhandled_exception instead of leaving
    // resume(), so the depth is decremented either way.
    Sequence::Handle::from_promise(*p).resume();
    --m_resumeDepth;
    // Nothing was destroyed while it ran (cancels wait in the graveyard), so `root` is still valid.
    std::exception_ptr error;
    // A finished root gives up its error before M_Retire destroys the promise. Without a task the
    // frame stays with whoever holds the Sequence.
    if (Sequence::Handle::from_promise(root).done()) {
        error = std::exchange(root.m_error, nullptr);
        if (SequenceTask* task = root.m_task) task->scheduler->M_Retire(*task);
    }
    M_FlushGraveyard();
    // Thrown last, so the finished task and the graveyard are already cleaned up.
    if (error) std::rethrow_exception(error);
}

// Closes the gaps while keeping suspension order, which is also the resume order: [A, blank, B]
// becomes [A, B], and B's m_slot changes from 2 to 1.
void SequenceScheduler::M_Compact(std::vector<WaitEntry>& list) {
    std::size_t w = 0;
    for (std::size_t r = 0; r < list.size(); ++r) {
        if (!list[r].promise) continue;
        if (w != r) list[w] = std::move(list[r]);
        list[w].promise->m_slot = static_cast<std::uint32_t>(w);
        ++w;
    }
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(w), list.end());
}

// ---- timers

Sequence SequenceScheduler::AfterIE(SequenceScheduler& s, float seconds, std::function<void()> fn,
                                    TimeMode mode) {
    // The callback is a by-value parameter, so it lives in the coroutine frame across this
    // suspension.
    co_await s.Wait(seconds, mode);
    fn();
}

Sequence SequenceScheduler::EveryIE(SequenceScheduler& s, float seconds, std::function<void()> fn,
                                    TimeMode mode) {
    const Awaiter::Kind kind = mode == TimeMode::Scaled ? Awaiter::Kind::Scaled : Awaiter::Kind::Unscaled;
    double next = s.M_Clock(mode) + seconds;
    for (;;) {
        // Waiting for an absolute deadline keeps late frames from adding up: with 0.1 s from time
        // 0, a call at 0.13 is still followed by a deadline of 0.2.
        co_await Awaiter(s, kind, next, /*absolute=*/true);
        fn();
        next += seconds;
        // After a long frame the beat restarts from now: if the 0.1 beat runs at 0.35, next would
        // be 0.2 and becomes 0.35, so one call follows on the next frame and later beats count
        // from 0.35.
        if (next < s.M_Clock(mode)) next = s.M_Clock(mode);
    }
}

SequenceHandle SequenceScheduler::After(float seconds, std::function<void()> fn, TimeMode mode) {
    CheckWaitSeconds(seconds, "After");
    if (!fn) throw std::invalid_argument("flow: After without a callback");
    return Start(AfterIE(*this, seconds, std::move(fn), mode));
}

SequenceHandle SequenceScheduler::Every(float seconds, std::function<void()> fn, TimeMode mode) {
    // EveryIE builds its Awaiter directly and bypasses Wait, so this is the only check of its
    // interval.
    CheckWaitSeconds(seconds, "Every");
    // Caught here, an empty callback fails at the call site and not frames later when the timer
    // fires.
    if (!fn) throw std::invalid_argument("flow: Every without a callback");
    return Start(EveryIE(*this, seconds, std::move(fn), mode));
}
} // namespace atelier
