/*
 * Runs one unlock offer from opening to recorded outcome. OnOpen resets what the last offer left
 * behind, shows the object and asks to hear when a rewarded advertisement is ready; OnShow then
 * reveals the controls in steps. Get leads through M_OnRewardAd to the store and back through
 * M_onStoreClosed, while Lose goes straight on; both routes publish what follows, then close the
 * panel if it is still open. OnClose turns m_unlockSuccess into a gain or a loss, so the flag must
 * be set before anything can close the panel. The advertisement callbacks carry a weak token that
 * expires when its bag is cleared.
 */
#include "game/panels/AfterLevel.hpp"
#include "game/panels/UIUnlockPanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/UiRoot.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/types/SingleUnlockObj.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_BigLevelEnd.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"

#include <fmt/format.h>

#include <optional>
#include <string_view>
#include <vector>

namespace atelier {
namespace {
// Cuts at each underscore and keeps empty pieces: "4_12" gives "4" and "12", and "4_" gives "4"
// and "". The result has at least one element, so parts[0] is valid even for an empty id.
std::vector<std::string> SplitId(std::string_view id) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t cut = id.find('_', start);
        parts.emplace_back(id.substr(start, cut == std::string_view::npos ? std::string_view::npos : cut - start));
        if (cut == std::string_view::npos) break;
        start = cut + 1;
    }
    return parts;
}

// Scale zero as well as inactive, so that the later scale tween grows the node from nothing once
// it is activated.
void HideAtZero(Node& node) {
    node.SetActive(false);
    node.SetLocalScale(Vec3(0));
}

// Turns a node about one of its own axes by `degrees` (post-multiplied: the node's own axis).
void TurnLocal(Node& node, const Vec3& axis, float degrees) {
    node.SetLocalRotation(node.LocalRotation() * glm::angleAxis(glm::radians(degrees), axis));
}
} // namespace

UIUnlockPanel::UIUnlockPanel(Services services) : m_s(services) {
    // A pop that overshoots a little before it settles.
    m_3dObjCurve = AnimationCurve({{0.0f, 0.0f, 0.0f, 2.6f}, {0.65f, 1.12f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f, 0.0f}});
}

UIUnlockPanel::~UIUnlockPanel() {
    m_turnDisposable.Clear();
    m_adsDisposable.Clear();
}

Sprite UIUnlockPanel::M_sprite(const std::string& name) const {
    return m_atlas.Get(name);
}

void UIUnlockPanel::OnInit() {
    m_atlas.Load(m_s.cache);
    M_buildTemplate();
    // Read after M_buildTemplate has made the nodes and before the store can borrow them;
    // M_restoreHomes relies on these values at each opening and closing.
    m_homeOf3d = m_point3dNewObj->Parent();
    m_homeOf2d = m_imgNewObj->GetNode().Parent();
    m_homePos3d = m_point3dNewObj->LocalPosition();
    m_homePos2d = m_imgNewObj->GetNode().LocalPosition();
}

void UIUnlockPanel::M_restoreHomes() {
    // The store's showcase borrows one of the two nodes; each offer starts from the template.
    const auto home = [this](Node& node, Node* parent, const Vec3& position) {
        m_s.tweens.Kill(&node);
        if (node.Parent() != parent) node.SetParent(parent, false);
        node.SetLocalPosition(position);
        node.SetLocalRotation(Quat(1, 0, 0, 0));
        node.SetLocalScale(Vec3(1));
        // A fade group on the node may have been changed while it was away, so it is made opaque
        // and follows its parent's fade again.
        if (auto* g = node.GetComponent<FadeGroup>()) {
            m_s.tweens.Kill(g);
            g->SetAlpha(1);
            g->SetIgnoreParentGroups(false);
        }
    };
    home(*m_point3dNewObj, m_homeOf3d, m_homePos3d);
    home(m_imgNewObj->GetNode(), m_homeOf2d, m_homePos2d);
}

