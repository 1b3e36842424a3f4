#pragma once
// Runs timed sequences (Sequence), timers and, when given a TweenManager, tweens from the frame loop.
// One per run, injected. Frame order:
//   input → container ticks → Update() (sequences, timers, then tweens) → physics → animation →
//   EndOfFrame() (sequences waiting for the end of the frame) → deferred destroys → render.
//
// When a sequence suspended in frame F (Time::FrameCount) resumes:
//   Wait(s)           the first Update of a frame after F at which game time ≥ its time at suspension + s
//                     (a wait of 0 resumes on the next frame; positive waits freeze while the time scale is
//                     0)
//   WaitUnscaled(s)   the same on unscaled time
//   NextFrame()       the first Update of a frame after F
//   WaitEndOfFrame()  the next EndOfFrame (the one of frame F unless it suspended inside it)
//   WaitUntil(c)      at once if c() already holds, else the first Update after F at which c() holds
//                     (polled once per Update)
//   WaitFor(tween)    WaitUntil the tween has completed or was killed
//   co_await seq      when the child sequence ends, in the same frame (at once if it has ended)
// Sequences that become ready in the same Update resume in the order in which they suspended. Time
// is compared with a tolerance of a microsecond, so 0.1 s at 60 frames per second is six frames and
// not seven because of rounding.
//
// Cancelling (a handle, its Disposable, or the owner's life token expiring) destroys the frame
// without resuming it. A sequence cancelled while it runs (by itself, or by code it calls) goes on
// to its next co_await and is destroyed there. The owner's token is checked every Update and
// EndOfFrame before any condition of the sequence is polled. Destroying the scheduler destroys every
// sequence it started. An exception that escapes a sequence leaves the Update, EndOfFrame or Start
// that ran it.
#include "engine/core/Time.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceHandle.hpp"
#include "engine/flow/TimeMode.hpp"
#include "engine/flow/Tween.hpp"

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace atelier {
class TweenManager;

class SequenceScheduler {
public:
    // Tweens are not ticked: whoever owns them calls TweenManager::Update.
    explicit SequenceScheduler(const Time& time);
    // Update ticks these tweens after the sequences, with the frame's scaled and unscaled delta.
    SequenceScheduler(const Time& time, TweenManager& tweens);
    ~SequenceScheduler();
    SequenceScheduler(const SequenceScheduler&) = delete;
    SequenceScheduler& operator=(const SequenceScheduler&) = delete;

    class [[nodiscard]] Awaiter {
    public:
        bool await_ready() const;
        void await_suspend(Sequence::Handle h);
        void await_resume() const noexcept {}

    private:
        friend class SequenceScheduler;
        enum class Kind : std::uint8_t { Frame, Scaled, Unscaled, Until, EndOfFrame };
        Awaiter(SequenceScheduler& s, Kind kind, double value, bool absolute = false)
            : m_scheduler(&s), m_kind(kind), m_absolute(absolute), m_value(value) {}
        SequenceScheduler* m_scheduler;
        Kind m_kind;
        bool m_absolute; // m_value is a deadline, not a duration
        double m_value;
        std::function<bool()> m_until;
    };

    // Takes the sequence's frame over; it has already run up to its first co_await. A sequence that
    // already ended is destroyed at once (and its exception, if any, is rethrown here).
    SequenceHandle Start(Sequence sequence);
    // Also cancelled, without being resumed, once `owner` (Node::LifeToken, Component::LifeToken)
    // expires; an owner already gone cancels it at once.
    SequenceHandle Start(Sequence sequence, std::weak_ptr<const void> owner);

    Awaiter Wait(float seconds);
    Awaiter WaitUnscaled(float seconds);
    Awaiter Wait(float seconds, TimeMode mode) {
        return mode == TimeMode::Scaled ? Wait(seconds) : WaitUnscaled(seconds);
    }
    Awaiter NextFrame();
    Awaiter WaitEndOfFrame();
    Awaiter WaitUntil(std::function<bool()> condition);
    Awaiter WaitFor(Tween tween);

    // Calls fn once, `seconds` from now.
    SequenceHandle After(float seconds, std::function<void()> fn, TimeMode mode = TimeMode::Scaled);
    // Calls fn every `seconds`, the first time `seconds` from now. The beat does not drift with the
    // frame rate; it fires at most once per Update (missed beats are dropped, not bunched).
    SequenceHandle Every(float seconds, std::function<void()> fn, TimeMode mode = TimeMode::Scaled);

    void Update();
    void EndOfFrame();

    const Time& GetTime() const { return m_time; }
    TweenManager* Tweens() const { return m_tweens; }
    // Started sequences (timers included) that have not ended.
    std::size_t RunningCount() const { return m_tasks.size(); }

private:
    friend class Sequence::promise_type;
    friend class SequenceHandle;

    struct WaitEntry {
        Sequence::promise_type* promise = nullptr; // null once resumed or dropped
        std::int64_t frame = 0;                    // frame of suspension
        double deadline = 0;
        Awaiter::Kind kind = Awaiter::Kind::Frame;
        std::unique_ptr<std::function<bool()>> until; // on the heap: polling may grow the list
    };
    enum class Phase : std::uint8_t { Idle, Update, EndOfFrame };
    static constexpr std::uint8_t kFrameList = 1;
    static constexpr std::uint8_t kEndList = 2;

    static Sequence AfterIE(SequenceScheduler& s, float seconds, std::function<void()> fn, TimeMode mode);
    static Sequence EveryIE(SequenceScheduler& s, float seconds, std::function<void()> fn, TimeMode mode);

    SequenceHandle M_Start(Sequence sequence, std::weak_ptr<const void> owner, bool hasOwner);
    void M_Register(Sequence::promise_type& p, Awaiter& a);
    void M_Drop(Sequence::promise_type& p);
    void M_RunList(std::vector<WaitEntry>& list, bool endOfFrame);
    bool M_Ready(std::size_t index);
    void M_Resume(std::vector<WaitEntry>& list, std::size_t index);
    void M_Compact(std::vector<WaitEntry>& list);
    void M_Cancel(SequenceTask& task);
    void M_Retire(SequenceTask& task);
    std::shared_ptr<SequenceTask> M_Remove(SequenceTask& task);
    void M_FlushGraveyard();
    double M_Clock(TimeMode mode) const {
        return mode == TimeMode::Scaled ? m_time.TimeSinceStart() : m_time.UnscaledTime();
    }

    const Time& m_time;
    TweenManager* m_tweens = nullptr;
    std::vector<std::shared_ptr<SequenceTask>> m_tasks;
    std::vector<std::shared_ptr<SequenceTask>> m_graveyard; // cancelled while a sequence ran
    std::vector<WaitEntry> m_waits;
    std::vector<WaitEntry> m_endWaits;
    int m_resumeDepth = 0;
    Phase m_phase = Phase::Idle;
    bool m_shuttingDown = false;
};
} // namespace atelier
