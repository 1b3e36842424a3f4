/*
 * Takes the player from a finished level to whatever follows it. Opening starts the photo
 * coroutine, which flashes, captures the camera and fades the panel in; showing sets the reward,
 * wires the buttons and starts the reveal of the unlock card and the claim button. A claim
 * publishes the coins, disables the buttons and starts a wait, after which the next step is
 * published and the panel closes. OnOpen must run before OnShow, because the reveal depends on the
 * VIP state it records.
 */
#include "game/panels/AfterLevel.hpp"
#include "game/panels/UISuccessPanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/render/Camera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelShowIndex.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/meta/UnlockPercentInfo.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/types/HapticTypes.hpp"
#include "game/presentation/Module_Screenshot.hpp"
#include "game/types/AdsEventInfo.hpp"
#include "game/types/AnalyticsParams.hpp"
#include "game/types/InterstitialAdName.hpp"
#include "game/types/GameStateChange.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_BigLevelEnd.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_SDK_MissionCustom.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_UnlockObjScreen.hpp"

#include <fmt/format.h>

#include <vector>

namespace atelier {
UISuccessPanel::UISuccessPanel(Services services) : m_s(services) {}

UISuccessPanel::~UISuccessPanel() = default;

Sprite UISuccessPanel::M_sprite(const std::string& name) const {
    return m_atlas.Get(name);
}

void UISuccessPanel::OnInit() {
    m_atlas.Load(m_s.cache);
    M_buildTemplate();

    _mainCanvasGroup = &Root().AddComponent<FadeGroup>(0.0f);
    m_imgAdsLoading->GetNode().SetActive(false);
    m_imgMultiple->GetNode().SetActive(false);
    // Only x is replaced; y and z stay as the template set them.
    const Vec3 reward = m_reward->LocalPosition();
    m_reward->SetLocalPosition(Vec3(RewardX, reward.y, reward.z));
}

void UISuccessPanel::OnOpen(const std::any&) {
    // Loaded again per opening: the atlas may have been let go while the panel was closed.
    m_atlas.Reload();
    m_s.tweens.Kill(_mainCanvasGroup);
    _mainCanvasGroup->SetAlpha(0);
    // The panel instance is kept between levels: the last claim switched the buttons off.
    M_setClaimTouchable(true);
    // Points into the atlas that was just reloaded, and belongs to the previous level's object, so
    // it must not reach the next unlock screen.
    m_sliderSprite = nullptr;
    OpenBag() += m_s.scheduler.Start(PhotoIE());

    const int level = m_s.levelFacade.Level();
    m_s.bus.Publish(Event_SDK_OpenInterstitialAd{InterstitialAdName::InterstitialAd_LevelEnd_, AdsEventInfo{level, {}}, {}});
    if (!m_s.levelFacade.m_IsVipLevel()) m_s.bus.Publish(AnalyticsParams::LevelEnd(level));
    // Kept for the whole opening, so that the reveal and the choice of the next screen act on the
    // same answer.
    m_isVipLevel = m_s.levelFacade.m_IsVipLevel();
}

void UISuccessPanel::OnShow() {
    // Set before the coin is shown, because M_showCoin multiplies by it: level 14 earns 14 × 10 +
    // 120 = 260, shown as 520 with VIP.
    m_coinMultiply = m_s.dataInGame.IsVip().Value() ? 2.0f : 1.0f;
    m_s.dataInGame.SuccessCoin().SetValue(LevelCoin(m_s.levelFacade.Level()));
    OpenBag() += m_s.dataInGame.SuccessCoin().Subscribe([this](const int& coin) { M_showCoin(coin); });
    OpenBag() += m_btnClaim->OnClick([this] { M_claim(); });
    // Both buttons collect the reward; closing does not forfeit it.
    OpenBag() += m_btnClose->OnClick([this] { M_claim(); });
    OpenBag() += m_s.scheduler.Start(RevealIE());
}

void UISuccessPanel::OnClose() {
    m_s.tweens.Kill(_mainCanvasGroup);
    m_s.tweens.Kill(m_message);
    // The card's pulse loops without end, so closing in the middle of it has to stop it here.
    m_s.tweens.Kill(m_unlock);
    m_s.tweens.Kill(&m_btnClaim->GetNode());
    m_s.tweens.Kill(&m_unlockProcess);
}

void UISuccessPanel::M_showCoin(int successCoin) {
    // Whole amounts without decimals ("520", not "520.0").
    m_textCoin->SetText(fmt::format("{}", m_coinMultiply * static_cast<float>(successCoin)));
}

// The panel stays at zero alpha until the texture is set, so it first appears with its photo in
// place. After the first frame the flash comes at once, the shutter sound at 0.2 s and the capture
// at 0.7 s.
Sequence UISuccessPanel::PhotoIE() {
    m_s.tweens.Kill(m_message);
    m_message->SetLocalScale(Vec3(0));
    co_await m_s.scheduler.Wait(0);
    Manager().Open<UIBlackMaskPanel>(PanelLayer::Forward).ScreenshotEffect();
    co_await m_s.scheduler.Wait(FlashLead);
    m_s.audio.PlaySound(ShutterSound);
    co_await m_s.scheduler.Wait(ShutterLead);
    m_picture->SetTexture(m_s.screenshot.CaptureCamera("", m_s.camera, nullptr, PhotoWidth, PhotoHeight, PhotoWidth, PhotoHeight));
    FadeGroup* g = _mainCanvasGroup;
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, FadeInTime).SetTarget(g);
    m_s.tweens.Scale(*m_message, 1.0f, MessagePopTime).SetEase(Ease::OutBack);
}