void UIUnlockPanel::M_clearModel() {
    // A model already waiting for destruction is not destroyed twice; the pointer is dropped
    // either way.
    if (m_model && !m_model->IsDestroyPending()) m_model->GetScene().Destroy(*m_model);
    m_model = nullptr;
}

void UIUnlockPanel::OnOpen(const std::any& data) {
    m_unlockSuccess = false;
    m_couldActiveName = false;
    m_turnDisposable.Clear();
    m_adsDisposable.Clear();
    M_restoreHomes();
    M_clearModel();
    if (!m_canvasGroup) m_canvasGroup = &Root().AddComponent<FadeGroup>(1.0f);
    // M_OnRewardAd switches this off when it calls the store, and the same group is reused at the
    // next opening.
    m_canvasGroup->SetInteractable(true);

    UIUnlockPanelData d;
    if (const auto* given = std::any_cast<UIUnlockPanelData>(&data)) d = *given;
    M_showObject(d);

    OpenBag() += m_btnGet->OnClick([this] { M_onGet(); });
    OpenBag() += m_btnLose->OnClick([this] { M_onLose(); });

    // The advertisement watch: the indicator spins until an advertisement can be offered.
    m_adLoaded = false;
    m_imgAdsLoading->SetSprite(M_sprite("AdsLoading"));
    m_imgAdsLoading->GetNode().SetLocalRotation(Quat(1, 0, 0, 0));
    // After OnOpen returns, the Disposable in the bag holds the token, so clearing m_adsDisposable
    // makes the weak pointer expire and a late answer leaves m_adLoaded alone.
    auto token = std::make_shared<int>(0);
    m_adsDisposable += Disposable([token]() mutable { token.reset(); });
    m_s.bus.Publish(Event_SDK_JudgeRewardAdState{[this, weak = std::weak_ptr<int>(token)] {
        if (!weak.expired()) m_adLoaded = true;
    }});
    // Started after the request, so an answer given during Publish is already seen by the first
    // check of m_adLoaded and the spinner does not turn at all.
    m_adsDisposable += m_s.scheduler.Start(AdsLoadingIE());
}

void UIUnlockPanel::M_showObject(const UIUnlockPanelData& data) {
    m_id = m_s.unlockObjFacade.M_GetNowUnlockObjsWithProgressBarId();
    m_imgNewObj->SetSprite(data.m_UnlockSprite);
    if (m_id.empty()) {
        // Nothing on offer: a caller's mistake; the panel shows nothing to take and lets the
        // player pass on.
        m_s.log.Error("UIUnlockPanel: opened with no progress-bar object on offer");
        m_title->SetSprite({});
        m_imgName->GetNode().SetActive(false);
        m_imgNewObj->GetNode().SetActive(true);
        return;
    }
    const std::vector<std::string> parts = SplitId(m_id);
    m_title->SetSprite(M_sprite("NewTitle_" + parts[0]));
    // A first piece of "4" means a tool: "4_12" uses NewTitle_4 and NewTools_12 and looks for a
    // model, while "2_7" uses NewTitle_2, shows no name and keeps its picture.
    const bool tool = parts[0] == "4";
    if (tool && parts.size() > 1) {
        m_imgName->SetSprite(M_sprite("NewTools_" + parts[1]));
        m_couldActiveName = true;
    } else {
        m_imgName->GetNode().SetActive(false);
    }

    std::optional<std::string> model = tool ? m_s.unlockObjFacade.M_Get3dResName(m_id) : std::nullopt;
    if (tool && !model) m_s.log.Warning(fmt::format("UIUnlockPanel: tool '{}' has no 3D template; showing its picture", m_id));
    if (model) {
        m_imgNewObj->GetNode().SetActive(false);
        const SingleUnlockObjWithTransform& entry = m_s.unlockObjFacade.M_GetSingleUnlockObjWithProgressBar();
        auto prefab = m_atlas.Loader().Load<Prefab>("resources://" + *model);
        Node& node = prefab->Instantiate(m_point3dNewObj->GetScene(), m_point3dNewObj);
        // The entry's pose goes on the model, not on the point above it, so TurnIE can spin the
        // point and M_restoreHomes can reset it without losing the pose.
        node.SetLocalPosition(entry.m_PosOnUI);
        node.SetLocalEulerDegrees(entry.m_RotOnUI);
        node.SetLocalScale(entry.m_ScaOnUI);
        node.SetLayerRecursively(UiRoot::UiLayer);
        m_model = &node;
        m_point3dNewObj->SetLocalRotation(Quat(1, 0, 0, 0));
    } else {
        m_imgNewObj->GetNode().SetActive(true);
    }
    m_turnDisposable += m_s.scheduler.Start(TurnIE());
    m_s.audio.PlaySound(OpenSound);
}

