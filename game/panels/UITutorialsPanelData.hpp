#pragma once
#include "engine/core/Math.hpp"

namespace atelier {
struct UITutorialsPanelData {
    Vec3 m_StartPointWorld{0}; // world start of the gesture to show
    Vec3 m_EndPointWorld{0};   // world end
};
} // namespace atelier
