#pragma once
// The state of one tween, shared by the TweenManager that ticks it and the Tween handles that steer
// it. Time is a playhead (seconds since the tween was made, delay included) that Goto moves; a
// TweenSequence moves its children's playheads the same way, backwards too. Game code uses Tween.
#include "engine/core/Math.hpp"
#include "engine/flow/AnimationCurve.hpp"
#include "engine/flow/Ease.hpp"

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

namespace atelier {
enum class LoopType { Restart, Yoyo };

class TweenCore {
public:
    TweenCore() = default;
    TweenCore(const TweenCore&) = delete;
    TweenCore& operator=(const TweenCore&) = delete;
    virtual ~TweenCore() = default;

    // Settings
    float duration = 0;
    float delay = 0;
    int loops = 1; // -1: endless
    LoopType loopType = LoopType::Restart;
    Ease ease = Ease::OutQuad;
    std::optional<AnimationCurve> curve; // replaces the ease when set
    bool relative = false;
    bool unscaled = false;
    bool paused = false;
    const void* target = nullptr;
    std::weak_ptr<const void> life;
    bool hasLife = false;
    std::function<void()> onStart, onUpdate, onComplete, onKill;

    // State
    double position = 0;
    bool started = false;   // start value captured, OnStart sent
    bool completed = false; // at its end (a sequence may rewind it)
    bool dead = false;      // killed, finished or its owner died; never touched again
    bool nested = false;    // driven by a TweenSequence, not by the manager

    bool LifeLost() const { return hasLife && life.expired(); }
    bool Endless() const { return loops < 0; }
    // Seconds from the start of the delay to the end of the last loop.
    double Span() const { return delay + static_cast<double>(duration) * loops; }

    // Moves the playhead to t (seconds since creation) and applies the value there.
    void Goto(double t);
    // complete: jump to the end value first (OnStart if it never started, then OnComplete once).
    void Kill(bool complete);
    // Calls a callback that may replace or clear itself, or kill this tween, while it runs.
    static void Fire(std::function<void()>& slot);

protected:
    // Reads the start value and resolves the end value.
    virtual void Capture() = 0;
    // Shows progress `p` (eased; may overshoot) of loop `loop`. `exact` marks the rest positions
    // p = 0 and p = 1, which must land on the start or end value exactly.
    virtual void Render(std::int64_t loop, float p, bool exact) = 0;

private:
    // Rest positions stay exact whatever the ease's rounding; a curve may end where it likes.
    float M_Progress(float t) const {
        if (curve) return curve->Evaluate(t);
        return (t == 0 || t == 1) ? t : EvaluateEase(ease, t);
    }
    void M_Finish();
};

// How a value type is interpolated and offset by a relative tween.
template <class T> struct TweenTraits {
    static T Lerp(const T& a, const T& b, float p) { return a + (b - a) * p; }
    static T Add(const T& a, const T& b) { return a + b; }
};
template <> struct TweenTraits<int> {
    static int Lerp(int a, int b, float p) {
        return static_cast<int>(std::lround(static_cast<double>(a) + (static_cast<double>(b) - a) * p));
    }
    static int Add(int a, int b) { return a + b; }
};
template <> struct TweenTraits<Color> {
    static Color Lerp(const Color& a, const Color& b, float p) {
        return {a.r + (b.r - a.r) * p, a.g + (b.g - a.g) * p, a.b + (b.b - a.b) * p, a.a + (b.a - a.a) * p};
    }
    static Color Add(const Color& a, const Color& b) { return {a.r + b.r, a.g + b.g, a.b + b.b, a.a + b.a}; }
};
template <> struct TweenTraits<Quat> {
    // The short way round; overshooting eases extrapolate along the same arc.
    static Quat Lerp(const Quat& a, const Quat& b, float p) { return glm::normalize(glm::slerp(a, b, p)); }
    // Relative rotation: `b` turns on top of `a`, about a's local axes.
    static Quat Add(const Quat& a, const Quat& b) { return a * b; }
};

template <class T> class ValueTween final : public TweenCore {
public:
    ValueTween(std::function<T()> getter, std::function<void(T)> setter, T end)
        : m_getter(std::move(getter)), m_setter(std::move(setter)), m_given(end) {}

    // Starts from `v` instead of the current value, and shows `v` at once.
    void SetFrom(const T& v) {
        m_from = v;
        if (!LifeLost() && !dead) m_setter(v);
    }
    const T& StartValue() const { return m_start; }
    const T& EndValue() const { return m_end; }

protected:
    void Capture() override {
        m_start = m_from ? *m_from : m_getter();
        m_end = relative ? TweenTraits<T>::Add(m_start, m_given) : m_given;
    }
    void Render(std::int64_t, float p, bool exact) override {
        if (exact && (p == 0 || p == 1))
            m_setter(p == 0 ? m_start : m_end);
        else
            m_setter(TweenTraits<T>::Lerp(m_start, m_end, p));
    }

private:
    std::function<T()> m_getter;
    std::function<void(T)> m_setter;
    T m_given;
    std::optional<T> m_from;
    T m_start{};
    T m_end{};
};
} // namespace atelier
