#pragma once
// A handle to a running tween (made by TweenManager). Copies are cheap and all steer the same tween;
// once it has ended (completed, killed, or its owner died) every call is a no-op and IsActive is
// false. Settings chain:
//     tweens.LocalMoveX(node, 0, 1.5f).SetEase(Ease::Linear).SetDelay(0.1f).OnComplete([...] {...});
// Defaults: ease OutQuad, no delay, one loop, game time. Settings that shape the start (delay,
// relative, from) count only until the tween starts, i.e. until its first tick after the delay.
#include "engine/flow/TweenCore.hpp"

#include <fmt/format.h>
#include <functional>
#include <memory>
#include <stdexcept>
#include <typeinfo>

namespace atelier {
class Tween {
public:
    Tween() = default;
    explicit Tween(std::weak_ptr<TweenCore> core) : m_core(std::move(core)) {}

    Tween& SetEase(Ease ease);
    // The curve maps normalised time 0..1 to progress; it replaces the ease.
    Tween& SetEase(AnimationCurve curve);
    Tween& SetDelay(float seconds);
    // loops: a count of 1 or more, or -1 for endless. Yoyo plays every second loop backwards.
    Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
    // The end value becomes an offset from the value at the start.
    Tween& SetRelative(bool relative = true);
    Tween& SetUnscaled(bool unscaled = true);
    // A key for TweenManager::Kill(target); node tweens use the node.
    Tween& SetTarget(const void* target);
    // The tween stops silently (no callbacks) once `token` expires.
    Tween& SetLifeToken(std::weak_ptr<const void> token);
    // Starts from `value` instead of the current value, and shows it at once. T must be the tween's
    // value type (Vec3 for moves and scales, Quat for fast rotations, float for one axis ...).
    template <class T> Tween& SetFrom(const T& value);

    Tween& OnStart(std::function<void()> fn);
    Tween& OnUpdate(std::function<void()> fn);
    Tween& OnComplete(std::function<void()> fn);
    // Whenever it ends (completed or killed), except when its owner died.
    Tween& OnKill(std::function<void()> fn);

    // complete: jump to the end value and call OnComplete once before OnKill.
    void Kill(bool complete = false) const;
    void Complete() const { Kill(true); }
    void Pause() const;
    void Play() const;

    // Not yet ended.
    bool IsActive() const;
    // Active, past its delay and not paused.
    bool IsPlaying() const;
    bool IsValid() const { return !m_core.expired(); }
    float Duration() const;
    // Seconds since it was made, delay included.
    double Elapsed() const;

protected:
    friend class TweenSequence;
    std::shared_ptr<TweenCore> Lock() const { return m_core.lock(); }
    std::weak_ptr<TweenCore> m_core;
};

template <class T> Tween& Tween::SetFrom(const T& value) {
    auto core = Lock();
    if (!core || core->dead) return *this;
    auto* typed = dynamic_cast<ValueTween<T>*>(core.get());
    if (!typed)
        throw std::invalid_argument(
            fmt::format("flow: Tween.SetFrom with a value of the wrong type ({})", typeid(T).name()));
    typed->SetFrom(value);
    return *this;
}
} // namespace atelier
