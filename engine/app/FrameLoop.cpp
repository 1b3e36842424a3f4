/*
 * Drives the engine's parts through a frame in one fixed order. Frames, Seconds and RunUntil only
 * count frames and leave the work to Frame at its default step. The blocks in Frame exist for
 * timing: a PhaseTimer closes each one, so the laps join without gaps and Logic and Ui add up
 * several. Frame neither begins nor ends the statistics' own frame.
 */
#include "engine/app/FrameLoop.hpp"

#include "engine/app/RunStats.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/PanelManager.hpp"

namespace atelier {
namespace {
// Gives the time since the previous lap to a phase when the run keeps statistics.
struct PhaseTimer {
    RunStats* stats;
    RunStats::Phase phase;
    PhaseTimer(RunStats* s, RunStats::Phase p) : stats(s), phase(p) {}
    ~PhaseTimer() {
        if (stats) stats->Lap(phase);
    }
};
} // namespace

void FrameLoop::Frame(float dt) {
    Parts& p = m_parts;
    using Ph = RunStats::Phase;
    p.time.BeginFrame(dt);
    // Read once, so a time scale changed by this frame's logic does not alter the step given to
    // the later phases.
    const float scaled = p.time.DeltaTime();
    {
        PhaseTimer t(p.stats, Ph::Logic);
        if (p.input) p.input();
        if (p.scenes) p.scenes->Update();
        if (p.tick) p.tick();
        if (p.scenes) p.scenes->UpdateScenes(scaled);
        if (p.scene) p.scene->Update(scaled);
    }
    {
        PhaseTimer t(p.stats, Ph::Ui);
        if (p.panels) p.panels->Update(scaled, p.time.UnscaledDeltaTime());
    }
    {
        PhaseTimer t(p.stats, Ph::Logic);
        if (p.scheduler) p.scheduler->Update();
    }
    {
        PhaseTimer t(p.stats, Ph::Physics);
        if (p.physics) p.physics->Step(scaled);
    }
    {
        PhaseTimer t(p.stats, Ph::Animation);
        if (p.animation) {
            if (p.scenes) p.animation->Update(*p.scenes, scaled);
            if (p.scene) p.animation->Update(*p.scene, scaled);
        }
    }
    {
        PhaseTimer t(p.stats, Ph::Logic);
        if (p.scenes) p.scenes->LateUpdateScenes(scaled);
        if (p.scene) p.scene->LateUpdate(scaled);
    }
    {
        PhaseTimer t(p.stats, Ph::Ui);
        if (p.panels) p.panels->LateUpdate(scaled);
    }
    {
        PhaseTimer t(p.stats, Ph::Logic);
        if (p.scheduler) p.scheduler->EndOfFrame();
        if (p.scenes) p.scenes->FlushDestroyed();
        if (p.scene) p.scene->FlushDestroyed();
        if (p.panels) p.panels->FlushDestroyed();
    }
    {
        PhaseTimer t(p.stats, Ph::Render);
        if (p.render) p.render();
    }
}

void FrameLoop::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// 0.03 s gives 1.8 + 0.5 = 2.3, cut to 2 frames; less than half a frame, or a negative time, plays
// none.
void FrameLoop::Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

bool FrameLoop::RunUntil(const std::function<bool()>& done, float limitSeconds) {
    // The limit is cut, not rounded: 0.03 s allows one frame here.
    for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
        if (done()) return true;
        Frame();
    }
    // The last frame may have met the condition; a limit of zero still gets this one check.
    return done();
}
} // namespace atelier
