#pragma once
// What the simulated advertising network hands its full-screen advertisement when it opens it.
#include <functional>

namespace atelier {
struct UIAdPanelData {
    // The countdown before the reward, in seconds.
    float seconds = 5;
    // The close button shows from the start (the viewer may leave before the reward).
    bool closable = false;
    // The close button was pressed.
    std::function<void()> onClose;
    // The advertised offer was tapped.
    std::function<void()> onClick;
};
} // namespace atelier
