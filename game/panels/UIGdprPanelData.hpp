#pragma once
// What the consent dialog reports: the player's choice, once per opening.
#include <functional>

namespace atelier {
struct UIGdprPanelData {
    // Consent granted (true) or declined (false).
    std::function<void(bool granted)> onChoice;
};
} // namespace atelier
