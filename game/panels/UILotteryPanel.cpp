/*
 * Runs one lottery per opening: a fresh row of boxes is built, Event_OpenGiftBox is counted, and
 * the count at closing decides whether the object is won. The close button and the timer after the
 * third box both end in M_closeLottery, which settles the result once and starts the fade; CloseIE
 * then closes the panel, and OnClose destroys the row. The template is built once in OnInit and
 * reused.
 */
#include "game/panels/UILotteryPanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/meta/GiftBoxButton.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_OpenGiftBox.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace atelier {
UILotteryPanel::UILotteryPanel(Services services) : m_s(services) {}
// The turning light's loop never ends by itself and holds a raw pointer to this panel, so it has
// to stop before the panel goes.
UILotteryPanel::~UILotteryPanel() { m_turnDisposable.Clear(); }

Sprite UILotteryPanel::M_sprite(const std::string& name) const {
    // A missing name gives an empty sprite instead of an error, so the layout is still built.
    return m_atlas && m_atlas->Contains(name) ? m_atlas->Get(name) : Sprite{};
}

GiftBoxButton& UILotteryPanel::Box(int i) const {
    // The range is that of the current row. OnClose empties it, so every index throws while no row
    // exists.
    if (i < 0 || i >= static_cast<int>(m_boxes.size()))
        throw std::out_of_range(fmt::format("UILotteryPanel: no gift box {} (the row has {})", i, m_boxes.size()));
    return *m_boxes[static_cast<std::size_t>(i)];
}

void UILotteryPanel::OnInit() {
    SpriteAtlas::EnsureAssetKind(m_s.cache);
    m_loader = std::make_unique<ResourceLoader>(m_s.cache);
    m_atlas = m_loader->Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
    // Needs the atlas loaded above: M_sprite would otherwise return empty sprites for the whole
    // template.
    M_buildTemplate();
    m_canvasGroup = &Root().AddComponent<FadeGroup>(0.0f);
}

void UILotteryPanel::OnOpen(const std::any&) {
    m_nowOpenBoxCount = 0;
    m_closing = false;
    // M_buildBoxes only forgets the old pointers; the old nodes must already have been destroyed
    // by OnClose, or two rows would share the group.
    M_buildBoxes();
    const auto info = m_s.unlockObjFacade.M_GetUnlockInfoWith1Of3();
    m_imgTitle->SetSprite(info ? M_sprite(info->m_ImageName) : Sprite{});

    // Undoes the input lock that M_closeLottery left behind at the previous closing.
    m_canvasGroup->SetInteractable(true);
    m_canvasGroup->SetBlocksRaycasts(true);
    OpenBag() += m_s.scheduler.Start(OpenIE());
    OpenBag() += m_s.bus.Subscribe<Event_OpenGiftBox>([this](const Event_OpenGiftBox&) { M_onOpenGiftBox(); });
    OpenBag() += m_btnClose->OnClick([this] {
        m_s.audio.PlaySound(ClickSound);
        // Published before M_closeLottery, so the object id is read before that object is won or
        // passed by. Closing by the timer skips this event.
        m_s.bus.Publish(Event_SDK_OpenInterstitialAd{InterstitialAdName::InterstitialAd_UnlockWith1Of3_NO,
                                                     AdsEventInfo{m_s.levelFacade.Level(), m_s.unlockObjFacade.M_GetNowUnlockObjsWith1Of3Id()},
                                                     {}});
        M_closeLottery();
    });
    // The light behind the prize turns slowly while the panel is open.
    m_turnDisposable.Clear();
    // The panel is a parameter and not a capture: a coroutine keeps its parameters in its frame,
    // whereas captures would die with this temporary lambda at the first suspension.
    m_turnDisposable += m_s.scheduler.Start([](UILotteryPanel* self) -> Sequence {
        Node& light = self->m_imgLight->GetNode();
        while (true) {
            co_await self->m_s.scheduler.NextFrame();
            // 0.6 degrees a frame makes a full turn in 600 frames.
            light.SetLocalRotation(light.LocalRotation() * glm::angleAxis(glm::radians(0.6f), Vec3(0, 0, 1)));
        }
    }(this));
}

void UILotteryPanel::M_fadeTo(float alpha) {
    FadeGroup* g = m_canvasGroup;
    // Ends a fade still running on the group, so an opening and a closing fade never pull at the
    // alpha together.
    m_s.tweens.Kill(g);
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, FadeTime).SetTarget(g);
}

Sequence UILotteryPanel::OpenIE() {
    m_s.tweens.Kill(m_canvasGroup);
    m_canvasGroup->SetAlpha(0);
    m_btnClose->GetNode().SetActive(false);
    co_await m_s.scheduler.NextFrame();
    M_fadeTo(1);
}

void UILotteryPanel::M_onOpenGiftBox() {
    // Without an opened box there is nothing to take away: the way out shows with the first.
    if (m_nowOpenBoxCount == 0) m_btnClose->GetNode().SetActive(true);
    // The count is read before it is raised, so 2 means the third opening. If the player closes by
    // hand during the delay, m_closing turns the late call into a no-op.
    if (m_nowOpenBoxCount == 2) OpenBag() += m_s.scheduler.After(AutoCloseDelay, [this] { M_closeLottery(); });
    ++m_nowOpenBoxCount;
    for (GiftBoxButton* box : m_boxes) box->M_Refresh(m_nowOpenBoxCount);
}

void UILotteryPanel::M_closeLottery() {
    if (m_closing) return;
    m_closing = true;
    m_canvasGroup->SetInteractable(false);
    m_canvasGroup->SetBlocksRaycasts(false);
    OpenBag() += m_s.scheduler.Start(CloseIE());
    // The second box holds the object: with it opened the object is the player's.
    if (m_nowOpenBoxCount >= 2) m_s.unlockObjFacade.M_GetObjWith1Of3();
    else m_s.unlockObjFacade.M_LoseObjWith1Of3();
    // Goes out once the object is settled, without waiting for the fade, so listeners run while
    // the panel is still open.
    m_s.bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart1});
}

Sequence UILotteryPanel::CloseIE() {
    co_await m_s.scheduler.NextFrame();
    M_fadeTo(0);
    co_await m_s.scheduler.Wait(FadeTime);
    // The panel may have been closed by someone else during the wait.
    if (IsOpen()) CloseSelf();
}

void UILotteryPanel::OnClose() {
    m_turnDisposable.Clear();
    m_s.tweens.Kill(m_canvasGroup);
    // Every lottery starts from closed boxes; the store's copies of a won object go with them.
    for (GiftBoxButton* box : m_boxes) {
        if (Node* copy = box->PrizeCopy()) {
            m_s.tweens.Kill(copy);
            copy->GetScene().Destroy(*copy);
        }
        Node& node = box->GetNode();
        // Tweens are killed before their node is destroyed, because they could otherwise still
        // write to it.
        m_s.tweens.Kill(&node);
        node.GetScene().Destroy(node);
    }
    m_boxes.clear();
}
} // namespace atelier
