/*
 * Runs a prize reel whose result is fixed beforehand: picture 0 is the offer, and the spin ends
 * when item 0 is next reported in the frame. OnInit builds the nodes once, and OnOpen resets the
 * state and starts the sequences that share the flags and m_nowChooseIndex. A finished reward
 * advertisement starts SpinIE, which hands the won node to the store; the store's callback or the
 * refusal button leads to M_closePanel, which settles the offer and fades out through CloseIE.
 * Work tied to one opening sits in OpenBag, with weak tokens silencing late answers.
 */
#include "game/panels/UIModelsTakeObjPanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/types/SingleUnlockObj.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/panels/ModelsTakeObjUI.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"
#include "game/types/events/Event_SalesmanOut.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
UIModelsTakeObjPanel::UIModelsTakeObjPanel(Services services) : m_s(services) {}
// Both bags hold callbacks or sequences that reach back into this panel, so they are emptied while
// its members are still alive.
UIModelsTakeObjPanel::~UIModelsTakeObjPanel() {
    m_adsDisposable.Clear();
    m_nowChooseWatch.Clear();
}

std::string UIModelsTakeObjPanel::BubbleText(std::string_view id) {
    // The category is the text before the first underscore: "7_12" gives "7" and so "NEW BEADS ?".
    // Without an underscore the whole id is compared, and an empty id ends at "NEW ?".
    const std::string_view category = id.substr(0, id.find('_'));
    if (category == "7") return "NEW BEADS ?";
    if (category == "8") return "NEW STICKER ?";
    if (category == "5") return "NEW DYE ?";
    if (category == "6") return "NEW PATTERN ?";
    return "NEW ?";
}

// An unloaded atlas or an unknown name yields an empty Sprite, so a lacking picture does not stop
// the panel from opening.
Sprite UIModelsTakeObjPanel::M_sprite(const std::string& name) const {
    return m_atlas && m_atlas->Contains(name) ? m_atlas->Get(name) : Sprite{};
}

ModelsTakeObjUI& UIModelsTakeObjPanel::Item(int i) const {
    if (i < 0 || i >= static_cast<int>(m_reel.size()))
        throw std::out_of_range(fmt::format("UIModelsTakeObjPanel: no reel item {}", i));
    return *m_reel[static_cast<std::size_t>(i)];
}

// Relies on M_buildTemplate giving each item its picture as first child; a child put before it
// would break the lookup.
Image& UIModelsTakeObjPanel::PictureOf(int i) const {
    Node& item = Item(i).GetNode();
    return *item.Child(0)->GetComponent<Image>();
}

void UIModelsTakeObjPanel::OnInit() {
    SpriteAtlas::EnsureAssetKind(m_s.cache);
    m_loader = std::make_unique<ResourceLoader>(m_s.cache);
    m_atlas = m_loader->Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
    // Needs the atlas loaded just above, since it asks M_sprite for its pictures, and fills
    // m_items, which the loop below turns into reel components.
    M_buildTemplate();
    m_mainCanvasGroup = &Root().AddComponent<FadeGroup>(0.0f);
    for (int i = 0; i < ItemCount; ++i) {
        Node& item = *m_items[static_cast<std::size_t>(i)];
        // The first callback looks in m_reel when it is called, not now, so an early item can find
        // one added after it; an index outside the reel gives nullptr. The second is how an item
        // reports itself to m_nowChooseIndex.
        m_reel.push_back(&item.AddComponent<ModelsTakeObjUI>(
            i, [this](int k) { return k >= 0 && k < static_cast<int>(m_reel.size()) ? m_reel[static_cast<std::size_t>(k)] : nullptr; },
            [this](int k) { m_nowChooseIndex.SetValue(k); }));
    }
    // The pointer ticks as each picture passes the frame, once the reel has been spun.
    m_nowChooseWatch += m_nowChooseIndex.Subscribe([this](const int&) {
        if (!m_lotterying || !IsOpen()) return;
        m_s.audio.PlaySound(TickSound);
        m_s.bus.Publish(Event_PlayVibration{HapticTypes::LightImpact});
    });
}

