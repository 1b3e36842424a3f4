#pragma once
// Settings of the erasing step: the shared tool fields plus the vibration rhythm.
#include "game/startup/settings/ControlObjSettings.hpp"

namespace atelier {
struct PlayProcessState_EraseSettings : ControlObjSettings {
    float m_VibrationInterval = 0.2f; // seconds between vibrations while the tool works
};
} // namespace atelier
