/*
 * Runs a sequence as one TweenCore whose rendered value is a playhead over a list of parts and
 * callbacks. The builder methods lock the handle and add to that list, and they throw once the
 * sequence has ended or begun to play. From then on the inherited Goto works out delay, loops and
 * ease, Render turns the progress into seconds on the timeline, and M_Move passes each part its
 * local time through that part's own Goto. Callbacks can kill the sequence midway, so the walks
 * check dead as they go.
 */
#include "engine/flow/TweenSequence.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

namespace atelier {
namespace {
class TweenSequenceCore final : public TweenCore {
public:
    TweenSequenceCore() { ease = Ease::Linear; }

    void CheckBuilding() const {
        if (dead) throw std::logic_error("flow: TweenSequence changed after it ended");
        // The position test also catches a sequence still waiting in its own delay, where Goto has
        // moved the playhead but not yet set started.
        if (started || position > 0)
            throw std::logic_error("flow: TweenSequence changed after it started playing");
    }

    void AddTween(double at, const std::shared_ptr<TweenCore>& core) {
        CheckBuilding();
        if (!core || core->dead)
            throw std::invalid_argument("flow: TweenSequence part is a tween that has ended");
        if (core.get() == this) throw std::invalid_argument("flow: TweenSequence added to itself");
        if (core->nested)
            throw std::invalid_argument("flow: TweenSequence part already belongs to a sequence");
        if (core->started || core->position > 0)
            throw std::invalid_argument("flow: TweenSequence part has already started playing");
        // An endless part has no usable length: with loops at -1, a duration of 0.5 and no delay,
        // Span() would give -0.5.
        if (core->Endless()) throw std::invalid_argument("flow: TweenSequence part loops endlessly");
        core->nested = true; // the manager lets go of it at its next flush
        Item item;
        item.tween = core;
        item.start = at;
        // The slot is measured now, so later changes to the part's delay, duration or loops do not
        // resize it. A delay of 0.1 and two loops of 0.5 take 1.1 seconds.
        item.span = core->Span();
        m_items.push_back(std::move(item));
        M_Grow(at, at + m_items.back().span);
    }

    void AddCallback(double at, std::function<void()> fn) {
        CheckBuilding();
        if (!fn) throw std::invalid_argument("flow: TweenSequence callback is empty");
        Item item;
        item.callback = std::move(fn);
        item.start = at;
        m_items.push_back(std::move(item));
        M_Grow(at, at);
    }

    void AddInterval(double seconds) {
        CheckBuilding();
        // A Join after an interval starts where the interval starts, not where it ends.
        m_lastStart = duration;
        duration = static_cast<float>(duration + seconds);
    }

    double End() const { return duration; }
    double LastStart() const { return m_lastStart; }

protected:
    // Nothing to read here: each part captures its own start value when the playhead first reaches
    // it, so it can pick up where an earlier part left off.
    void Capture() override {}

    void Render(std::int64_t loop, float p, bool) override {
        const double length = duration;
        // With Restart and a length of 2, a tick from 1.9 to 0.1 of the next loop moves to 2, back
        // to 0, then on to 0.1, so the tail of the old loop is still played.
        if (loop != m_loop) {
            const bool wasBackward = loopType == LoopType::Yoyo && (m_loop & 1);
            M_Move(wasBackward ? 0 : length); // finish the leg we were in
            if (dead) return;
            if (loopType == LoopType::Restart) M_Move(0);
            if (dead) return;
            if (loopType == LoopType::Restart || wasBackward) m_head = -1; // callbacks at 0 fire again
            m_loop = loop;
        }
        // An overshooting ease stops at the ends of the timeline: p = 1.1 shows the same as p = 1.
        M_Move(std::clamp(static_cast<double>(p), 0.0, 1.0) * length);
    }

private:
    struct Item {
        std::shared_ptr<TweenCore> tween; // or a callback
        std::function<void()> callback;
        double start = 0;
        double span = 0;
        double last = -1; // local time last shown; -1: never reached
    };

