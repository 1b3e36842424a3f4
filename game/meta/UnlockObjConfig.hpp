#pragma once
// The three ordered lists of collectables, one per route by which an object reaches the player:
// the progress bar, the salesman's models-take offer and the one-of-three lottery. Each list maps a
// 1-based position to its entry; the positions run 1..N without gaps, and a route offers its
// objects in position order.
#include "engine/core/Math.hpp"

#include <map>
#include <string>

namespace atelier {
struct UnlockObjConfig {
    // An entry whose 3D model has a placement under the unlock panel's 3D anchor.
    struct SingleUnlockObjWithTransform {
        std::string m_Id;
        Vec3 m_PosOnUI{0.0f};
        Vec3 m_RotOnUI{0.0f}; // Euler angles in degrees
        Vec3 m_ScaOnUI{1.0f};

        bool operator==(const SingleUnlockObjWithTransform&) const = default;
    };
    // An entry shown only as a picture.
    struct SingleUnlockObjWithOutTransform {
        std::string m_Id;

        bool operator==(const SingleUnlockObjWithOutTransform&) const = default;
    };
};

using SingleUnlockObjWithTransform = UnlockObjConfig::SingleUnlockObjWithTransform;
using SingleUnlockObjWithOutTransform = UnlockObjConfig::SingleUnlockObjWithOutTransform;

// Only the progress bar's placements are used (by the unlock panel); the models-take ones are read
// and kept so that both lists share one format.
struct UnlockObjConfigWithProgressBar {
    std::map<int, SingleUnlockObjWithTransform> m_SingleUnlockObjs;
};
struct UnlockObjConfigWithModelsTake {
    std::map<int, SingleUnlockObjWithTransform> m_SingleUnlockObjs;
};
struct UnlockObjConfigWith1Of3 {
    std::map<int, SingleUnlockObjWithOutTransform> m_SingleUnlockObjs;
};
} // namespace atelier