void UIModelsTakeObjPanel::M_restoreItems() {
    // The store borrows the won picture for its flight; every offer starts from the template.
    for (int i = 0; i < ItemCount; ++i) {
        Node& item = *m_items[static_cast<std::size_t>(i)];
        // A tween left over from the last flight would go on moving the item after it has been put
        // back.
        m_s.tweens.Kill(&item);
        // The parent is restored first, because the sibling index and the local position below are
        // relative to it.
        if (item.Parent() != m_itemImage) item.SetParent(m_itemImage, false);
        item.SetSiblingIndex(i);
        item.SetActive(true);
        // Items stack upwards from the window's middle: 0, one interval, two intervals.
        item.SetLocalPosition(Vec3(0, static_cast<float>(i) * m_reel[static_cast<std::size_t>(i)]->Config().m_Interval, 0));
        item.SetLocalRotation(Quat(1, 0, 0, 0));
        item.SetLocalScale(Vec3(1));
        if (auto* g = item.GetComponent<FadeGroup>()) {
            g->SetAlpha(1);
            g->SetIgnoreParentGroups(false);
        }
        m_reel[static_cast<std::size_t>(i)]->SetMoveVelocity(IdleSpeed);
        m_reel[static_cast<std::size_t>(i)]->m_IsTarget().SetValue(false);
    }
}

void UIModelsTakeObjPanel::OnOpen(const std::any&) {
    // The flags are cleared before m_nowChooseIndex is written below: that write can run the tick
    // subscriber, which stays silent while m_lotterying is false.
    m_unlockSuccess = false;
    m_lotterying = false;
    m_closing = false;
    m_storeRequested = false;
    m_flashInterval = IdleFlash;
    m_nowChooseIndex.SetValue(0);
    M_restoreItems();
    M_setInput(true);

    // With nothing on offer the id and the pictures are empty, the bubble reads "NEW ?" and the
    // spin button only clicks; the refusal button still closes the panel.
    const auto info = m_s.unlockObjFacade.M_GetUnlockInfoWithModelsTake();
    m_id = info ? info->m_Id : std::string();
    PictureOf(0).SetSprite(info ? M_sprite(info->m_TargetImageName) : Sprite{});
    PictureOf(1).SetSprite(info ? M_sprite(info->m_OtherImageName1) : Sprite{});
    PictureOf(2).SetSprite(info ? M_sprite(info->m_OtherImageName2) : Sprite{});
    m_textTitle->SetText(BubbleText(m_id));

    OpenBag() += m_s.scheduler.Start(OpenIE());
    OpenBag() += m_s.scheduler.Start(FlashIE());

    // The advertisement watch: the indicator spins until an advertisement can be offered.
    m_adLoaded = false;
    m_adsDisposable.Clear();
    m_imgLoadingAds->SetSprite(M_sprite("AdsLoading"));
    m_imgLoadingAds->GetNode().SetLocalRotation(Quat(1, 0, 0, 0));
    // Once OnOpen returns, only the bag's disposable owns the token, so clearing m_adsDisposable
    // makes a late answer find it expired. An answer given during Publish still counts, and
    // AdsLoadingIE then skips its spinning.
    auto token = std::make_shared<int>(0);
    m_adsDisposable += Disposable([token]() mutable { token.reset(); });
    m_s.bus.Publish(Event_SDK_JudgeRewardAdState{[this, weak = std::weak_ptr<int>(token)] {
        if (!weak.expired()) m_adLoaded = true;
    }});
    m_adsDisposable += m_s.scheduler.Start(AdsLoadingIE());

    OpenBag() += m_btnGet->OnClick([this] {
        m_s.audio.PlaySound(ClickSound);
        if (m_lotterying || m_closing || m_id.empty()) return;
        // Switched off before the request goes out, so that an outcome delivered at once can
        // switch it back on in M_OnRewardAd. After a completed advertisement it stays off, which
        // also blocks the refusal button during the spin.
        M_setInput(false);
        auto life = std::make_shared<int>(0);
        OpenBag() += Disposable([life]() mutable { life.reset(); });
        // An outcome that arrives after the panel closed has nothing left to act on.
        m_s.bus.Publish(Event_SDK_OpenRewardAd{RewardAdName::RewardAd_UnlockWithModelsTake_,
                                               AdsEventInfo{m_s.levelFacade.Level(), m_id},
                                               [this, weak = std::weak_ptr<int>(life)](AdState state) {
                                                   if (!weak.expired()) M_OnRewardAd(state);
                                               }});
    });
    OpenBag() += m_btnLose->OnClick([this] {
        m_s.audio.PlaySound(ClickSound);
        m_s.bus.Publish(Event_SDK_OpenInterstitialAd{InterstitialAdName::InterstitialAd_UnlockWithModelsTake_NO,
                                                     AdsEventInfo{m_s.levelFacade.Level(), m_id}, {}});
        // Closing does not wait for the interstitial: the event above carries an empty last
        // argument and the panel goes on by itself.
        M_closePanel();
    });
}

