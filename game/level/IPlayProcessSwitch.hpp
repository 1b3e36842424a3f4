#pragma once
// What the level builder needs from the play-process machine: switch it to a step's state once the
// step's objects are built. The controller is reached through this narrow seam so that building a
// step can be exercised without the whole machine.
#include "game/types/PlayProcessStates.hpp"

namespace atelier {
class IPlayProcessSwitch {
public:
    virtual ~IPlayProcessSwitch() = default;
    virtual void ChangeState(PlayProcessStates state) = 0;
};
} // namespace atelier
