#include "game/direction/Module_UIActing.hpp"

#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/panels/UILoadingPanel.hpp"
#include "game/panels/UILoadingPanelData.hpp"
#include "game/panels/UITutorialsPanel.hpp"
#include "game/panels/UITutorialsPanelData.hpp"
#include "game/startup/events/Event_1Of3.hpp"
#include "game/startup/events/Event_BigLevelEnd.hpp"
#include "game/startup/events/Event_CloseTutorialsPanel.hpp"
#include "game/startup/events/Event_GameStateChange.hpp"
#include "game/startup/events/Event_ModelsTakePanel.hpp"
#include "game/startup/events/Event_OpenTutorialsPanel.hpp"
#include "game/startup/events/Event_UI_OpenFurniturePanel.hpp"
#include "game/startup/events/Event_UI_OpenSettingsPanel.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
namespace {
constexpr std::string_view StartPanel = "UIStartPanel";
constexpr std::string_view PlayingPanel = "UIPlayingPanel";
constexpr std::string_view SuccessPanel = "UISuccessPanel";
constexpr std::string_view EffectPanel = "UIEffectPanel";
} // namespace

void Module_UIActing::Initialize() {
    m_disposable += m_bus.Subscribe<Event_GameStateChange>(
        [this](const Event_GameStateChange& e) { M_onGameStateChange(e); });
    m_disposable += m_bus.Subscribe<Event_OpenTutorialsPanel>([this](const Event_OpenTutorialsPanel& e) {
        m_panels.Open<UITutorialsPanel>(PanelLayer::BelowPage,
                                        UITutorialsPanelData{e.m_StartPointWorld, e.m_EndPointWorld});
    });
    m_disposable += m_bus.Subscribe<Event_CloseTutorialsPanel>(
        [this](const Event_CloseTutorialsPanel&) { m_panels.Close<UITutorialsPanel>(); });
    m_disposable += m_bus.Subscribe<Event_BigLevelEnd>([this](const Event_BigLevelEnd&) {
        // The flag first: the stage reads it on the way to the next level to open the furniture panel.
        m_dataInGame.m_ShouldAutoOpenFurniturePanel = true;
        M_open("UIDayRewardPanel", PanelLayer::PopUp);
    });
    m_disposable += m_bus.Subscribe<Event_1Of3>(
        [this](const Event_1Of3&) { M_open("UILotteryPanel", PanelLayer::Common); });
    m_disposable += m_bus.Subscribe<Event_ModelsTakePanel>(
        [this](const Event_ModelsTakePanel&) { M_open("UIModelsTakeObjPanel", PanelLayer::Common); });
    m_disposable += m_bus.Subscribe<Event_UI_OpenSettingsPanel>(
        [this](const Event_UI_OpenSettingsPanel&) { M_open("UISettingsPanel", PanelLayer::Guide); });
    m_disposable += m_bus.Subscribe<Event_UI_OpenFurniturePanel>(
        [this](const Event_UI_OpenFurniturePanel&) { M_open("UIFurniturePanel", PanelLayer::PopUp); });
}

Panel* Module_UIActing::M_open(std::string_view name, PanelLayer layer, std::any data) {
    try {
        return &m_panels.OpenNamed(name, layer, std::move(data));
    } catch (const std::logic_error& e) {
        m_log.Error(fmt::format("UI direction: cannot open {}: {}", name, e.what()));
        return nullptr;
    }
}

void Module_UIActing::M_onGameStateChange(const Event_GameStateChange& e) {
    switch (e._GameStateChange) {
    case GameStateChange::InitLoadingScene:
        m_panels.Open<UILoadingPanel>(PanelLayer::Forward, UILoadingPanelData{m_sceneIndex.MainScene});
        break;
    case GameStateChange::InitMainScene:
        m_disposable +=
            m_scheduler.After(MainSceneDelay, [this] { M_open(EffectPanel, PanelLayer::BelowPage); });
        break;
    case GameStateChange::Start:
        m_panels.CloseNamed(StartPanel);
        M_open(PlayingPanel, PanelLayer::Common);
        m_disposable += m_scheduler.After(
            FlashDelay, [this] { m_panels.Open<UIBlackMaskPanel>(PanelLayer::Common).FlashEffect(); });
        break;
    case GameStateChange::Success:
        m_disposable += m_scheduler.Start(SuccessIE());
        break;
    case GameStateChange::NextLevelPart1:
        m_panels.CloseNamed(SuccessPanel);
        break;
    default:
        break;
    }
}

Sequence Module_UIActing::SuccessIE() {
    co_await m_scheduler.Wait(SuccessHold);
    co_await m_scheduler.Wait(SuccessHoldMore);
    m_panels.CloseNamed(PlayingPanel);
    co_await m_scheduler.Wait(SuccessGap);
    M_open(SuccessPanel, PanelLayer::Common);
}
} // namespace atelier
