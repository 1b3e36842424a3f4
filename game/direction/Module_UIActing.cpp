#include "game/direction/Module_UIActing.hpp"

#include "game/panels/UILoadingPanel.hpp"
#include "game/panels/UILoadingPanelData.hpp"
#include "game/startup/events/Event_GameStateChange.hpp"

namespace atelier {
void Module_UIActing::Initialize() {
    m_disposable += m_bus.Subscribe<Event_GameStateChange>(
        [this](const Event_GameStateChange& e) { M_onGameStateChange(e); });
}

void Module_UIActing::M_onGameStateChange(const Event_GameStateChange& e) {
    switch (e._GameStateChange) {
    case GameStateChange::InitLoadingScene:
        m_panels.Open<UILoadingPanel>(PanelLayer::Forward, UILoadingPanelData{m_sceneIndex.MainScene});
        break;
    default:
        break;
    }
}
} // namespace atelier
