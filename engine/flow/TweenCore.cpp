#include "engine/flow/TweenCore.hpp"

namespace atelier {
void TweenCore::Fire(std::function<void()>& slot) {
    if (!slot) return;
    std::function<void()> fn = std::move(slot);
    slot = nullptr;
    fn();
    if (!slot) slot = std::move(fn);
}

void TweenCore::Goto(double t) {
    if (dead) return;
    if (LifeLost()) {
        dead = true; // the owner died: stop without a word
        return;
    }
    position = t;
    const double play = t - delay;
    if (play < 0) {
        // Only a sequence moves a playhead back into the delay: show the start value again.
        if (started) {
            completed = false;
            Render(0, M_Progress(0), true);
        }
        return;
    }
    if (!started) {
        started = true;
        Capture();
        Fire(onStart);
        if (dead) return;
    }
    const double d = duration;
    if (!Endless() && play >= d * loops) {
        M_Finish();
        return;
    }
    completed = false;
    if (d <= 0) { // endless and of no length: it sits at its end
        Render(0, M_Progress(1), true);
        Fire(onUpdate);
        return;
    }
    const double k = std::floor(play / d);
    double local = (play - k * d) / d;
    const auto loop = static_cast<std::int64_t>(k);
    if (loopType == LoopType::Yoyo && (loop & 1)) local = 1 - local;
    Render(loop, M_Progress(static_cast<float>(local)), local == 0 || local == 1);
    if (dead) return;
    Fire(onUpdate);
}

void TweenCore::M_Finish() {
    // An even number of yoyo legs comes back to the start.
    const float rest = (loopType == LoopType::Yoyo && loops % 2 == 0) ? 0.0f : 1.0f;
    Render(loops - 1, M_Progress(rest), true);
    if (dead) return;
    Fire(onUpdate);
    if (dead || completed) return;
    completed = true;
    Fire(onComplete);
}

void TweenCore::Kill(bool complete) {
    if (dead) return;
    if (LifeLost()) {
        dead = true;
        return;
    }
    if (complete && !completed) {
        if (!started) {
            started = true;
            Capture();
            Fire(onStart);
            if (dead) return;
        }
        if (Endless()) {
            Render(0, M_Progress(1), true);
        } else {
            position = Span();
            const float rest = (loopType == LoopType::Yoyo && loops % 2 == 0) ? 0.0f : 1.0f;
            Render(loops - 1, M_Progress(rest), true);
        }
        if (dead) return;
        completed = true;
        Fire(onComplete);
        if (dead) return;
    }
    dead = true;
    Fire(onKill);
}
} // namespace atelier