void UIModelsTakeObjPanel::M_setInput(bool on) {
    m_mainCanvasGroup->SetInteractable(on);
    m_mainCanvasGroup->SetBlocksRaycasts(on);
}

void UIModelsTakeObjPanel::M_OnRewardAd(AdState state) {
    // An outcome during the fade-out must neither start a spin nor give the input back.
    if (!IsOpen() || m_closing) return;
    if (state == AdState::PlayComplete) {
        OpenBag() += m_s.scheduler.Start(SpinIE());
        return;
    }
    M_setInput(true);
}

Sequence UIModelsTakeObjPanel::OpenIE() {
    FadeGroup* g = m_mainCanvasGroup;
    m_s.tweens.Kill(g);
    g->SetAlpha(0);
    // Hidden until LoseButtonDelay has passed, then it pops up from scale 0 with a slight
    // overshoot.
    m_btnLose->GetNode().SetActive(false);
    co_await m_s.scheduler.NextFrame();
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, FadeInTime).SetTarget(g);
    co_await m_s.scheduler.Wait(LoseButtonDelay);
    Node& lose = m_btnLose->GetNode();
    lose.SetActive(true);
    lose.SetLocalScale(Vec3(0));
    m_s.tweens.Scale(lose, 1.0f, 0.2f).SetEase(Ease::OutBack);
}

Sequence UIModelsTakeObjPanel::FlashIE() {
    // Child 1 is the light only because M_buildTemplate adds it to the border after the frame
    // picture. It is blinked by moving it far to the side and back, not by deactivating it.
    Node& light = *m_border->Child(1);
    const auto at = [&light](float x) {
        Vec3 p = light.LocalPosition();
        light.SetLocalPosition(Vec3(x, p.y, p.z));
    };
    at(FrameLightAway);
    bool lit = false;
    while (true) {
        // The interval is read anew on each pass, so a change made by SpinIE takes effect after
        // the wait already running. The loop has no end of its own; OpenBag stops it.
        co_await m_s.scheduler.Wait(m_flashInterval);
        lit = !lit;
        at(lit ? 0.0f : FrameLightAway);
    }
}

Sequence UIModelsTakeObjPanel::AdsLoadingIE() {
    Node& spinner = m_imgLoadingAds->GetNode();
    while (!m_adLoaded) {
        // Two degrees a frame, so a full turn takes 180 frames.
        spinner.SetLocalRotation(spinner.LocalRotation() * glm::angleAxis(glm::radians(-2.0f), Vec3(0, 0, 1)));
        co_await m_s.scheduler.NextFrame();
    }
    // The turn is undone first, so the sprite that replaces the spinner stands upright.
    spinner.SetLocalRotation(Quat(1, 0, 0, 0));
    m_imgLoadingAds->SetSprite(M_sprite(AdLoadedSprite));
}

