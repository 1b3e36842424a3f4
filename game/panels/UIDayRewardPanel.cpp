/*
 * Shows the day's bonus in a staged reveal and pays it when a rewarded advertisement has played to
 * its end. OnOpen settles the day, resets the opening's state and wires the buttons; OnShow then
 * starts the reveal. Both buttons end in M_continue, which publishes the next step once and closes
 * the panel. Endless turning sequences live in two bags, and a token that lives for one opening
 * guards the advertisement callbacks. M_stop undoes an opening, both on closing and before a new
 * one.
 */
#include "game/panels/UIDayRewardPanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/panels/UIDayRewardPanelData.hpp"
#include "game/types/AdState.hpp"
#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"

#include <fmt/format.h>

#include <stdexcept>
#include <string>
#include <vector>

namespace atelier {
namespace {
const Vec3 kJarPosition(-16, -44, 0);
const Vec3 kJarEuler(1.123f, -0.057f, -14.954f);

// Puts a node's renderers (mesh and particle) on a sorting layer.
void SortOnto(Node& node, bool withChildren, const char* layer) {
    // Without children, just the components on the node itself are moved.
    std::vector<Renderer*> meshes;
    std::vector<ParticleRenderer*> particles;
    if (withChildren) {
        node.GetComponentsInChildren<Renderer>(meshes, true);
        node.GetComponentsInChildren<ParticleRenderer>(particles, true);
    } else {
        meshes = node.GetComponents<Renderer>();
        particles = node.GetComponents<ParticleRenderer>();
    }
    for (auto* r : meshes) r->SetSortingLayer(layer);
    for (auto* p : particles) p->SetSortingLayer(layer);
}
} // namespace

UIDayRewardPanel::UIDayRewardPanel(Services services) : m_s(services) {}

// The sequences use this panel and its nodes, so they stop before any member goes.
UIDayRewardPanel::~UIDayRewardPanel() {
    m_adWatch.Clear();
    m_opening.Clear();
}

Sprite UIDayRewardPanel::M_sprite(const std::string& name) const {
    return m_atlas.Get(name);
}

// The atlas comes first because the template takes its sprites from it. The fade group starts at
// alpha 0, so nothing shows before the reveal.
void UIDayRewardPanel::OnInit() {
    m_atlas.Load(m_s.cache);
    M_buildTemplate();
    _canvasGroup = &Root().AddComponent<FadeGroup>(0.0f);
}

void UIDayRewardPanel::OnOpen(const std::any& data) {
    // Opening again while open starts over.
    M_stop();
    int day = 0;
    if (!data.has_value()) {
        // Opened by name without a record: the day of the level just played.
        day = m_s.levelShowIndex.ShowLevelBig();
    } else if (const auto* d = std::any_cast<UIDayRewardPanelData>(&data)) {
        day = d->m_Day;
    } else {
        CloseSelf();
        throw std::invalid_argument("UIDayRewardPanel: opened with a data record that is not UIDayRewardPanelData");
    }
    // A record left at its default has day 0 and is refused here too. The panel closes before the
    // throw, so a bad opening does not leave it on screen.
    if (day < 1) {
        CloseSelf();
        throw std::invalid_argument(fmt::format("UIDayRewardPanel: day {} is not a day (days count from 1)", day));
    }
    // M_stop dropped the previous token, so callbacks from an earlier opening have expired and
    // cannot touch this one.
    m_openToken = std::make_shared<int>(0);
    m_adPending = false;
    m_continued = false;
    M_initialise(day);

    OpenBag() += m_btnGet->OnClick([this] { M_onGet(); });
    OpenBag() += m_btnContinue->OnClick([this] {
        m_s.audio.PlaySound(ClickSound);
        if (m_continued) return;
        // Asked for at its place and dropped by the advertising rules; nothing waits for it.
        m_s.bus.Publish(Event_SDK_OpenInterstitialAd{InterstitialAdName::InterstitialAd_GetDayCompleteCoin_NO,
                                                     AdsEventInfo{m_s.levelFacade.Level(), ""}, {}});
        M_continue();
    });

    // The indicator turns until an advertisement can be offered.
    Node& indicator = m_imgAdsLoading->GetNode();
    indicator.SetLocalRotation(Quat(1, 0, 0, 0));
    m_imgAdsLoading->SetSprite(M_sprite(AdsLoadingSprite));
    // Started before the question below is published, so even an immediate answer finds a turning
    // to stop.
    m_adWatch += m_s.scheduler.Start(TurnIE(indicator, AdsLoadingTurn, Vec3(0, 0, 1)));
    std::weak_ptr<int> token = m_openToken;
    m_s.bus.Publish(Event_SDK_JudgeRewardAdState{[this, token] {
        if (token.expired()) return;
        // Stop the turning before straightening the indicator, or the loaded sprite could be left
        // tilted.
        m_adWatch.Clear();
        m_imgAdsLoading->GetNode().SetLocalRotation(Quat(1, 0, 0, 0));
        m_imgAdsLoading->SetSprite(M_sprite(AdLoadedSprite));
    }});
}

// Fills in what depends on the day and makes the glitter. For day 3 the bonus reads 3 * 30 + 360 =
// 450. The jar is made later, in RevealIE.
void UIDayRewardPanel::M_initialise(int day) {
    m_day = day;
    m_texDay->SetText(fmt::format("Day {0}", day));
    m_texCoin->SetText(std::to_string(DayBonus(day)));

    Node& light = m_imgLight->GetNode();
    light.SetLocalRotation(Quat(1, 0, 0, 0));
    m_opening += m_s.scheduler.Start(TurnIE(light, LightTurn, Vec3(0, 0, 1)));

    m_effectModel = &M_instantiate(CoinEffectTemplate, *m_effectCoin);
    m_effectModel->SetLocalScale(Vec3(EffectScale));
    m_effectModel->SetLayer(UiLayer);
    // Layers reach the model and its direct children only; deeper nodes keep the ones they came
    // with.
    for (const auto& child : m_effectModel->Children()) {
        child->SetLayer(UiLayer);
        SortOnto(*child, false, ForwardSortingLayer);
    }
    m_s.audio.PlaySound(OpenSound);
}

// Resets the instance's transform so that callers place it relative to the parent, whatever the
// prefab had stored.
Node& UIDayRewardPanel::M_instantiate(const char* name, Node& parent) {
    Node& node = m_atlas.Loader().Load<Prefab>(std::string("resources://") + name)->Instantiate(parent.GetScene(), &parent);
    node.SetLocalPosition(Vec3(0));
    node.SetLocalRotation(Quat(1, 0, 0, 0));
    node.SetLocalScale(Vec3(1));
    return node;
}

void UIDayRewardPanel::OnShow() { m_opening += m_s.scheduler.Start(RevealIE()); }

// Killing the node's tween first keeps an unfinished pop from growing it again. The zero scale is
// where M_popIn starts.
void UIDayRewardPanel::M_hide(Node& node) {
    m_s.tweens.Kill(&node);
    node.SetActive(false);
    node.SetLocalScale(Vec3(0));
}

// Grows the node from its current scale, which is 0 after M_hide. Without outBack the tween keeps
// its default ease.
void UIDayRewardPanel::M_popIn(Node& node, float scale, float duration, bool outBack) {
    node.SetActive(true);
    m_s.tweens.Kill(&node);
    Tween t = m_s.tweens.Scale(node, scale, duration);
    if (outBack) t.SetEase(Ease::OutBack);
}

// Hides the controls, then brings them in by stages. Counted from the start, the jar and its halo
// come at 0.1 s, the glitter, bonus and heading at 0.6 s, the claim button at 0.7 s and the
// continue button at 2.7 s. Clearing m_opening stops it at whichever wait it has reached.
Sequence UIDayRewardPanel::RevealIE() {
    FadeGroup* g = _canvasGroup;
    m_s.tweens.Kill(g);
    g->SetAlpha(0);
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, 0.1f).SetTarget(g);
    for (Node* n : {&m_texDay->GetNode(), &m_imgComplete->GetNode(), m_coinTitle, &m_imgCoinJar->GetNode(), m_coinJar, m_effectCoin,
                    &m_btnGet->GetNode(), &m_btnContinue->GetNode()})
        M_hide(*n);

