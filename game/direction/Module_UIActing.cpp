#include "game/direction/Module_UIActing.hpp"

#include "game/panels/UILoadingPanel.hpp"
#include "game/panels/UILoadingPanelData.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/panels/UITutorialsPanel.hpp"
#include "game/panels/UITutorialsPanelData.hpp"
#include "game/startup/events/Event_CloseTutorialsPanel.hpp"
#include "game/startup/events/Event_GameStateChange.hpp"
#include "game/startup/events/Event_OpenTutorialsPanel.hpp"

namespace atelier {
void Module_UIActing::Initialize() {
    m_disposable += m_bus.Subscribe<Event_GameStateChange>(
        [this](const Event_GameStateChange& e) { M_onGameStateChange(e); });
    m_disposable += m_bus.Subscribe<Event_OpenTutorialsPanel>([this](const Event_OpenTutorialsPanel& e) {
        m_panels.Open<UITutorialsPanel>(PanelLayer::BelowPage, UITutorialsPanelData{e.m_StartPointWorld, e.m_EndPointWorld});
    });
    m_disposable += m_bus.Subscribe<Event_CloseTutorialsPanel>(
        [this](const Event_CloseTutorialsPanel&) { m_panels.Close<UITutorialsPanel>(); });
}

void Module_UIActing::M_onGameStateChange(const Event_GameStateChange& e) {
    switch (e._GameStateChange) {
    case GameStateChange::InitLoadingScene:
        m_panels.Open<UILoadingPanel>(PanelLayer::Forward, UILoadingPanelData{m_sceneIndex.MainScene});
        break;
    case GameStateChange::Start:
        // The level-start flash; the start and playing panels join this reaction with the level UI.
        m_disposable += m_scheduler.After(0.01f, [this] {
            m_panels.Open<UIBlackMaskPanel>(PanelLayer::Common).FlashEffect();
        });
        break;
    default:
        break;
    }
}
} // namespace atelier