// Turns one degree a frame, so the pace follows the frame rate: at 60 frames a second a full turn
// takes 6 s. It runs until m_turnDisposable is cleared, hence also while the store has borrowed
// the point.
Sequence UIUnlockPanel::TurnIE() {
    while (true) {
        co_await m_s.scheduler.NextFrame();
        if (m_model) TurnLocal(*m_point3dNewObj, Vec3(0, 1, 0), 1.0f);
        TurnLocal(m_imgLight->GetNode(), Vec3(0, 0, 1), 1.0f);
    }
}

Sequence UIUnlockPanel::AdsLoadingIE() {
    Node& spinner = m_imgAdsLoading->GetNode();
    while (!m_adLoaded) {
        TurnLocal(spinner, Vec3(0, 0, 1), -2.0f);
        co_await m_s.scheduler.NextFrame();
    }
    spinner.SetLocalRotation(Quat(1, 0, 0, 0));
    m_imgAdsLoading->SetSprite(M_sprite(AdLoadedSprite));
}

void UIUnlockPanel::OnShow() { OpenBag() += m_s.scheduler.Start(RevealIE()); }

// The waits add up: the object pops at 0.1 s, Get comes at 0.6 s, the title at 0.7 s and Lose at
// 2.7 s, the value of LoseButtonDelay. Changing one wait shifts the steps after it and breaks that
// match.
Sequence UIUnlockPanel::RevealIE() {
    FadeGroup* g = m_canvasGroup;
    m_s.tweens.Kill(g);
    g->SetAlpha(0);
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, 0.1f).SetTarget(g);
    Node& title = m_title->GetNode();
    Node& point = *m_point3dNewObj;
    Node& get = m_btnGet->GetNode();
    Node& lose = m_btnLose->GetNode();
    Node& name = m_imgName->GetNode();
    for (Node* n : {&title, &point, &get, &lose, &name}) {
        m_s.tweens.Kill(n);
        HideAtZero(*n);
    }
    co_await m_s.scheduler.Wait(0.1f);
    point.SetActive(true);
    // The curve peaks at 1.12 of full size after 0.65 of the 0.5 s, about 0.33 s in, then settles
    // to 1 as the wait ends.
    m_s.tweens.Scale(point, 1.0f, 0.5f).SetEase(m_3dObjCurve);
    co_await m_s.scheduler.Wait(0.5f);
    get.SetActive(true);
    m_s.tweens.Scale(get, 1.0f, 0.1f);
    co_await m_s.scheduler.Wait(0.1f);
    title.SetActive(true);
    m_s.tweens.Scale(title, 1.0f, 0.25f).SetEase(Ease::OutBack);
    if (m_couldActiveName) {
        name.SetActive(true);
        m_s.tweens.Scale(name, 1.0f, 0.25f);
    }
    co_await m_s.scheduler.Wait(2.0f);
    lose.SetActive(true);
    m_s.tweens.Scale(lose, 1.0f, 0.1f);
}

