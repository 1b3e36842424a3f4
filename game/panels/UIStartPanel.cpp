/*
 * Runs the between-levels screen as a cycle of opening, reveal and closing. OnInit builds the
 * controls once and wires the lasting buttons; OnOpen resets what the last round left, hides the
 * offer and starts rebuilding the day bar. Event_ShowStartButton then reveals the order card,
 * slides the side buttons in and pops up either Start or the VIP offer. Timed steps are coroutines
 * held in disposable bags, one bag per lifetime, while the tweens they start are tied to a node or
 * fade group. Clearing a bag therefore does not end a tween, which is why the code also calls Kill
 * on the target.
 */
#include "game/panels/UIStartPanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/types/AnalyticsParams.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_RemoveVip.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"
#include "game/types/events/Event_ShowStartButton.hpp"
#include "game/types/events/Event_UI_OpenFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenSettingsPanel.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <stdexcept>
#include <string>

namespace atelier {
// Throws on an empty mainCamera, because M_toPanelPlane calls it without a check.
UIStartPanel::UIStartPanel(Services services) : m_s(std::move(services)) {
    if (!m_s.mainCamera) throw std::invalid_argument("UIStartPanel: needs the main camera's world-to-screen");
}

UIStartPanel::~UIStartPanel() {
    // Goes first: from here on the weak pointers held by advertising callbacks fail to lock, so a
    // late outcome returns without touching the panel.
    m_alive.reset();
    m_vipCloseBag.Clear();
    m_revealBag.Clear();
    m_openBag.Clear();
    m_loadingRotatedisposable.Clear();
    m_lifeBag.Clear();
}

Sprite UIStartPanel::M_sprite(const std::string& name) const {
    return m_atlas.Get(name);
}

void UIStartPanel::OnInit() {
    // The atlas has to be loaded before the template is built, since the template fetches its
    // sprites through M_sprite.
    m_atlas.Load(m_s.cache);
    M_buildTemplate();

    m_lifeBag +=
        m_s.bus.Subscribe<Event_ShowStartButton>([this](const Event_ShowStartButton&) { ShowStartButton(); });
    m_mainCanvasGroup = &Root().AddComponent<FadeGroup>();
    // The fade group sits on the parent of m_group, which also holds the bar's background and
    // caption, so the whole day display fades as one.
    _levelCanvasGroup = &m_group->Parent()->AddComponent<FadeGroup>(0.0f);

    M_press(
        *m_btnStore, [this] { m_s.bus.Publish(Event_UI_OpenStorePanel{SingleUnlockObj{}}); }, m_lifeBag);
    M_press(
        *m_btnFurniture, [this] { m_s.bus.Publish(Event_UI_OpenFurniturePanel{}); }, m_lifeBag);
    M_press(
        *m_btnSettings, [this] { m_s.bus.Publish(Event_UI_OpenSettingsPanel{}); }, m_lifeBag);

    // The side buttons wait out of place until the first customer has arrived.
    Node& store = m_btnStore->GetNode();
    Node& furniture = m_btnFurniture->GetNode();
    // The home positions are read before the shift; ShowStartButton slides back to them. With a
    // home x of 262 and a distance of 300 the store waits at 562, and furniture at -262 waits at
    // -562. OnOpen does not repeat the shift, so after the first reveal the buttons stay in place.
    m_startXPosWithStoreButton = store.LocalPosition().x;
    m_startXPosWithFurnitureButton = furniture.LocalPosition().x;
    const Vec3 s = store.LocalPosition(), f = furniture.LocalPosition();
    store.SetLocalPosition(Vec3(m_startXPosWithStoreButton + m_buttonMoveDistance, s.y, s.z));
    furniture.SetLocalPosition(Vec3(m_startXPosWithFurnitureButton - m_buttonMoveDistance, f.y, f.z));
}

// The bag passed in decides how long the press stays wired: m_lifeBag until destruction, m_openBag
// until the next opening or closing.
void UIStartPanel::M_press(Button& button, std::function<void()> action, DisposableBag& bag) {
    bag += button.OnClick([this, action = std::move(action)] {
        m_s.audio.PlaySound(ClickSound);
        action();
    });
}

void UIStartPanel::OnOpen(const std::any&) {
    // An opening over an open panel starts afresh too: nothing of the last wait carries over.
    m_openBag.Clear();
    m_revealBag.Clear();
    m_vipCloseBag.Clear();
    // A panel closed while the furniture room covered it comes back whole.
    m_s.tweens.Kill(m_mainCanvasGroup);
    m_mainCanvasGroup->SetAlpha(1);
    m_mainCanvasGroup->SetBlocksRaycasts(true);
    // A delayed fade left from ShowLevel would otherwise raise the alpha again after BuildLevelIE
    // has set it to 0.
    m_s.tweens.Kill(_levelCanvasGroup);

    m_openBag += m_s.scheduler.Start(BuildLevelIE());
    M_wireOpenButtons();
    M_hideForOpening(m_btnStart->GetNode());
    M_hideForOpening(m_btnVipStart->GetNode());
    M_hideForOpening(m_btnVipClose->GetNode());
    M_hideForOpening(*m_target);
}

// The kill comes first, because a pop still running would write its own scale over the zero set
// here.
void UIStartPanel::M_hideForOpening(Node& node) {
    m_s.tweens.Kill(&node);
    node.SetLocalScale(Vec3(0));
    node.SetActive(false);
}

void UIStartPanel::M_wireOpenButtons() {
    M_press(
        *m_btnStart,
        [this] {
            const int level = m_s.dataSave.Level().Value();
            // Start closes this panel at once; the level is read before.
            m_s.bus.Publish(Event_GameStateChange{GameStateChange::Start});
            m_s.bus.Publish(AnalyticsParams::LevelStart(level));
        },
        m_openBag);
    M_press(
        *m_btnVipStart,
        [this] {
            Event_SDK_OpenRewardAd request;
            request.m_Name = RewardAdName::RewardAd_EnterVipLevel_;
            request.m_Info.m_Level = m_s.dataSave.Level().Value();
            // The request can outlive the panel, so the callback carries a weak pointer to m_alive
            // beside the raw this and checks it before use.
            request.m_Callback = [this, alive = std::weak_ptr<int>(m_alive)](AdState state) {
                if (alive.lock()) M_onVipAd(state);
            };
            m_s.bus.Publish(request);
        },
        m_openBag);
    M_press(
        *m_btnVipClose,
        [this] {
            // This request carries no callback: the VIP offer is withdrawn straight away, whatever
            // becomes of the advertisement.
            Event_SDK_OpenInterstitialAd request;
            request.m_Name = InterstitialAdName::InterstitialAd_EnterVipLevel_NO;
            request.m_Info.m_Level = m_s.dataSave.Level().Value();
            m_s.bus.Publish(request);
            M_outVipLevel();
        },
        m_openBag);
}

// A finished advertisement starts the level with the same state change as the Start button; one
// closed early ends the offer just as declining does, but without asking for an interstitial.
void UIStartPanel::M_onVipAd(AdState state) {
    // An outcome arriving after the offer left the screen has nothing left to decide.
    if (!IsOpen()) return;
    switch (state) {
    case AdState::PlayComplete:
        m_s.bus.Publish(Event_GameStateChange{GameStateChange::Start});
        break;
    case AdState::CloseEarly:
        M_outVipLevel();
        break;
    case AdState::LoadFailed:
        break; // the offer stays; the player may try again or decline
    }
}

void UIStartPanel::M_outVipLevel() {
    // The close button may still be on its way in; a declined offer must not bring it back.
    m_vipCloseBag.Clear();
    // The flag is cleared before the event goes out, so a subscriber that reads IsVip while
    // handling Event_RemoveVip already sees false.
    m_s.dataInGame.IsVip().SetValue(false);
    m_s.bus.Publish(Event_RemoveVip{});
    Node& vipStart = m_btnVipStart->GetNode();
    Node& vipClose = m_btnVipClose->GetNode();
    m_s.tweens.Kill(&vipStart);
    m_s.tweens.Kill(&vipClose);
    m_s.tweens.Kill(m_target);
    vipStart.SetActive(false);
    vipClose.SetActive(false);
    vipClose.SetLocalScale(Vec3(0));
    m_target->SetActive(false);
}

// Ends the waits and the advertisement watch but leaves m_lifeBag alone, so the side buttons and
// the reveal subscription survive into the next opening. Running tweens are dealt with in OnOpen.
void UIStartPanel::OnClose() {
    M_stopLoadingTurn();
    m_s.bus.Publish(Event_SDK_StopJudgeRewardAdState{});
    m_vipCloseBag.Clear();
    m_revealBag.Clear();
    m_openBag.Clear();
}

void UIStartPanel::ShowLevel() {
    M_fadeLevel(1, 0.3f, 0.5f);
}

// SetTarget(g) is what lets Kill(g) find this tween later; killing first keeps two fades from
// writing the same alpha.
void UIStartPanel::M_fadeLevel(float to, float duration, float delay) {
    FadeGroup* g = _levelCanvasGroup;
    m_s.tweens.Kill(g);
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, to, duration)
        .SetDelay(delay)
        .SetTarget(g);
}

