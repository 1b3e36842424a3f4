#include "game/panels/UILoadingPanel.hpp"

#include "game/panels/UILoadingPanelData.hpp"
#include "game/startup/events/Event_ChangeSceneWithLoading.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
void UILoadingPanel::OnOpen(const std::any& data) {
    const auto* d = std::any_cast<UILoadingPanelData>(&data);
    if (!d) throw std::invalid_argument("UILoadingPanel: opened without UILoadingPanelData");
    m_loadingSlider.SetValue(0);
    Event_ChangeSceneWithLoading e;
    e._SceneIndex = d->sceneIndex;
    e._Slider = &m_loadingSlider;
    m_bus.Publish(e);
}
} // namespace atelier
