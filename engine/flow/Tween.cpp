/*
 * Steers a tween through a weak pointer to its TweenCore, locking it anew in each call. Setters
 * write fields that Goto and Kill read later; once the core is gone they do nothing, though bad
 * arguments still throw. The shared_ptr from Lock also keeps the core alive while Kill runs
 * callbacks.
 */
#include "engine/flow/Tween.hpp"

#include <cmath>

namespace atelier {
Tween& Tween::SetEase(Ease ease) {
    if (auto core = Lock()) {
        core->ease = ease;
        // M_Progress prefers a curve when one is set, so a leftover curve would hide the new ease.
        core->curve.reset();
    }
    return *this;
}

Tween& Tween::SetEase(AnimationCurve curve) {
    if (auto core = Lock()) core->curve = std::move(curve);
    return *this;
}

Tween& Tween::SetDelay(float seconds) {
    if (!(seconds >= 0) || std::isinf(seconds))
        throw std::invalid_argument(
            fmt::format("flow: tween delay of {} seconds (must be 0 or more)", seconds));
    // Goto subtracts the delay from the playhead, so changing it after the start would make the
    // value jump.
    if (auto core = Lock(); core && !core->started) core->delay = seconds;
    return *this;
}

Tween& Tween::SetLoops(int loops, LoopType type) {
    if (loops == 0 || loops < -1)
        throw std::invalid_argument(
            fmt::format("flow: tween loops {} (1 or more, or -1 for endless)", loops));
    if (auto core = Lock()) {
        // Endless is stored as -1, which would make Span negative: a duration of 2 without delay
        // gives -2.
        if (loops < 0 && core->nested)
            throw std::logic_error("flow: an endless tween inside a TweenSequence");
        core->loops = loops;
        core->loopType = type;
    }
    return *this;
}

Tween& Tween::SetRelative(bool relative) {
    if (auto core = Lock(); core && !core->started) core->relative = relative;
    return *this;
}

Tween& Tween::SetUnscaled(bool unscaled) {
    if (auto core = Lock()) core->unscaled = unscaled;
    return *this;
}

Tween& Tween::SetTarget(const void* target) {
    if (auto core = Lock()) core->target = target;
    return *this;
}

Tween& Tween::SetLifeToken(std::weak_ptr<const void> token) {
    if (auto core = Lock()) {
        core->life = std::move(token);
        // Kept apart from the token because an empty token also counts as expired: passing one
        // ends the tween at its next tick.
        core->hasLife = true;
    }
    return *this;
}

Tween& Tween::OnStart(std::function<void()> fn) {
    if (auto core = Lock()) core->onStart = std::move(fn);
    return *this;
}

Tween& Tween::OnUpdate(std::function<void()> fn) {
    if (auto core = Lock()) core->onUpdate = std::move(fn);
    return *this;
}

Tween& Tween::OnComplete(std::function<void()> fn) {
    if (auto core = Lock()) core->onComplete = std::move(fn);
    return *this;
}

Tween& Tween::OnKill(std::function<void()> fn) {
    if (auto core = Lock()) core->onKill = std::move(fn);
    return *this;
}

void Tween::Kill(bool complete) const {
    if (auto core = Lock()) core->Kill(complete);
}

void Tween::Pause() const {
    if (auto core = Lock()) core->paused = true;
}

void Tween::Play() const {
    if (auto core = Lock()) core->paused = false;
}

bool Tween::IsActive() const {
    auto core = Lock();
    // After the owner dies, dead stays false until the next Goto or Kill, so the token is checked
    // here as well.
    return core && !core->dead && !core->LifeLost();
}

bool Tween::IsPlaying() const {
    auto core = Lock();
    return core && !core->dead && !core->LifeLost() && !core->paused && core->position >= core->delay;
}

float Tween::Duration() const {
    auto core = Lock();
    return core ? core->duration : 0.0f;
}

double Tween::Elapsed() const {
    auto core = Lock();
    return core ? core->position : 0.0;
}
} // namespace atelier
