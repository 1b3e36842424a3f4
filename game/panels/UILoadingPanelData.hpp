#pragma once

namespace atelier {
struct UILoadingPanelData {
    int sceneIndex = 0; // build index of the scene to load
};
} // namespace atelier
