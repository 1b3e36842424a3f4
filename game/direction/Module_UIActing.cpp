/*
 * Turns game states and requests from the bus into opening, hiding and closing panels, and flies
 * coins to the counter. Most panels go through M_open, which logs a failure and returns null, so
 * code that needs the panel afterwards checks the pointer. Delayed work runs on the scheduler,
 * with its handles kept in m_disposable next to the subscriptions; the coin flights are tied to
 * the counter panel's root instead. The furniture flag set at the end of a big level is shared
 * with the stage code, which reads it to choose what comes next.
 */
#include "game/direction/Module_UIActing.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/panels/UIDayRewardPanelData.hpp"
#include "game/panels/UILoadingPanel.hpp"
#include "game/panels/UILoadingPanelData.hpp"
#include "game/panels/UIPermanentPanel.hpp"
#include "game/panels/UIStartPanel.hpp"
#include "game/panels/UITutorialsPanel.hpp"
#include "game/panels/UIStorePanelData.hpp"
#include "game/panels/UITutorialsPanelData.hpp"
#include "game/panels/UIUnlockPanelData.hpp"
#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_BigLevelEnd.hpp"
#include "game/types/events/Event_CloseTutorialsPanel.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_ModelsTakePanel.hpp"
#include "game/types/events/Event_OpenTutorialsPanel.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_UI_ClsoeFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenSettingsPanel.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"
#include "game/types/events/Event_UnlockObjScreen.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
namespace {
// A panel is opened, looked up and closed by the same string, so those used in several places are
// named once here.
constexpr std::string_view StartPanel = "UIStartPanel";
constexpr std::string_view PlayingPanel = "UIPlayingPanel";
constexpr std::string_view SuccessPanel = "UISuccessPanel";
constexpr std::string_view EffectPanel = "UIEffectPanel";
constexpr std::string_view PermanentPanel = "UIPermanentPanel";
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
    m_disposable += m_bus.Subscribe<Event_BigLevelEnd>([this](const Event_BigLevelEnd& e) {
        // The flag first: the stage reads it on the way to the next level to open the furniture panel.
        m_dataInGame.m_ShouldAutoOpenFurniturePanel = true;
        M_open("UIDayRewardPanel", PanelLayer::PopUp, UIDayRewardPanelData{e.m_BigLevel});
    });
    m_disposable += m_bus.Subscribe<Event_UnlockObjScreen>([this](const Event_UnlockObjScreen& e) {
        UIUnlockPanelData data;
        // Without a sprite in the event the panel data keeps its default.
        if (e.m_Sprite) data.m_UnlockSprite = *e.m_Sprite;
        M_open("UIUnlockPanel", PanelLayer::PopUp, data);
    });
    m_disposable += m_bus.Subscribe<Event_UI_OpenStorePanel>([this](const Event_UI_OpenStorePanel& e) {
        M_open("UIStorePanel", PanelLayer::PopUp, UIStorePanelData{e.m_single});
    });
    m_disposable += m_bus.Subscribe<Event_1Of3>(
        [this](const Event_1Of3&) { M_open("UILotteryPanel", PanelLayer::Common); });
    m_disposable += m_bus.Subscribe<Event_ModelsTakePanel>(
        [this](const Event_ModelsTakePanel&) { M_open("UIModelsTakeObjPanel", PanelLayer::Common); });
    m_disposable += m_bus.Subscribe<Event_UI_OpenSettingsPanel>(
        [this](const Event_UI_OpenSettingsPanel&) { M_open("UISettingsPanel", PanelLayer::Guide); });
    m_disposable += m_bus.Subscribe<Event_UI_OpenFurniturePanel>([this](const Event_UI_OpenFurniturePanel&) {
        // The start panel is hidden, not closed, so that closing the furniture panel can bring it
        // back. After a finished day it has been closed since Start, the pointer is null, and only
        // the furniture panel opens.
        if (UIStartPanel* start = M_openStartPanel()) start->M_hidePanel();
        M_open("UIFurniturePanel", PanelLayer::PopUp);
    });
    m_disposable += m_bus.Subscribe<Event_UI_ClsoeFurniturePanel>([this](const Event_UI_ClsoeFurniturePanel&) {
        if (UIStartPanel* start = M_openStartPanel()) start->M_hide2ShowPanel();
    });
    m_disposable += m_bus.Subscribe<Event_CollectCoin>([this](const Event_CollectCoin& e) { CollectCoin(e); });
}