    m_jarModel = &M_instantiate(CoinJarTemplate, *m_coinJar);
    m_jarModel->SetLocalPosition(kJarPosition);
    m_jarModel->SetLocalEulerDegrees(kJarEuler);
    m_jarModel->SetLocalScale(Vec3(JarScale));
    m_jarModel->SetLayerRecursively(UiLayer);
    SortOnto(*m_jarModel, true, ForwardSortingLayer);
    m_coinJar->SetLocalRotation(Quat(1, 0, 0, 0));
    // The anchor turns, not the model, so the model keeps the tilt and offset set above.
    m_opening += m_s.scheduler.Start(TurnIE(*m_coinJar, JarTurn, Vec3(0, 1, 0)));

    co_await m_s.scheduler.Wait(0.1f);
    m_imgCoinJar->GetNode().SetActive(true);
    m_imgCoinJar->GetNode().SetLocalScale(Vec3(1));
    M_popIn(*m_coinJar, 1.0f, 0.5f, true);
    co_await m_s.scheduler.Wait(0.5f);
    // The anchor's scale multiplies the model's: 0.7 * 500 gives the glitter an effective scale of
    // 350.
    M_popIn(*m_effectCoin, EffectShownScale, 0.1f, false);
    M_popIn(*m_coinTitle, 1.0f, 0.1f, false);
    M_popIn(m_texDay->GetNode(), 1.0f, 0.25f, true);
    M_popIn(m_imgComplete->GetNode(), 1.0f, 0.25f, true);
    co_await m_s.scheduler.Wait(0.1f);
    M_popIn(m_btnGet->GetNode(), 1.0f, 0.1f, false);
    co_await m_s.scheduler.Wait(2.0f);
    M_popIn(m_btnContinue->GetNode(), 1.0f, 0.1f, false);
}