void UIStartPanel::M_hidePanel() {
    FadeGroup* g = m_mainCanvasGroup;
    m_s.tweens.Kill(g);
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 0.0f, 0.1f).SetTarget(g);
    // Touches stop at once, while the fade is still running.
    g->SetBlocksRaycasts(false);
}

void UIStartPanel::M_hide2ShowPanel() {
    FadeGroup* g = m_mainCanvasGroup;
    m_s.tweens.Kill(g);
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, 0.1f).SetTarget(g);
    g->SetBlocksRaycasts(true);
}

// Rebuilds the bar over several frames. The children of the group stay in a fixed order: today's
// number at 0, the template's dot at 1, copies from 2 on, and tomorrow's number last. The later
// steps index by this order.
Sequence UIStartPanel::BuildLevelIE() {
    Node& group = *m_group;
    _levelCanvasGroup->SetAlpha(0);
    co_await m_s.scheduler.NextFrame();

    const LevelShowIndex& days = m_s.levelShowIndex;
    m_levelNow->SetText(std::to_string(days.ShowLevelBig()));
    m_levelNext->SetText(std::to_string(days.ShowLevelBig() + 1));

    // Dots left from the last opening go, one per frame.
    while (group.ChildCount() > 3) {
        // A destroyed child may still be counted for a while, so one already pending is not
        // destroyed twice. A day of four dots leaves six children; removing child 2 three times
        // brings the group back to its basic three.
        if (!group.Child(2)->IsDestroyPending()) group.GetScene().Destroy(*group.Child(2));
        co_await m_s.scheduler.NextFrame();
    }
    auto* row = group.GetComponent<HorizontalLayoutGroup>();
    auto* fitter = group.GetComponent<ContentSizeFitter>();
    // Layout and fitter are on only while the row is rebuilt; the frame waited after adding the
    // dots lets them place the children and size the group.
    row->SetEnabled(true);
    fitter->SetEnabled(true);
    co_await m_s.scheduler.NextFrame();

    const int dots = days.ShowLevelSmallMax();
    // Counting starts at 1 because the template's dot is the first: four dots need three copies.
    // Index 2 puts a copy right after that dot and keeps tomorrow's number last.
    for (int i = 1; i < dots; ++i) {
        Node& dot = M_addLevelDot(group);
        dot.SetLocalScale(Vec3(1));
        dot.SetSiblingIndex(2);
    }
    co_await m_s.scheduler.NextFrame();

    row->SetEnabled(false);
    fitter->SetEnabled(false);
    auto* bg = m_imgLevelBg->GetNode().GetComponent<RectTransform>();
    // The background lies outside the group, so it takes over the fitted width by hand, and only
    // after the layout frame has passed.
    bg->SetSizeWithCurrentAnchors(UiAxis::Horizontal, group.GetComponent<RectTransform>()->Size().x);

    // The dots up to today's customer are marked; the copies were made unmarked.
    const Sprite passed = M_sprite(PassedDotSprite);
    const int small = std::min(days.ShowLevelSmall(), dots);
    // Dot i is child i, and the second condition keeps the last child, tomorrow's number, from
    // being marked. With four dots and a place of 2, children 1 and 2 change.
    for (int i = 1; i <= small && i + 1 < static_cast<int>(group.ChildCount()); ++i)
        if (auto* img = group.Child(static_cast<std::size_t>(i))->GetComponentInChildren<Image>(true))
            img->SetSprite(passed);
}

