#pragma once
// The frame of a preview tool that shows scenes and panels together: the same order of updates as the
// game's frame, at 60 frames per second.
#include "engine/core/Time.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/PanelManager.hpp"

namespace atelier {
struct PreviewLoop {
    static constexpr float kFrame = 1.0f / 60.0f;
    Time& time;
    Scene& scene;
    PanelManager& panels;
    SequenceScheduler& scheduler;

    void Seconds(float s) {
        const int frames = static_cast<int>(s * 60.0f + 0.5f);
        for (int i = 0; i < frames; ++i) {
            time.BeginFrame(kFrame);
            scene.Update(kFrame);
            panels.Update(time.DeltaTime(), time.UnscaledDeltaTime());
            scheduler.Update();
            scene.LateUpdate(kFrame);
            panels.LateUpdate(time.DeltaTime());
            scheduler.EndOfFrame();
            scene.FlushDestroyed();
            panels.FlushDestroyed();
        }
    }
};
} // namespace atelier