void UIUnlockPanel::M_onGet() {
    m_s.audio.PlaySound(ClickSound);
    if (m_id.empty()) return;
    auto token = std::make_shared<int>(0);
    OpenBag() += Disposable([token]() mutable { token.reset(); });
    // An outcome that arrives after the panel closed has nothing left to act on.
    m_s.bus.Publish(Event_SDK_OpenRewardAd{RewardAdName::RewardAd_UnlockNewObject_,
                                           AdsEventInfo{m_s.dataSave.Level().Value(), m_id},
                                           [this, weak = std::weak_ptr<int>(token)](AdState state) {
                                               if (!weak.expired()) M_OnRewardAd(state);
                                           }});
}

void UIUnlockPanel::M_OnRewardAd(AdState state) {
    if (!IsOpen()) return;
    switch (state) {
    case AdState::PlayComplete: {
        // The store gets pointers to both nodes, not copies; M_restoreHomes later takes them back.
        // m_Is3d tells it whether a model stands under the 3D point.
        SingleUnlockObj single;
        single.m_UnlockId = m_id;
        single.m_Is3d = m_model != nullptr;
        single.m_3d = m_point3dNewObj;
        single.m_2d = &m_imgNewObj->GetNode();
        single.m_StorePanelClose = [this] { M_onStoreClosed(); };
        m_canvasGroup->SetInteractable(false); // the store is on its way; nothing here is pressed twice
        m_s.bus.Publish(Event_UI_OpenStorePanel{std::move(single)});
        break;
    }
    // m_unlockSuccess is still false here, so OnClose records a loss.
    case AdState::CloseEarly:
        OpenNextPanel();
        // What OpenNextPanel publishes may already have closed this panel, so it is not closed a
        // second time.
        if (IsOpen()) CloseSelf();
        break;
    // The panel stays open and usable, so the player can press Get again or pass.
    case AdState::LoadFailed: break;
    }
}

void UIUnlockPanel::M_onStoreClosed() {
    if (!IsOpen()) return;
    // Set before OpenNextPanel, because publishing may already close this panel and OnClose reads
    // the flag.
    m_unlockSuccess = true;
    OpenNextPanel();
    if (IsOpen()) CloseSelf();
}

void UIUnlockPanel::M_onLose() {
    m_s.audio.PlaySound(ClickSound);
    m_s.bus.Publish(Event_SDK_OpenInterstitialAd{InterstitialAdName::InterstitialAd_UnlockNewObject_NO,
                                                 AdsEventInfo{m_s.dataSave.Level().Value(), m_id}, {}});
    OpenNextPanel();
    if (IsOpen()) CloseSelf();
}

void UIUnlockPanel::OpenNextPanel() {
    PublishWhatFollowsTheLevel(m_s.bus, m_s.levelShowIndex, m_s.specialEvent);
}

void UIUnlockPanel::OnClose() {
    // Recorded only if the offer is still the one shown (a route can only move on through here).
    if (!m_id.empty() && m_s.unlockObjFacade.M_GetNowUnlockObjsWithProgressBarId() == m_id) {
        // Closing by a route other than the store's return counts as passing the offer by.
        if (m_unlockSuccess) m_s.unlockObjFacade.M_GetObjWithProgressBar();
        else m_s.unlockObjFacade.M_LoseObjWithProgressBar();
    }
    m_turnDisposable.Clear();
    if (!m_adLoaded) m_s.bus.Publish(Event_SDK_StopJudgeRewardAdState{});
    m_adsDisposable.Clear();
    for (Node* n : {&m_title->GetNode(), m_point3dNewObj, &m_btnGet->GetNode(), &m_btnLose->GetNode(), &m_imgName->GetNode()})
        m_s.tweens.Kill(n);
    m_s.tweens.Kill(m_canvasGroup);
    // Also fetches back a node the store still holds, so both are home before the model is
    // destroyed.
    M_restoreHomes();
    M_clearModel();
}
} // namespace atelier
