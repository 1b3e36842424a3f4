#pragma once
// A timed sequence: the return type of a coroutine that the frame loop drives. Calling the coroutine
// function runs its body at once, up to its first co_await; the scheduler's awaitables resume it
// later (SequenceScheduler). The Sequence object owns the coroutine frame: destroying it destroys the
// frame without resuming it. Hand it to SequenceScheduler::Start to let it run on its own, or
// co_await it from another sequence (the child finishes first, then the parent goes on in the same
// frame). A sequence that is merely held keeps running too, so two children can run side by side:
//     Sequence a = MoveIE(...), b = FadeIE(...); co_await a; co_await b;
// Coroutine functions take their arguments by value: references would dangle once the caller's
// frame is gone. A held Sequence must not be destroyed by code running inside it (start it and
// cancel its handle instead: cancelling is safe from anywhere).
#include "engine/flow/Coroutine.hpp"
#include <cstdint>
#include <exception>
#include <utility>

namespace atelier {
class SequenceScheduler;
struct SequenceTask;

class [[nodiscard]] Sequence {
public:
    class promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    class promise_type {
    public:
        promise_type() = default;
        promise_type(const promise_type&) = delete;
        promise_type& operator=(const promise_type&) = delete;
        ~promise_type();

        Sequence get_return_object() noexcept { return Sequence(Handle::from_promise(*this)); }
        std::suspend_never initial_suspend() noexcept { return {}; }
        struct FinalAwaiter {
            bool await_ready() const noexcept { return false; }
            std::coroutine_handle<> await_suspend(Handle h) noexcept;
            void await_resume() const noexcept {}
        };
        FinalAwaiter final_suspend() noexcept { return {}; }
        void return_void() noexcept {}
        // Kept and rethrown where the sequence was resumed from (Update, Start, an awaiting parent).
        void unhandled_exception() noexcept { m_error = std::current_exception(); }

        // The outermost sequence of the await chain this one belongs to.
        promise_type& Root() noexcept {
            promise_type* p = this;
            while (p->m_parent)
                p = p->m_parent;
            return *p;
        }

    private:
        friend class Sequence;
        friend class SequenceScheduler;
        // The pending wait, if any: scheduler, which of its lists (0 = none) and the slot there.
        SequenceScheduler* m_scheduler = nullptr;
        std::uint32_t m_slot = 0;
        std::uint8_t m_list = 0;
        // The sequence awaiting this one, and where to continue it.
        promise_type* m_parent = nullptr;
        std::coroutine_handle<> m_continuation;
        // Set on a root handed to SequenceScheduler::Start.
        SequenceTask* m_task = nullptr;
        std::exception_ptr m_error;
    };

    class Awaiter {
    public:
        explicit Awaiter(Handle child) noexcept : m_child(child) {}
        bool await_ready() const;
        void await_suspend(Handle parent);
        void await_resume();

    private:
        Handle m_child;
    };

    Sequence() = default;
    Sequence(Sequence&& o) noexcept : m_handle(std::exchange(o.m_handle, nullptr)) {}
    Sequence& operator=(Sequence&& o) noexcept {
        if (this != &o) {
            Reset();
            m_handle = std::exchange(o.m_handle, nullptr);
        }
        return *this;
    }
    Sequence(const Sequence&) = delete;
    Sequence& operator=(const Sequence&) = delete;
    ~Sequence() { Reset(); }

    // False once moved into Start or into another Sequence.
    bool IsValid() const { return static_cast<bool>(m_handle); }
    // Ran to its end (or ended with an exception).
    bool IsDone() const { return m_handle && m_handle.done(); }

    Awaiter operator co_await() const noexcept { return Awaiter(m_handle); }

private:
    friend class SequenceScheduler;
    explicit Sequence(Handle h) noexcept : m_handle(h) {}
    void Reset() noexcept {
        if (m_handle) std::exchange(m_handle, nullptr).destroy();
    }
    Handle m_handle;
};
} // namespace atelier
