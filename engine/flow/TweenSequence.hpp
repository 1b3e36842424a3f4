#pragma once
// A tween made of tweens, intervals and callbacks laid out on one timeline, for staged animations:
//     tweens.CreateSequence()
//         .Append(tweens.Scale(card, 1.0f, 0.2f))            // 0.0 .. 0.2
//         .Join(tweens.To(get, set, 1.0f, 0.2f))              // 0.0 .. 0.2, beside the scale
//         .AppendInterval(0.1f)                               // 0.2 .. 0.3
//         .AppendCallback([] { ... })                         // at 0.3
//         .SetLoops(2, LoopType::Yoyo);
// Build it right after creating it: it starts with its first tick, and its parts can no longer be
// changed then. A tween added to a sequence is driven by it alone: its own delay counts as part of
// its slot, its time mode and pause flag are ignored, and it must not loop endlessly. The sequence's
// ease defaults to Linear. Looping rewinds the parts (Restart) or plays them backwards (Yoyo);
// callbacks fire each time the playhead passes them going forwards.
#include "engine/flow/Tween.hpp"

#include <functional>
#include <memory>

namespace atelier {
class TweenSequence : public Tween {
public:
    TweenSequence() = default;

    // At the current end of the sequence.
    TweenSequence& Append(const Tween& tween);
    // At the start of the part added last.
    TweenSequence& Join(const Tween& tween);
    // At `seconds` from the sequence's start (the sequence grows if needed).
    TweenSequence& Insert(float seconds, const Tween& tween);
    TweenSequence& AppendInterval(float seconds);
    TweenSequence& AppendCallback(std::function<void()> fn);
    TweenSequence& InsertCallback(float seconds, std::function<void()> fn);

private:
    friend class TweenManager;
    explicit TweenSequence(std::weak_ptr<TweenCore> core) : Tween(std::move(core)) {}
    static std::shared_ptr<TweenCore> NewCore();
};
} // namespace atelier