    void M_Grow(double at, double end) {
        // Set even when the length stays the same: after inserting at 0.2 into a sequence of
        // length 1, Join also lands at 0.2.
        m_lastStart = at;
        if (end > duration) duration = static_cast<float>(end);
    }

    // Forwards the parts are shown in the order they were added, so a later part on the same
    // property wins; backwards in reverse order, so the earliest part's start value is what stays.
    void M_Move(double to) {
        const double from = m_head;
        if (to >= from) {
            for (Item& it : m_items) {
                if (it.callback) {
                    // Excluding from and including to fires a callback once when a tick stops
                    // exactly on it; the initial head of -1 lets one at 0 fire.
                    if (from < it.start && it.start <= to) Fire(it.callback);
                } else if (to >= it.start) {
                    // A step past the whole slot still shows the part's end; after that local
                    // equals last, so a finished part stops writing its value.
                    const double local = std::min(to - it.start, it.span);
                    if (local != it.last) {
                        it.last = local;
                        it.tween->Goto(local);
                    }
                }
                if (dead) return;
            }
        } else {
            for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
                // A part never reached is left alone, since Goto would start it during a rewind.
                if (it->callback || it->last < 0) continue;
                const double local = std::clamp(to - it->start, 0.0, it->span);
                if (local == it->last) continue;
                it->last = local;
                it->tween->Goto(local);
                if (dead) return;
            }
        }
        m_head = to;
    }

    std::vector<Item> m_items;
    double m_lastStart = 0;
    double m_head = -1;
    std::int64_t m_loop = 0;
};

TweenSequenceCore& CoreOf(const std::shared_ptr<TweenCore>& core) {
    // Reached by a default-constructed handle as well as by one whose core is gone.
    if (!core) throw std::logic_error("flow: TweenSequence has ended");
    return static_cast<TweenSequenceCore&>(*core);
}

void CheckStepSeconds(float seconds, const char* what) {
    // Written as a negation so that NaN, which fails every comparison, is rejected too.
    if (!(seconds >= 0) || std::isinf(seconds))
        throw std::invalid_argument(std::string("flow: TweenSequence.") + what + " at " +
                                    std::to_string(seconds) + " seconds");
}
} // namespace

std::shared_ptr<TweenCore> TweenSequence::NewCore() {
    return std::make_shared<TweenSequenceCore>();
}

TweenSequence& TweenSequence::Append(const Tween& tween) {
    auto self = Lock();
    TweenSequenceCore& core = CoreOf(self);
    core.AddTween(core.End(), tween.Lock());
    return *this;
}

TweenSequence& TweenSequence::Join(const Tween& tween) {
    auto self = Lock();
    TweenSequenceCore& core = CoreOf(self);
    // Joining leaves the last start unchanged, so several Joins in a row all begin together.
    core.AddTween(core.LastStart(), tween.Lock());
    return *this;
}

TweenSequence& TweenSequence::Insert(float seconds, const Tween& tween) {
    CheckStepSeconds(seconds, "Insert");
    auto self = Lock();
    CoreOf(self).AddTween(seconds, tween.Lock());
    return *this;
}

TweenSequence& TweenSequence::AppendInterval(float seconds) {
    CheckStepSeconds(seconds, "AppendInterval");
    auto self = Lock();
    CoreOf(self).AddInterval(seconds);
    return *this;
}

TweenSequence& TweenSequence::AppendCallback(std::function<void()> fn) {
    auto self = Lock();
    TweenSequenceCore& core = CoreOf(self);
    core.AddCallback(core.End(), std::move(fn));
    return *this;
}

TweenSequence& TweenSequence::InsertCallback(float seconds, std::function<void()> fn) {
    CheckStepSeconds(seconds, "InsertCallback");
    auto self = Lock();
    CoreOf(self).AddCallback(seconds, std::move(fn));
    return *this;
}
} // namespace atelier
