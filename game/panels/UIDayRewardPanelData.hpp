#pragma once

namespace atelier {
struct UIDayRewardPanelData {
    int m_Day = 0; // number of the day just completed (ShowLevelBig)
};
} // namespace atelier