// The panel instance is reused, so card and buttons are first put back to zero scale and their old
// tweens stopped.
Sequence UISuccessPanel::RevealIE() {
    m_s.tweens.Kill(m_unlock);
    m_unlock->SetLocalScale(Vec3(0));
    for (Button* b : {m_btnClaim, m_btnClose}) {
        m_s.tweens.Kill(&b->GetNode());
        b->GetNode().SetActive(false);
        b->GetNode().SetLocalScale(Vec3(0));
    }
    co_await m_s.scheduler.Wait(RevealDelay);
    if (M_showUnlockProgress()) OpenBag() += m_s.scheduler.Start(UnlockCardIE());
    // Waits even when there is no card, so the claim button appears 2.7 s after showing in either
    // case. With a card, the hold equals the length of the progress tween, and the count is
    // finished by then.
    co_await m_s.scheduler.Wait(UnlockHold);
    m_btnClaim->GetNode().SetActive(true);
    m_s.tweens.Scale(m_btnClaim->GetNode(), 1.0f, ClaimPopTime);
}

// Returns false on a VIP level or when there is no unlock info, leaving the card at zero scale and
// m_sliderSprite null.
bool UISuccessPanel::M_showUnlockProgress() {
    if (m_isVipLevel) return false;
    const std::optional<UnlockPercentInfo> info = m_s.unlockObjFacade.M_GetUnlockPercentInfo();
    if (!info) return false;
    // Subscribed before the start value is set, so text and fill follow the count from its
    // beginning: 35 gives "35%" and a fill of 0.35.
    OpenBag() += m_unlockProcess.Subscribe([this](const int& x) {
        m_texUnlockProcess->SetText(fmt::format("{0}%", x));
        m_imgUnlockSlider->SetFillAmount(static_cast<float>(x) / 100.0f);
    });
    m_imgUnlock->SetSprite(M_sprite(info->m_ShadowImageName));
    m_imgUnlockSlider->SetSprite(M_sprite(info->m_NormalImageName));
    // Find gives a pointer that can be null, unlike M_sprite, which returns a Sprite by value;
    // M_openNext checks for that.
    m_sliderSprite = m_atlas.Find(info->m_NormalImageName);
    if (!m_sliderSprite) m_s.log.Warning(fmt::format("UISuccessPanel: no sprite '{}' for unlock object '{}'", info->m_NormalImageName, info->m_Id));

    // A tween left from an earlier opening would otherwise go on writing over the new start value.
    m_s.tweens.Kill(&m_unlockProcess);
    m_unlockProcess.SetValue(info->m_StartPercent);
    Observable<int>* process = &m_unlockProcess;
    m_s.tweens.To([process] { return process->Value(); }, [process](int v) { process->SetValue(v); }, info->m_EndPercent,
                  ProgressTweenTime)
        .SetTarget(process);
    return true;
}

