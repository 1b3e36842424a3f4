#pragma once
// The frame of a preview tool that shows scenes and panels together: the game's frame loop over one
// scene, its panels and the sequences, at 60 frames per second.
#include "engine/app/FrameLoop.hpp"

namespace atelier {
class PanelManager;
class Scene;
class SequenceScheduler;
class Time;

struct PreviewLoop {
    Time& time;
    Scene& scene;
    PanelManager& panels;
    SequenceScheduler& scheduler;

    void Seconds(float s) {
        FrameLoop({.time = time, .scheduler = &scheduler, .scene = &scene, .panels = &panels}).Seconds(s);
    }
};
} // namespace atelier
