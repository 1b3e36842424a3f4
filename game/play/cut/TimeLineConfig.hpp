#pragma once
// One segment of a cutting timeline: where it starts and ends on the timeline, how the camera
// watches it and where the scissors stand when it begins. The lists live on the avatar timeline
// templates (TimeLineObjIndex::startInfo); TimeLineConfig is the editor's empty holder of them.
#include "engine/core/Math.hpp"

#include <vector>

namespace atelier {
struct TimeLineConfig {
    struct SinglePointInfo {
        float Time = 0;          // timeline seconds at which the segment starts
        float EndTime = 0;       // timeline seconds at which it ends
        Vec3 CameraPos{0.0f};    // world
        Vec3 CameraRot{0.0f};    // world, Euler degrees
        float CameraFov = 40;    // degrees
        Vec3 ScissorsPos{0.0f};  // world
        Vec3 ScissorsRot{0.0f};  // world, Euler degrees
    };
    std::vector<SinglePointInfo> TimeLinePointInfo;
};

using SinglePointInfo = TimeLineConfig::SinglePointInfo;
} // namespace atelier