// Never ends by itself: it must be kept in a bag that gets cleared. The step is per frame, so
// speed follows the frame rate; at 1 degree a full turn takes 360 frames. Multiplying on the right
// turns the node about its own axis.
Sequence UIDayRewardPanel::TurnIE(Node& node, float degrees, Vec3 axis) {
    const Quat step = glm::angleAxis(glm::radians(degrees), axis);
    for (;;) {
        node.SetLocalRotation(node.LocalRotation() * step);
        co_await m_s.scheduler.NextFrame();
    }
}

void UIDayRewardPanel::M_onGet() {
    m_s.audio.PlaySound(ClickSound);
    // One advertisement at a time, and none once the road went on.
    if (m_adPending || m_continued) return;
    // Set before publishing, because the answer may come during the call and clears it again.
    m_adPending = true;
    // The jar and its glitter are drawn over every panel: they step aside while the advertisement
    // is on screen.
    M_show3d(false);
    std::weak_ptr<int> token = m_openToken;
    m_s.bus.Publish(Event_SDK_OpenRewardAd{RewardAdName::RewardAd_GetDayCompleteCoin_, AdsEventInfo{m_s.levelFacade.Level(), ""},
                                           [this, token](AdState state) {
                                               if (!token.expired()) M_onRewardAd(state);
                                           }});
}

// Finishing the advertisement pays and moves on, leaving early moves on without coins, and a
// failed load keeps the panel open. For day 1 the payment is 390 coins.
void UIDayRewardPanel::M_onRewardAd(AdState state) {
    m_adPending = false;
    switch (state) {
    case AdState::PlayComplete:
        // Paid before M_continue closes the panel, while the jar image still gives the coins their
        // starting position.
        m_s.bus.Publish(Event_CollectCoin{DayBonus(m_day), m_imgCoinJar->GetNode().Position()});
        M_continue();
        break;
    case AdState::CloseEarly:
        M_continue();
        break;
    case AdState::LoadFailed:
        // Nothing was shown: the player may try again or go on.
        M_show3d(true);
        break;
    }
}

// Switches the anchors rather than the models, so their scale is kept and they come back at full
// size.
void UIDayRewardPanel::M_show3d(bool show) {
    m_coinJar->SetActive(show);
    m_effectCoin->SetActive(show);
}

void UIDayRewardPanel::M_continue() {
    if (m_continued) return;
    // Set before publishing, so a handler that leads back here cannot send the player on twice.
    m_continued = true;
    if (m_s.specialEvent.M_1Of3())
        m_s.bus.Publish(Event_1Of3{});
    else
        m_s.bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart1});
    CloseSelf();
}

void UIDayRewardPanel::OnClose() {
    M_stop();
    m_s.bus.Publish(Event_SDK_StopJudgeRewardAdState{});
}

// Ends everything tied to one opening. It can run when nothing has been started, hence the null
// checks.
void UIDayRewardPanel::M_stop() {
    // The reveal stops before the tweens are killed, or it could start new ones afterwards.
    m_opening.Clear();
    m_adWatch.Clear();
    // From here an advertisement's late answer finds its token expired, so it neither pays nor
    // moves on.
    m_openToken.reset();
    if (m_btnContinue) m_s.tweens.Kill(&m_btnContinue->GetNode());
    for (Node* n : {m_coinJar, m_effectCoin, m_coinTitle})
        if (n) m_s.tweens.Kill(n);
    if (_canvasGroup) m_s.tweens.Kill(_canvasGroup);
    // Each opening makes its own jar and glitter.
    for (Node** model : {&m_jarModel, &m_effectModel}) {
        // A model already waiting to be destroyed is not destroyed a second time.
        if (*model && !(*model)->IsDestroyPending()) (*model)->GetScene().Destroy(**model);
        *model = nullptr;
    }
}
} // namespace atelier