Sequence UISuccessPanel::UnlockCardIE() {
    Node& card = *m_unlock;
    card.SetActive(true);
    m_s.tweens.Kill(&card);
    m_s.tweens.Scale(card, 1.0f, CardPopTime);
    co_await m_s.scheduler.Wait(CardPopTime);
    // One swing up and back takes 0.1 s. The loop count of -1 means endless, so the Kill after
    // PulseTime is what ends it before the card settles at its normal size.
    m_s.tweens.Scale(card, PulseScale, PulseHalf).SetLoops(-1, LoopType::Yoyo);
    m_s.audio.PlaySound(ProgressSound);
    OpenBag() += m_s.scheduler.Start(VibrationsIE());
    co_await m_s.scheduler.Wait(PulseTime);
    m_s.tweens.Kill(&card);
    m_s.tweens.Scale(card, 1.0f, CardSettleTime);
}

// Ten light impacts at 0, 0.1 and so on up to 0.9 s, which fits within the one second of pulsing.
Sequence UISuccessPanel::VibrationsIE() {
    for (int i = 0; i < ProgressVibrations; ++i) {
        if (i > 0) co_await m_s.scheduler.Wait(VibrationGap);
        m_s.bus.Publish(Event_PlayVibration{HapticTypes::LightImpact});
    }
}

void UISuccessPanel::M_claim() {
    m_s.audio.PlaySound(ClickSound);
    m_s.bus.Publish(Event_SDK_OpenInterstitialAd{InterstitialAdName::InterstitialAd_GetDoubleCoin_NO,
                                                 AdsEventInfo{m_s.levelFacade.Level(), {}}, {}});
    m_s.dataInGame.JudgeVip();
    // Uses the factor fixed in OnShow, so the amount paid matches the amount shown even if the VIP
    // flag has changed since: 260 × 2 = 520.
    const int coin = m_s.dataInGame.SuccessCoin().Value() * static_cast<int>(m_coinMultiply);
    m_s.bus.Publish(Event_CollectCoin{coin, std::nullopt});
    // Done in the same call as the payout, so that another press during the two-second wait cannot
    // pay again.
    M_setClaimTouchable(false);
    OpenBag() += m_s.scheduler.Start(NextScreenIE());
}

void UISuccessPanel::M_setClaimTouchable(bool on) {
    if (auto* img = m_btnClaim->GetNode().GetComponent<Image>()) img->SetRaycastTarget(on);
    std::vector<Image*> images;
    // The close button carries an icon besides its own picture, so the Images below it are
    // switched as well.
    m_btnClose->GetNode().GetComponentsInChildren(images, true);
    for (Image* img : images) img->SetRaycastTarget(on);
}

// The next step is published while this panel is still open, and only afterwards does it close
// itself.
Sequence UISuccessPanel::NextScreenIE() {
    co_await m_s.scheduler.Wait(CloseDelay);
    M_openNext();
    // The next screen may already have closed this panel (NextLevelPart1 does).
    if (IsOpen()) CloseSelf();
}

void UISuccessPanel::M_openNext() {
    if (m_isVipLevel) {
        // The VIP flag is cleared before the state change is published, so listeners already see
        // it as false.
        m_s.dataInGame.IsVip().SetValue(false);
        m_s.bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart1});
        return;
    }
    // Asked again here, independently of the card. An end of 100 or more goes to the unlock
    // screen; an end of 60, or no info, takes the ordinary path below.
    const std::optional<UnlockPercentInfo> info = m_s.unlockObjFacade.M_GetUnlockPercentInfo();
    if (info && info->m_EndPercent >= 100) {
        // If the atlas had no sprite for the object, the one currently on the slider is handed
        // over, so the pointer in the event is not null.
        m_s.bus.Publish(Event_UnlockObjScreen{m_sliderSprite ? m_sliderSprite : &m_imgUnlockSlider->GetSprite()});
        return;
    }
    PublishWhatFollowsTheLevel(m_s.bus, m_s.levelShowIndex, m_s.specialEvent);
}
} // namespace atelier
