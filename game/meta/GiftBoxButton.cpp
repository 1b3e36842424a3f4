/*
 * Takes one gift box from Close through Half to Open and pays out either coins or an object. A
 * free click or a completed ad marks the box Half and publishes Event_OpenGiftBox; M_Refresh,
 * called with the number of boxes opened, then opens the box that is Half and turns one still
 * closed over to its ad button. The second opening gives the object, the first and third give
 * coins. Callbacks that can arrive late check the node's life token before they touch the box.
 */
#include "game/meta/GiftBoxButton.hpp"

#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/types/SingleUnlockObj.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_Effect_Unlock.hpp"
#include "game/types/events/Event_OpenGiftBox.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"

#include <algorithm>

namespace atelier {
GiftBoxButton::GiftBoxButton(Services services, View view) : m_s(std::move(services)), m_view(view) {}

int GiftBoxButton::CoinPrize(int openCount, int lotteryCount) {
    // Before level 17 the ordinal is 0 or below; a box never takes coins away.
    lotteryCount = std::max(lotteryCount, 1);
    // With lotteryCount 2 the first box pays 400 and the third 600. The second holds the object,
    // so it falls through to 0.
    if (openCount == 1) return 200 + 100 * lotteryCount;
    if (openCount == 3) return 300 + 150 * lotteryCount;
    return 0;
}

Sprite GiftBoxButton::M_sprite(std::string_view name) const {
    const std::string n(name);
    // A null atlas or an unknown name gives an empty sprite, so Get is called only for names the
    // atlas contains.
    return m_s.atlas && m_s.atlas->Contains(n) ? m_s.atlas->Get(n) : Sprite{};
}

// The copy is a scene node that can be destroyed elsewhere; the expired token keeps the stale raw
// pointer from being handed out.
Node* GiftBoxButton::PrizeCopy() const { return m_prizeCopyLife.expired() ? nullptr : m_prizeCopy; }

void GiftBoxButton::Start() {
    m_view.m_ButtonOfStep1->GetNode().SetActive(true);
    m_view.m_ShowOfStep1->SetActive(true);
    m_view.m_ButtonOfStep2->GetNode().SetActive(false);
    m_view.m_ShowOfStep2->SetActive(false);
    m_disposable += m_view.m_ButtonOfStep1->OnClick([this] { M_onFree(); });
    m_disposable += m_view.m_ButtonOfStep2->OnClick([this] { M_onAds(); });
}

void GiftBoxButton::M_onFree() {
    m_s.audio.PlaySound(ClickSound);
    // The click sound plays regardless, but only a closed box reacts, so a second click cannot
    // choose it twice.
    if (m_openType != OpenType::Close) return;
    M_choose();
}

void GiftBoxButton::M_onAds() {
    m_s.audio.PlaySound(ClickSound);
    if (m_openType != OpenType::Close) return;
    // An outcome that arrives after the box is gone has nothing left to open.
    const std::weak_ptr<const void> life = LifeToken();
    m_s.bus.Publish(Event_SDK_OpenRewardAd{RewardAdName::RewardAd_UnlockWith1Of3_,
                                           AdsEventInfo{m_s.levelFacade.Level(), m_s.unlockObjFacade.M_GetNowUnlockObjsWith1Of3Id()},
                                           [this, life](AdState state) {
                                               // The token is tested first because this may already
                                               // be gone; an ad that was not played to the end
                                               // leaves the box closed.
                                               if (life.expired() || state != AdState::PlayComplete) return;
                                               // The box may have been chosen while the ad ran, so
                                               // its state is checked again.
                                               if (m_openType == OpenType::Close) M_choose();
                                           }});
}

void GiftBoxButton::M_choose() {
    // Set before publishing, so a handler that calls M_Refresh during the event already finds the
    // box Half and opens it.
    m_openType = OpenType::Half;
    m_s.bus.Publish(Event_OpenGiftBox{});
}

void GiftBoxButton::M_Refresh(int openCount) {
    switch (m_openType) {
    // This box was not the one chosen: its free button gives way to the ad button while the closed
    // picture stays.
    case OpenType::Close:
        m_view.m_ButtonOfStep1->GetNode().SetActive(false);
        m_view.m_ButtonOfStep2->GetNode().SetActive(true);
        m_view.m_ShowOfStep1->SetActive(true);
        m_view.m_ShowOfStep2->SetActive(false);
        M_startAdsWatch();
        return;
    case OpenType::Half:
        if (openCount < 1 || openCount > 3) return; // an unexpected count leaves the box chosen
        m_s.bus.Publish(Event_Effect_Unlock{GetNode().Position()});
        if (openCount == 2) M_openWithObj();
        else M_openWithCoin(openCount);
        return;
    // An opened box ignores later refreshes, so its prize is not paid again.
    case OpenType::Open: return;
    }
}

void GiftBoxButton::M_showOpened(bool coin) {
    m_view.m_ButtonOfStep1->GetNode().SetActive(false);
    m_view.m_ButtonOfStep2->GetNode().SetActive(false);
    m_view.m_ShowOfStep1->SetActive(false);
    m_view.m_ShowOfStep2->SetActive(true);
    m_view.m_ResultOfGetCoin->SetActive(coin);
    m_view.m_ResultOfGetObj->GetNode().SetActive(!coin);
    // Ends the spinner, and an ad-ready callback that comes later is ignored because m_watchingAds
    // is false.
    M_stopAdsWatch();
    m_openType = OpenType::Open;
    // The pop: the opened box bursts out a little larger than it settles.
    Node& opened = *m_view.m_ShowOfStep2;
    // Earlier tweens on the node are killed first, as they would overwrite the starting scale of
    // 0.4 set next.
    m_s.tweens.Kill(&opened);
    opened.SetLocalScale(Vec3(0.4f));
    m_s.tweens.Scale(opened, 1.0f, 0.35f).SetEase(Ease::OutBack);
    if (m_view.m_ImageOfLight) {
        Node& light = m_view.m_ImageOfLight->GetNode();
        light.SetActive(true);
        m_s.tweens.Kill(&light);
        light.SetLocalScale(Vec3(0));
        m_s.tweens.Scale(light, 1.0f, 0.3f).SetEase(Ease::OutQuad);
    }
    m_s.audio.PlaySound(OpenSound);
}

void GiftBoxButton::M_openWithCoin(int openCount) {
    M_showOpened(true);
    // The amount is kept in m_paidCoins so that the label and the coin event use the same number.
    m_paidCoins = CoinPrize(openCount, m_s.specialEvent.M_get1Of3Count());
    m_view.m_TextOfGetCoinNum->SetText(std::to_string(m_paidCoins));
    m_s.bus.Publish(Event_CollectCoin{m_paidCoins, m_view.m_ResultOfGetCoin->Position()});
}

void GiftBoxButton::M_openWithObj() {
    M_showOpened(false);
    // This id serves when no unlock info comes back; otherwise the info's own id replaces it
    // below.
    std::string id = m_s.unlockObjFacade.M_GetNowUnlockObjsWith1Of3Id();
    if (auto info = m_s.unlockObjFacade.M_GetUnlockInfoWith1Of3()) {
        m_view.m_ResultOfGetObj->SetSprite(M_sprite(info->m_ImageName));
        id = info->m_Id;
    }
    // The store borrows a copy for its showcase; the box keeps showing its own picture.
    Node& prize = m_view.m_ResultOfGetObj->GetNode();
    const auto* rect = prize.GetComponent<RectTransform>();
    // The copy is made under the same parent, and its position and scale are then matched to the
    // original so that it covers the box's picture.
    Image& copy = UiBuilder::AddImage(*prize.Parent(), "Img_ObjCopy",
                                      UiPlace::At(rect ? rect->AnchoredPosition() : Vec2(0), rect ? rect->SizeDelta() : Vec2(100)),
                                      m_view.m_ResultOfGetObj->GetSprite());
    copy.SetPreserveAspect(true);
    copy.SetRaycastTarget(false);
    copy.GetNode().SetLocalPosition(prize.LocalPosition());
    copy.GetNode().SetLocalScale(prize.LocalScale());
    m_prizeCopy = &copy.GetNode();
    // PrizeCopy relies on this token to tell whether the copy still exists.
    m_prizeCopyLife = m_prizeCopy->LifeToken();
    const std::weak_ptr<const void> life = LifeToken();
    // The id is captured by value since the local is gone when the delay ends; the handle goes
    // into m_disposable, which OnDestroy clears.
    m_disposable += m_s.scheduler.After(StoreDelay, [this, life, id] {
        // The store opens only if both the box and the copy still exist after the delay.
        if (life.expired() || !PrizeCopy()) return;
        SingleUnlockObj single;
        single.m_UnlockId = id;
        single.m_Is3d = false;
        single.m_2d = PrizeCopy();
        single.m_Scale = 2;
        single.m_StorePanelClose = [] {};
        m_s.bus.Publish(Event_UI_OpenStorePanel{std::move(single)});
    });
}

void GiftBoxButton::M_startAdsWatch() {
    // One watch at a time: later refreshes keep the running one (or the loaded picture).
    if (m_watchingAds || m_adLoaded) return;
    m_watchingAds = true;
    m_view.m_ImageOfLoadingAds->SetSprite(M_sprite("AdsLoading"));
    const std::weak_ptr<const void> life = LifeToken();
    m_s.bus.Publish(Event_SDK_JudgeRewardAdState{[this, life] {
        // Once the box is opened or destroyed the watch flag is off, so a late answer changes
        // nothing.
        if (life.expired() || !m_watchingAds) return;
        // Stopping first puts the turned picture upright before it becomes the loaded sprite.
        M_stopAdsWatch();
        // From here on M_startAdsWatch returns at once, so later refreshes keep the loaded
        // picture.
        m_adLoaded = true;
        m_view.m_ImageOfLoadingAds->SetSprite(M_sprite(AdLoadedSprite));
    }});
}

void GiftBoxButton::M_stopAdsWatch() {
    if (!m_watchingAds) return;
    m_watchingAds = false;
    m_adsAngle = 0;
    m_view.m_ImageOfLoadingAds->GetNode().SetLocalRotation(Quat(1, 0, 0, 0));
}

void GiftBoxButton::Update(float) {
    if (!m_watchingAds) return;
    // The turn is a fixed step per frame and ignores the elapsed time, so its speed follows the
    // frame rate.
    m_adsAngle += AdsTurnPerFrame;
    m_view.m_ImageOfLoadingAds->GetNode().SetLocalEulerDegrees({0, 0, m_adsAngle});
}

void GiftBoxButton::OnDestroy() {
    // The stop event goes out only while a watch is running; a box that was never watching or has
    // finished sends none.
    if (m_watchingAds) m_s.bus.Publish(Event_SDK_StopJudgeRewardAdState{});
    m_watchingAds = false;
    m_disposable.Clear();
}
} // namespace atelier
