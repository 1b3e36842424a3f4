#pragma once
// What the store opens with: an object arriving from the sending panel, or one with an empty id
// when the player only looks at the collection.
#include "game/types/SingleUnlockObj.hpp"

namespace atelier {
struct UIStorePanelData {
    SingleUnlockObj m_SingleUnlockObj;
};
} // namespace atelier
