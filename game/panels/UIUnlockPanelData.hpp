#pragma once
// What the unlock panel opens with: the picture of the object the progress bar has reached.
#include "engine/ui/Sprite.hpp"

namespace atelier {
struct UIUnlockPanelData {
    Sprite m_UnlockSprite;
};
} // namespace atelier
