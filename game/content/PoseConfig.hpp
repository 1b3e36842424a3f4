#pragma once
// The content of the "PoseConfig" asset: pose number to its catwalk score range.
#include "game/content/SinglePoseValue.hpp"

#include <map>

namespace atelier {
struct PoseConfig {
    std::map<int, SinglePoseValue> m_PoseValue;

    bool operator==(const PoseConfig&) const = default;
};
} // namespace atelier