Sequence UIModelsTakeObjPanel::SpinIE() {
    m_lotterying = true;
    m_flashInterval = SpinFlash;
    for (ModelsTakeObjUI* item : m_reel) item->SetMoveVelocity(SpinSpeed);
    co_await m_s.scheduler.Wait(m_s.random.Range(0.7f, 1.3f));

    m_flashInterval = IdleFlash;
    // Held by shared pointer because the tween's callbacks may outlive this sequence if the panel
    // closes while the reel is braking.
    auto speed = std::make_shared<float>(SpinSpeed);
    m_s.tweens.To([speed] { return *speed; }, [speed](float v) { *speed = v; }, SlowSpeed, 1.0f);
    // The tween runs from 10 down to 1 in a second, but the loop leaves at 1.2 or below. That last
    // value has not been passed on yet, hence the extra round after the loop.
    while (*speed > SlowEnough) {
        for (ModelsTakeObjUI* item : m_reel) item->SetMoveVelocity(*speed);
        co_await m_s.scheduler.NextFrame();
    }
    for (ModelsTakeObjUI* item : m_reel) item->SetMoveVelocity(*speed);

    // However long it spun, the reel comes to rest on the object on offer: the next time item 0
    // enters the frame.
    m_nowChooseIndex.SetValue(1);
    while (m_nowChooseIndex.Value() != 0) co_await m_s.scheduler.NextFrame();
    for (ModelsTakeObjUI* item : m_reel) item->SetMoveVelocity(0);

    Node& won = m_reel.front()->GetNode();
    co_await m_s.scheduler.Wait(0.5f);
    m_storeRequested = true;
    SingleUnlockObj single;
    single.m_UnlockId = m_id;
    single.m_Is3d = false;
    single.m_2d = &won;
    single.m_Scale = 2;
    // Expires with this opening, so a store that closes later cannot settle the offer of another
    // one.
    auto life = std::make_shared<int>(0);
    OpenBag() += Disposable([life]() mutable { life.reset(); });
    single.m_StorePanelClose = [this, weak = std::weak_ptr<int>(life)] {
        if (weak.expired()) return;
        // Must be set before M_closePanel, which reads it to choose between taking the object and
        // passing it by.
        m_unlockSuccess = true;
        M_closePanel();
    };
    m_s.bus.Publish(Event_UI_OpenStorePanel{std::move(single)});
}

void UIModelsTakeObjPanel::M_closePanel() {
    // The offer is settled once per opening, however many callers ask to close.
    if (m_closing || !IsOpen()) return;
    m_closing = true;
    M_setInput(false);
    // Settles the offer only if the facade still names the id shown here; one that has changed
    // meanwhile is left alone.
    if (!m_id.empty() && m_s.unlockObjFacade.M_GetNowUnlockObjsWithModelsTakeId() == m_id) {
        if (m_unlockSuccess) m_s.unlockObjFacade.M_GetObjWithModelsTake();
        else m_s.unlockObjFacade.M_LoseObjWithModelsTake();
    }
    m_s.bus.Publish(Event_SalesmanOut{});
    OpenBag() += m_s.scheduler.Start(CloseIE());
}

Sequence UIModelsTakeObjPanel::CloseIE() {
    FadeGroup* g = m_mainCanvasGroup;
    // Ends a fade-in still running under the same target, which would otherwise write the alpha
    // against the fade-out.
    m_s.tweens.Kill(g);
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 0.0f, FadeOutTime).SetTarget(g);
    co_await m_s.scheduler.Wait(FadeOutTime);
    // The panel may have been closed some other way during the wait.
    if (IsOpen()) CloseSelf();
}

void UIModelsTakeObjPanel::OnClose() {
    // The watch needs stopping only while no advertisement has been reported; clearing the bag
    // then also expires the token its answer checks.
    if (!m_adLoaded) m_s.bus.Publish(Event_SDK_StopJudgeRewardAdState{});
    m_adsDisposable.Clear();
    m_s.tweens.Kill(m_mainCanvasGroup);
    m_s.tweens.Kill(&m_btnLose->GetNode());
    m_lotterying = false;
}
} // namespace atelier
