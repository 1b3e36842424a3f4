#pragma once
// What a timeline's camera track drives: whoever is bound to the track's stream name (the camera
// brain of the real camera, a plain camera node) receives the track's pose each evaluation.
#include "engine/core/Math.hpp"

namespace atelier {
struct CameraPose {
    Vec3 position{0};         // world
    Quat rotation{1, 0, 0, 0}; // world; the camera looks along +z
    float fieldOfView = 60;   // vertical, degrees
};

class TimelineCameraBinding {
public:
    virtual ~TimelineCameraBinding() = default;
    virtual void ApplyCameraPose(const CameraPose& pose) = 0;
};
} // namespace atelier