Vec3 UIStartPanel::M_toPanelPlane(const Vec3& world) const {
    const Vec2 screen = m_s.mainCamera(world);
    Vec3 ui(0);
    Manager().GetCanvas().ScreenToWorldInRect(RootRect(), screen, ui);
    return ui;
}

void UIStartPanel::ShowStartButton() {
    m_revealBag.Clear();
    m_revealBag += m_s.scheduler.Start(ShowTargetIE());
    if (m_s.dataInGame.IsVip().Value()) {
        m_revealBag += m_s.scheduler.Start(PopIE(m_btnVipStart->GetNode(), 0, Ease::InOutElastic));
        m_vipCloseBag.Clear();
        // The late close button has a bag of its own, so declining can cancel its pop without
        // stopping the rest of the reveal.
        m_vipCloseBag += m_s.scheduler.Start(PopIE(m_btnVipClose->GetNode(), VipCloseDelay, Ease::Linear));
        // The advertisement watch: the indicator turns until one can be offered.
        M_stopLoadingTurn();
        m_imgAdsLoading->SetSprite(M_sprite(AdLoadingSprite));
        m_loadingRotatedisposable += m_s.scheduler.Start(LoadingTurnIE());
        // Sent after the turn has started, so that a callback arriving immediately still finds it
        // to stop. The turn is stopped before the rotation is reset, or the next step would tilt
        // the loaded picture again.
        m_s.bus.Publish(Event_SDK_JudgeRewardAdState{[this, alive = std::weak_ptr<int>(m_alive)] {
            if (!alive.lock()) return;
            M_stopLoadingTurn();
            m_imgAdsLoading->GetNode().SetLocalRotation(Quat(1, 0, 0, 0));
            m_imgAdsLoading->SetSprite(M_sprite(AdLoadedSprite));
        }});
    } else {
        m_revealBag += m_s.scheduler.Start(PopIE(m_btnStart->GetNode(), 0, Ease::InOutElastic));
    }
    Node& store = m_btnStore->GetNode();
    Node& furniture = m_btnFurniture->GetNode();
    m_s.tweens.Kill(&store);
    m_s.tweens.Kill(&furniture);
    m_s.tweens.LocalMoveX(store, m_startXPosWithStoreButton, m_buttonPopTime);
    m_s.tweens.LocalMoveX(furniture, m_startXPosWithFurnitureButton, m_buttonPopTime);
}

