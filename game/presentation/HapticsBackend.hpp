#pragma once
// Where the game's vibration requests end up. A phone build plays them on the device; the desktop
// and headless builds have no vibration motor and only record them (DesktopHapticsBackend).
#include "game/types/HapticTypes.hpp"

namespace atelier {
class HapticsBackend {
public:
    virtual ~HapticsBackend() = default;
    virtual void Play(HapticTypes type) = 0;
};
} // namespace atelier