Panel* Module_UIActing::M_open(std::string_view name, PanelLayer layer, std::any data) {
    try {
        return &m_panels.OpenNamed(name, layer, std::move(data));
    } catch (const std::logic_error& e) {
        m_log.Error(fmt::format("UI direction: cannot open {}: {}", name, e.what()));
        return nullptr;
    }
}

// Opens nothing. A panel that does not exist, has another type or is closed gives null in each
// case.
UIStartPanel* Module_UIActing::M_openStartPanel() const {
    auto* start = dynamic_cast<UIStartPanel*>(m_panels.GetNamed(StartPanel));
    return start && start->IsOpen() ? start : nullptr;
}

void Module_UIActing::M_onGameStateChange(const Event_GameStateChange& e) {
    switch (e._GameStateChange) {
    case GameStateChange::InitLoadingScene:
        m_panels.Open<UILoadingPanel>(PanelLayer::Forward, UILoadingPanelData{m_sceneIndex.MainScene});
        break;
    case GameStateChange::InitMainScene:
        // The start panel is up after 0.2 s, well before the stage asks for the start button at
        // about 2.8 s. If one panel fails to open, the others and the music still follow.
        m_disposable += m_scheduler.After(MainSceneDelay, [this] {
            M_open(PermanentPanel, PanelLayer::Forward);
            if (auto* start = dynamic_cast<UIStartPanel*>(M_open(StartPanel, PanelLayer::Common))) start->ShowLevel();
            M_open(EffectPanel, PanelLayer::BelowPage);
            // The player's music setting may silence it; the sound setting does not.
            m_audio.PlayMusic(BackgroundMusic, true, true, MusicVolume);
        });
        break;
    case GameStateChange::Start:
        m_panels.CloseNamed(StartPanel);
        M_open(PlayingPanel, PanelLayer::Common);
        // The coin counter stays hidden during play until SuccessIE shows it again.
        M_showCoinGroup(false);
        m_disposable += m_scheduler.After(
            FlashDelay, [this] { m_panels.Open<UIBlackMaskPanel>(PanelLayer::Common).FlashEffect(); });
        break;
    case GameStateChange::Success:
        m_disposable += m_scheduler.Start(SuccessIE());
        break;
    case GameStateChange::NextLevelPart1:
        // The start panel does not return yet: the furniture panel or the salesman may come first,
        // and NextLevelPart2 opens it after them.
        m_panels.CloseNamed(SuccessPanel);
        break;
    case GameStateChange::NextLevelPart2:
        // A VIP customer gets the VIP offer instead of the day display.
        if (auto* start = dynamic_cast<UIStartPanel*>(M_open(StartPanel, PanelLayer::Common));
            start && !m_dataInGame.IsVip().Value())
            start->ShowLevel();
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
    M_showCoinGroup(true);
}

// Does nothing while the permanent panel is not open, for example before MainSceneDelay has
// passed.
void Module_UIActing::M_showCoinGroup(bool show) {
    if (auto* counter = dynamic_cast<UIPermanentPanel*>(m_panels.GetNamed(PermanentPanel)); counter && counter->IsOpen())
        counter->ShowCoinGroup(show);
}

// Settles the start point at once: the event's own position if it has one, else the coin text of
// the open success panel. With neither, the flight is dropped and logged.
void Module_UIActing::CollectCoin(const Event_CollectCoin& e) {
    // The coins themselves are paid by the data side; this is only the flight.
    Vec3 start;
    if (e.m_StartPos) {
        start = *e.m_StartPos;
    } else {
        Panel* success = m_panels.GetNamed(SuccessPanel);
        Node* text = success && success->IsOpen() ? success->FindControl("Text_Coin") : nullptr;
        if (!text) {
            m_log.Error("UI direction: coin flight without a start point needs UISuccessPanel open with Text_Coin");
            return;
        }
        start = text->Position();
    }
    // The point is passed by value because the sequence goes on in a later frame, when the event
    // is no longer there.
    m_disposable += m_scheduler.Start(CollectCoinIE(start));
}

Sequence Module_UIActing::CollectCoinIE(Vec3 start) {
    // One frame, so the counter's layout has settled before its icon is taken as the target.
    co_await m_scheduler.NextFrame();
    // Looked up after the wait, since the panel could have closed during that frame.
    auto* counter = dynamic_cast<UIPermanentPanel*>(m_panels.GetNamed(PermanentPanel));
    if (!counter || !counter->IsOpen()) {
        m_log.Error("UI direction: coin flight needs UIPermanentPanel open");
        co_return;
    }
    const Image& icon = counter->Img_Coin();
    const CoinLook look{icon.GetSprite(), icon.GetColor(), icon.GetNode().GetComponent<RectTransform>()->SizeDelta()};
    // Read once for the whole batch; coins in the air do not follow the counter if it moves.
    const Vec3 end = icon.GetNode().Position();
    Node& root = counter->Root();
    // Bound to the panel's root: if the UI goes, the flights go with it.
    for (int i = 0; i < FlyingCoins; ++i) m_scheduler.Start(CoinFlightIE(root, look, start, end), root.LifeToken());
    // One sound serves all twenty coins. The setting is read when the sound is due, so switching
    // it off during the flight still silences it.
    m_disposable += m_scheduler.After(CollectSoundDelay, [this] {
        if (m_dataSave.SoundOn().Value()) m_audio.PlaySound(CollectSound);
    });
}

Sequence Module_UIActing::CoinFlightIE(Node& panelRoot, CoinLook look, Vec3 start, Vec3 end) {
    co_await m_scheduler.Wait(m_random.Range(0.0f, 0.5f));
    Image& image = UiBuilder::AddImage(panelRoot, "Img_Coin", UiPlace::At({0, 0}, look.size), look.sprite, look.color);
    // A coin passing over a button must not catch the player's tap.
    image.SetRaycastTarget(false);
    Node& coin = image.GetNode();
    coin.SetPosition(start);
    coin.SetLocalScale(Vec3(1));
    // Scatters the coins up to 200 units sideways and 300 up or down, since they all start from
    // one point.
    const Vec3 offset(static_cast<float>(m_random.Range(-200, 200)), static_cast<float>(m_random.Range(-300, 300)), 0);
    m_tweens.LocalMove(coin, coin.LocalPosition() + offset, CoinPopTime);
    co_await m_scheduler.Wait(m_random.Range(0.1f, 0.3f));
    const float d = m_random.Range(0.5f, 1.0f);
    // The shortest wait equals CoinPopTime, so the pop may still be on its last frame; ending it
    // keeps two tweens from driving the same position.
    m_tweens.Kill(&coin);
    // World space, unlike the pop, because end was read as a world position.
    m_tweens.Move(coin, end, d);
    co_await m_scheduler.Wait(d);
    m_tweens.Scale(coin, CoinLandScale, CoinLandTime).SetEase(Ease::InOutElastic);
    // Sent by each coin as it lands, so a full batch gives twenty light taps spread over the
    // landings.
    m_bus.Publish(Event_PlayVibration{HapticTypes::LightImpact});
    co_await m_scheduler.Wait(CoinLandTime);
    // Ends the scale tween before its node is destroyed, so nothing goes on writing to a coin that
    // is gone.
    m_tweens.Kill(&coin);
    coin.GetScene().Destroy(coin);
}
} // namespace atelier