// Places the card once per reveal; it does not follow the camera afterwards. A normal level 12
// takes the sprite "LevelTarget_12", while VIP levels use their own number and prefix.
Sequence UIStartPanel::ShowTargetIE() {
    Node& target = *m_target;
    target.SetPosition(M_toPanelPlane(TargetWorldPoint));
    const std::string name = m_s.levelFacade.m_IsVipLevel()
                                 ? fmt::format("VipLevelTarget_{}", m_s.levelFacade.VipLevel())
                                 : fmt::format("LevelTarget_{}", m_s.levelFacade.LevelReal());
    if (auto* img = target.Child(1)->GetComponent<Image>()) img->SetSprite(M_sprite(name));
    m_s.tweens.Kill(&target);
    target.SetLocalScale(Vec3(0));
    target.SetActive(true);
    co_await m_s.scheduler.NextFrame();
    m_s.tweens.Scale(target, 1.0f, 0.3f);
}

// Clearing the bag during the delay or the one-frame wait cancels the pop; once the scale tween
// has begun, only Kill on the node stops it.
Sequence UIStartPanel::PopIE(Node& node, float delay, Ease ease) {
    if (delay > 0) co_await m_s.scheduler.Wait(delay);
    m_s.tweens.Kill(&node);
    node.SetLocalScale(Vec3(0));
    node.SetActive(true);
    co_await m_s.scheduler.NextFrame();
    m_s.tweens.Scale(node, 1.0f, 0.3f).SetEase(ease);
}

Sequence UIStartPanel::LoadingTurnIE() {
    Node& spinner = m_imgAdsLoading->GetNode();
    const Quat step = EulerDegrees(0, 0, LoadingTurnPerFrame);
    // Has no end of its own and runs until M_stopLoadingTurn clears its bag. At -2 degrees per
    // frame a full turn takes 180 frames, so the speed follows the frame rate.
    while (true) {
        spinner.SetLocalRotation(spinner.LocalRotation() * step);
        co_await m_s.scheduler.NextFrame();
    }
}

void UIStartPanel::M_stopLoadingTurn() {
    m_loadingRotatedisposable.Clear();
}
} // namespace atelier
