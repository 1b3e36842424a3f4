/*
 * Drives the screen shown while a level is played: heading, progress bar, choice row, nail polish
 * chooser, finger prompt, order card and Next button. OnInit builds the nodes, notes their resting
 * places and subscribes once; from then on bus events and the observables of the level data call
 * the handlers. The current step's descriptor decides how the choice row looks and whether a
 * finished step waits for Next or moves on. Rows are rebuilt over several frames by sequences kept
 * in m_rowBag, so a new request can drop a half-built one, while the subscriptions last for the
 * panel's life in m_lifeBag.
 */
#include "game/panels/UIPlayingPanel.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/render/Material.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "game/content/HtmlColor.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_ChangeTitle.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_ChooseGroupClickState.hpp"
#include "game/types/events/Event_ChooseGroupState.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_PromptState.hpp"
#include "game/types/events/Event_SetChooseNailPolish.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <string_view>

namespace atelier {
namespace {
// The swatch takes what the parser yields; a bad text shows black (the content checker refuses it).
Color SwatchColor(std::string_view text) { return ParseHtmlColor(text).value_or(Color(0, 0, 0, 1)); }

// Looks at direct children only. A node marked for destruction can still be in the list, so it is
// passed over in favour of a living one with the same name; nullptr means there is none.
Node* ChildNamed(const Node& parent, std::string_view name) {
    for (const auto& c : parent.Children())
        if (c->Name() == name && !c->IsDestroyPending()) return c.get();
    return nullptr;
}
} // namespace

UIPlayingPanel::UIPlayingPanel(Services services) : m_s(services) {}

UIPlayingPanel::~UIPlayingPanel() {
    m_rowBag.Clear();
    _openClosePromptDisposable.Clear();
    _promptLoopDisposable.Clear();
    m_lifeBag.Clear();
}

// The template's buttons are told apart by the names "Img" and "Frame". Callers must cope with
// nullptr when a button lacks one.
Node* UIPlayingPanel::PictureOf(const Node& button) { return ChildNamed(button, "Img"); }
Node* UIPlayingPanel::FrameOf(const Node& button) { return ChildNamed(button, "Frame"); }

// Gives nullptr when the registry has no entry for the current state, so callers test it before
// use.
const StepDescriptor* UIPlayingPanel::M_step() const { return m_s.steps.Find(m_s.levelFacade.NowPlayProcessState()); }

bool UIPlayingPanel::M_showsNext() const {
    // A step without a descriptor counts as one that ends by itself: M_onStepComplete then moves
    // on without showing Next.
    const StepDescriptor* step = M_step();
    return step && step->NextButton;
}

Sprite UIPlayingPanel::M_sprite(const std::string& name) const {
    return m_atlas.Get(name);
}

void UIPlayingPanel::OnInit() {
    m_atlas.Load(m_s.cache);
    M_buildTemplate();

    _canvasGroup = &Root().AddComponent<FadeGroup>(0.0f);
    _chooseCanvasGroup = &m_chooseGroup->AddComponent<FadeGroup>(1.0f);
    // The resting places are read once, before anything has moved. Later slides aim at these
    // values and not at the current position, so interrupted slides do not add up to a drift.
    m_startNextButtonX = m_btnNext->GetNode().LocalPosition().x;
    m_startGroupChooseY = m_chooseGroup->LocalPosition().y;
    m_startNailPolishY = m_chooseNailPolish->LocalPosition().y;
    // Comes after the groups and resting places are set, since the handlers use them.
    M_subscribe();
    m_imgPrompt->GetNode().SetActive(false);
}

void UIPlayingPanel::M_subscribe() {
    EventBus& bus = m_s.bus;
    m_lifeBag += bus.Subscribe<Event_ChangeTitle>([this](const Event_ChangeTitle& e) {
        m_texTitle->SetText(e.Title);
        // The heading card has room for about sixteen letters at full size beside the level
        // card; longer headings are set smaller so they stay whole.
        constexpr float kFullSize = 44.0f, kFullLetters = 16.0f;
        const float letters = static_cast<float>(e.Title.size());
        // Twenty letters give 44 * 16 / 20 = 35.2. From 28 letters on the result would fall below
        // 26 (44 * 16 / 28 is about 25.1), so the size stays at 26.
        m_texTitle->SetFontSize(letters > kFullLetters ? std::max(26.0f, kFullSize * kFullLetters / letters) : kFullSize);
        // Both layout parts are off between headings; they are switched on here to measure the new
        // text, and TitleFitIE switches them off once that is done.
        m_titleBg->GetComponent<ContentSizeFitter>()->SetEnabled(true);
        m_titleBg->GetComponent<HorizontalLayoutGroup>()->SetEnabled(true);
        m_lifeBag += m_s.scheduler.Start(TitleFitIE());
    });
    m_lifeBag += _setProcessActive.Subscribe([this](const bool& on) { m_sliderProcess->GetNode().SetActive(on); });
    m_lifeBag += m_s.dataInGame.Process().Subscribe([this](const int& p) { M_onProcess(p); });
    m_lifeBag += m_s.dataInGame.StepComplete().Subscribe([this](const bool& c) { M_onStepComplete(c); });
    m_lifeBag += bus.Subscribe<Event_ChooseGroupState>([this](const Event_ChooseGroupState& e) { M_showChooseGroup(e._showGroup); });
    // Only fades the row; its place and its buttons' response are the business of
    // M_showChooseGroup.
    m_lifeBag += bus.Subscribe<Event_ChooseGroupClickState>([this](const Event_ChooseGroupClickState& e) {
        FadeGroup* g = _chooseCanvasGroup;
        m_s.tweens.Kill(g);
        m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, e._showGroup ? 1.0f : 0.0f, 0.2f).SetTarget(g);
    });
    m_lifeBag += bus.Subscribe<Event_ChooseButtonClick>([this](const Event_ChooseButtonClick& e) {
        // A makeup row keeps its decorated frames; the other rows mark the pick.
        const StepDescriptor* step = M_step();
        if (!step || step->Row != PlayingPanelRow::Makeup) M_selectFrame(e._index);
    });
    m_lifeBag += bus.Subscribe<Event_PromptState>([this](const Event_PromptState& e) {
        // Type 2 switches its node at once, type 1 goes through the fading prompt, and other types
        // do nothing.
        if (e.m_Type == 2) m_promptNewCut->SetActive(e._show);
        else if (e.m_Type == 1) M_openPrompt(e._show);
    });
    m_lifeBag += bus.Subscribe<Event_SetChooseNailPolish>([this](const Event_SetChooseNailPolish& e) {
        if (!e.m_Active) {
            m_chooseNailPolish->SetActive(false);
            return;
        }
        // Building and sliding run side by side. Both sit in m_rowBag, so the next choice row
        // event or OnClose also stops them.
        m_rowBag += m_s.scheduler.Start(BuildNailPolishIE());
        m_rowBag += m_s.scheduler.Start(SlideNailPolishIE());
    });
    m_lifeBag += m_btnNext->OnClick([this] {
        m_s.bus.Publish(Event_GameProcessNext{});
        // Sends false to M_onStepComplete, which slides the button out; that branch does not ask
        // for the step, so it does not matter if the event above has already changed it.
        m_s.dataInGame.StepComplete().SetValue(false);
        m_s.audio.PlaySound(ClickSound);
    });
}

void UIPlayingPanel::M_onProcess(int process) {
    // Minus one hides the bar, other negative values leave it untouched, and zero or more shows
    // it: 42 sets the slider to 42 and the text to "42%".
    if (process == -1) {
        _setProcessActive.SetValue(false);
        return;
    }
    if (process < 0) return; // a step between bars (-10 before the first) leaves the bar as it is
    _setProcessActive.SetValue(true);
    m_sliderProcess->SetValue(static_cast<float>(process));
    m_texProcess->SetText(fmt::format("{0}%", process));
}

void UIPlayingPanel::M_onStepComplete(bool complete) {
    if (!complete) {
        M_showNext(false);
        return;
    }
    if (M_showsNext()) {
        M_showNext(true);
        return;
    }
    // Steps that end by themselves move on at once; resetting the flag hides Next again.
    m_s.bus.Publish(Event_GameProcessNext{});
    // This writes to the observable whose change is being handled. The false it sends ends in the
    // first branch above, so the step is advanced only once.
    m_s.dataInGame.StepComplete().SetValue(false);
}

void UIPlayingPanel::M_showNext(bool show) {
    Node& next = m_btnNext->GetNode();
    // A slide-out still under way would finish by deactivating a button that has just been shown
    // again.
    m_s.tweens.Kill(&next);
    // Pressed once: it takes no second press while it slides away.
    m_btnNext->SetInteractable(show);
    const float hiddenX = m_startNextButtonX + NextHiddenOffsetX;
    if (show) {
        next.SetActive(true);
        m_s.tweens.LocalMoveX(next, m_startNextButtonX, 0.2f);
        return;
    }
    // An inactive button needs no slide. It is only placed at the hidden spot, so that the next
    // showing starts from there.
    if (!next.ActiveSelf()) {
        Vec3 p = next.LocalPosition();
        next.SetLocalPosition(Vec3(hiddenX, p.y, p.z));
        return;
    }
    Node* n = &next;
    m_s.tweens.LocalMoveX(next, hiddenX, 0.2f).OnComplete([n] { n->SetActive(false); });
}

void UIPlayingPanel::M_showChooseGroup(bool show) {
    m_s.tweens.Kill(m_chooseGroup);
    // Drops a row still being built; two builders at work on the same children would destroy and
    // fill each other's buttons.
    m_rowBag.Clear();
    if (show) {
        m_rowBag += m_s.scheduler.Start(ShowChooseGroupIE());
        return;
    }
    m_s.tweens.LocalMoveY(*m_chooseGroup, m_startGroupChooseY + ChooseHiddenOffsetY, 0.2f);
    // The buttons stop answering as the slide begins, not when the row is out of sight.
    M_setChooseButtonsInteractable(false);
}

void UIPlayingPanel::M_setChooseButtonsInteractable(bool on) {
    for (const auto& child : m_chooseGroup->Children())
        if (auto* b = child->GetComponent<Button>()) b->SetInteractable(on);
}

void UIPlayingPanel::M_selectFrame(int index) {
    int i = 0;
    for (const auto& child : m_chooseGroup->Children()) {
        // Nodes waiting for destruction do not count, so the index matches the place in the list
        // of needs. An index that fits no button leaves them all unselected.
        if (child->IsDestroyPending()) continue;
        if (Node* frame = FrameOf(*child))
            if (auto* img = frame->GetComponent<Image>()) img->SetSprite(M_sprite(i == index ? SelectedFrame : UnselectedFrame));
        ++i;
    }
}

void UIPlayingPanel::OnOpen(const std::any&) {
    Node& next = m_btnNext->GetNode();
    // Slides left from the last opening are stopped before the nodes are set to their hidden
    // places, or they would pull them away again.
    m_s.tweens.Kill(&next);
    m_s.tweens.Kill(m_chooseGroup);
    m_s.tweens.Kill(_canvasGroup);
    next.SetLocalPosition(Vec3(m_startNextButtonX + NextHiddenOffsetX, next.LocalPosition().y, next.LocalPosition().z));
    next.SetActive(m_s.dataInGame.StepComplete().Value() && M_showsNext());
    const Vec3 g = m_chooseGroup->LocalPosition();
    // The row starts out hidden and comes in only when an Event_ChooseGroupState asks for it.
    m_chooseGroup->SetLocalPosition(Vec3(g.x, m_startGroupChooseY + ChooseHiddenOffsetY, g.z));
    _canvasGroup->SetAlpha(0);
    m_titleGroup->SetActive(false);
    OpenBag() += m_s.scheduler.Start(FadeInIE());
    OpenBag() += m_s.scheduler.Start(OrderCardIE());
}

void UIPlayingPanel::OnShow() {
    // VIP levels have a numbering of their own: ordinary level 12 asks for "LevelTarget_12", VIP
    // level 12 for "VipLevelTarget_12".
    const std::string name = m_s.levelFacade.m_IsVipLevel() ? fmt::format("VipLevelTarget_{}", m_s.levelFacade.VipLevel())
                                                            : fmt::format("LevelTarget_{}", m_s.levelFacade.LevelReal());
    m_imgOrder->SetSprite(M_sprite(name));
}

// Stops what is moving but leaves m_lifeBag alone: the subscriptions were made in OnInit and would
// not be made again at the next opening.
void UIPlayingPanel::OnClose() {
    _openClosePromptDisposable.Clear();
    _promptLoopDisposable.Clear();
    m_rowBag.Clear();
    Node& order = *m_imgOrder->GetNode().Parent();
    m_s.tweens.Kill(&order);
    m_s.tweens.Kill(_canvasGroup);
}

Sequence UIPlayingPanel::FadeInIE() {
    co_await m_s.scheduler.Wait(1.0f);
    FadeGroup* g = _canvasGroup;
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, 1.0f, 0.5f).SetTarget(g);
}

// Shows the order large before it takes its place. The card jumps to the middle at 0.1 s, tilted
// and doubled, holds for 2 s and flies back until 2.6 s. FadeInIE starts alongside and makes the
// panel visible between 1 and 1.5 s, so the jump itself goes unseen and the large card is what
// appears first.
Sequence UIPlayingPanel::OrderCardIE() {
    Node& card = *m_imgOrder->GetNode().Parent();
    m_s.tweens.Kill(&card);
    // Read before the jump, because the flight at the end returns the card to these values.
    const Vec3 position = card.LocalPosition();
    const Quat rotation = card.LocalRotation();
    const Vec3 scale = card.LocalScale();
    co_await m_s.scheduler.Wait(0.1f);
    card.SetLocalPosition(Vec3(0));
    card.SetLocalEulerDegrees(Vec3(0, 0, 15));
    card.SetLocalScale(Vec3(2));
    co_await m_s.scheduler.Wait(2.0f);
    m_s.tweens.LocalMove(card, position, 0.5f);
    m_s.tweens.LocalRotate(card, rotation, 0.5f);
    m_s.tweens.Scale(card, scale, 0.5f);
}

Sequence UIPlayingPanel::TitleFitIE() {
    // Laid out once before the fitting goes off again: the canvas lays out after the sequences,
    // so switching it off at this frame's end would leave the heading at its old width.
    co_await m_s.scheduler.NextFrame();
    co_await m_s.scheduler.WaitEndOfFrame();
    m_titleBg->GetComponent<ContentSizeFitter>()->SetEnabled(false);
    m_titleBg->GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
}

Sequence UIPlayingPanel::ShowChooseGroupIE() {
    // Started, not awaited: the row slides in after 0.21 s whether or not the builder has
    // finished. Sharing m_rowBag lets one Clear stop both sequences.
    m_rowBag += m_s.scheduler.Start(BuildChooseRowIE());
    co_await m_s.scheduler.Wait(0.21f);
    m_s.tweens.LocalMoveY(*m_chooseGroup, m_startGroupChooseY, 0.7f);
    M_setChooseButtonsInteractable(true);
}

Sequence UIPlayingPanel::BuildChooseRowIE() {
    Node& row = *m_chooseGroup;
    row.GetComponent<HorizontalLayoutGroup>()->SetEnabled(true);
    // The first button stays as the base of the new row, and the rest go one by one. A destroyed
    // node can remain a child for a while, so the loop waits a frame and checks the pending mark
    // to avoid destroying it twice.
    while (row.ChildCount() > 1) {
        if (!row.Child(1)->IsDestroyPending()) row.GetScene().Destroy(*row.Child(1));
        co_await m_s.scheduler.NextFrame();
    }
    const std::vector<int> needs = m_s.levelFacade.NeedIndexes();
    // Starts at 1 because the kept button serves the first need: three needs add two buttons.
    for (std::size_t i = 1; i < needs.size(); ++i) M_addChooseButton(row).SetLocalScale(Vec3(1));
    M_selectFrame(0);
    const PlayProcessStates kind = m_s.levelFacade.NowPlayProcessState();
    m_s.log.Infof("UIPlayingPanel: choice row for {}", ToString(kind));
    const StepDescriptor* step = M_step();
    const PlayingPanelRow rowKind = step ? step->Row : PlayingPanelRow::None;

    // Bounds both lists at once. With no needs it is 0, and the kept button is not repainted.
    const std::size_t n = std::min(needs.size(), row.ChildCount());
    // The kept button may still have the shape of a makeup row, so it is turned back into a swatch
    // before either branch looks for a RawImage.
    if (rowKind == PlayingPanelRow::Colours || rowKind == PlayingPanelRow::Patterns)
        for (std::size_t i = 0; i < n; ++i) co_await SwatchButtonIE(*row.Child(i));
    if (rowKind == PlayingPanelRow::Colours) {
        const auto& colors = m_s.levelFacade.Colors();
        for (std::size_t i = 0; i < n; ++i) {
            Node& button = *row.Child(i);
            const auto it = colors.find(needs[i]);
            if (Node* pic = PictureOf(button))
                if (auto* raw = pic->GetComponent<RawImage>()) {
                    // The colour texts are stored without their hash, which is put in front here.
                    // A need that has no colour hands over an empty text, so the end iterator is
                    // not read.
                    raw->SetColor(SwatchColor(it == colors.end() ? std::string() : "#" + it->second));
                    // The kept button may carry the print of an earlier pattern row, which would
                    // show through the colour.
                    raw->SetTexture(nullptr);
                }
            if (auto* own = button.GetComponent<Image>()) button.DestroyComponent(*own);
            // Without the button's own image the frame is what a finger meets.
            if (Node* frame = FrameOf(button))
                if (auto* img = frame->GetComponent<Image>()) img->SetRaycastTarget(true);
        }
        // Picks the first colour through the same event that this panel's own subscriber answers
        // by marking the frame. Pattern rows do likewise; a makeup row starts with nothing picked.
        m_s.bus.Publish(Event_ChooseButtonClick{0});
    } else if (rowKind == PlayingPanelRow::Patterns) {
        for (std::size_t i = 0; i < n; ++i) {
            Node& button = *row.Child(i);
            // Need 3 looks for "Mat_Brush_3" and shows that material's main texture.
            const std::string material = fmt::format("Mat_Brush_{}", needs[i]);
            if (Node* pic = PictureOf(button))
                if (auto* raw = pic->GetComponent<RawImage>()) {
                    // A brush without its material shows a plain white swatch rather than failing the step.
                    raw->SetTexture(m_s.cache.HasBuilt<Material>(material)
                                        ? m_atlas.Loader().Load<Material>("resources://" + material)->GetTexture("_MainTex")
                                        : nullptr);
                    // White leaves the print untinted; a kept button would otherwise hold the
                    // colour of an earlier row.
                    raw->SetColor(Color(1, 1, 1, 1));
                }
            // Colour and makeup rows strip the button's own image, so a kept button gets it back
            // here.
            if (!button.GetComponent<Image>()) button.AddComponent<Image>(M_sprite("Panel_Bg")).SetType(ImageType::Sliced);
        }
        m_s.bus.Publish(Event_ChooseButtonClick{0});
    } else if (rowKind == PlayingPanelRow::Makeup) {
        for (std::size_t i = 0; i < n; ++i) co_await MakeupButtonIE(*row.Child(i), needs[i]);
    }
    // The row is laid out once before the layout goes off again (the canvas lays out after the
    // sequences, so a bare next-frame wait could switch it off unseen).
    co_await m_s.scheduler.NextFrame();
    co_await m_s.scheduler.WaitEndOfFrame();
    row.GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
}

// The row keeps its first button from step to step: after a makeup row it is a picture in a
// decorated frame, and a colour or print row needs it a swatch again (it showed the last
// accessory instead of the colour).
Sequence UIPlayingPanel::SwatchButtonIE(Node& button) {
    Node* pic = PictureOf(button);
    // A RawImage means the button is a swatch already, and then nothing is touched.
    if (!pic || pic->GetComponent<RawImage>()) co_return;
    if (auto* img = pic->GetComponent<Image>()) {
        // The old Image gets a frame to go before the RawImage takes its place; MakeupButtonIE
        // makes the opposite swap in the same way.
        pic->DestroyComponent(*img);
        co_await m_s.scheduler.NextFrame();
    }
    pic->AddComponent<RawImage>("Img", Color(1, 1, 1, 1)).SetRaycastTarget(false);
    // Undoes the 0.7 scale a makeup row leaves on the picture.
    pic->SetLocalScale(Vec3(1));
    if (Node* frame = FrameOf(button)) {
        // Last among the siblings, so the frame is drawn over the swatch; a makeup row puts it
        // first, behind the picture. Its touches go off here, and the colour branch turns them on
        // again once the button has lost its own image.
        frame->SetSiblingIndex(static_cast<int>(button.ChildCount()) - 1);
        if (auto* img = frame->GetComponent<Image>()) img->SetRaycastTarget(false);
    }
}

Sequence UIPlayingPanel::MakeupButtonIE(Node& button, int need) {
    Node* pic = PictureOf(button);
    if (!pic) co_return;
    // Only a swatch needs the swap; a button kept from an earlier makeup row already has an Image
    // and just gets a new sprite.
    if (auto* raw = pic->GetComponent<RawImage>()) {
        pic->DestroyComponent(*raw);
        co_await m_s.scheduler.NextFrame();
        pic->AddComponent<Image>();
    }
    co_await m_s.scheduler.NextFrame();
    if (auto* img = pic->GetComponent<Image>()) {
        img->SetSprite(M_sprite(fmt::format("Makeup_{}", need)));
        // The picture takes its sprite's own size and is then scaled: one 200 wide appears 140
        // wide.
        img->SetNativeSize();
        img->SetRaycastTarget(false);
    }
    pic->SetLocalScale(Vec3(0.7f));
    Node* frame = FrameOf(button);
    if (frame)
        if (auto* img = frame->GetComponent<Image>()) {
            // Replaces the plain frame that M_selectFrame(0) set earlier in the build. The click
            // handler skips makeup rows, so the decoration is not overwritten by a pick.
            img->SetSprite(M_sprite(fmt::format("装饰框_{}", m_s.random.Range(1, 4))));
            // The frame becomes the button's face once its own image goes: it takes the touches.
            img->SetRaycastTarget(true);
        }
    co_await m_s.scheduler.NextFrame();
    // First among the siblings puts the decorated frame behind the picture, so it does not cover
    // the accessory.
    if (frame) frame->SetSiblingIndex(0);
    if (auto* own = button.GetComponent<Image>()) button.DestroyComponent(*own);
}

Sequence UIPlayingPanel::BuildNailPolishIE() {
    // The wait lets SlideNailPolishIE, started right after this, lower the chooser before it
    // becomes visible.
    co_await m_s.scheduler.NextFrame();
    Node& row = *m_nailPolishGroup;
    m_chooseNailPolish->SetActive(true);
    row.GetComponent<HorizontalLayoutGroup>()->SetEnabled(true);
    // Clears down to the first button in the manner of BuildChooseRowIE, and that button again
    // serves the first need.
    while (row.ChildCount() > 1) {
        if (!row.Child(1)->IsDestroyPending()) row.GetScene().Destroy(*row.Child(1));
        co_await m_s.scheduler.NextFrame();
    }
    const std::vector<int> needs = m_s.levelFacade.NeedIndexes();
    for (std::size_t i = 1; i < needs.size(); ++i) M_addPolishButton(row).SetLocalScale(Vec3(1));
    const std::size_t n = std::min(needs.size(), row.ChildCount());
    for (std::size_t i = 0; i < n; ++i)
        if (Node* pic = PictureOf(*row.Child(i)))
            if (auto* img = pic->GetComponent<Image>()) img->SetSprite(M_sprite(fmt::format("NailPolish_{}", needs[i])));
    // The row is laid out once before the layout goes off again (the canvas lays out after the
    // sequences, so a bare next-frame wait could switch it off unseen).
    co_await m_s.scheduler.NextFrame();
    co_await m_s.scheduler.WaitEndOfFrame();
    row.GetComponent<HorizontalLayoutGroup>()->SetEnabled(false);
}

Sequence UIPlayingPanel::SlideNailPolishIE() {
    // The shown place is the template's, so a second opening during a slide cannot drift it down.
    Node& chooser = *m_chooseNailPolish;
    m_s.tweens.Kill(&chooser);
    const Vec3 p = chooser.LocalPosition();
    chooser.SetLocalPosition(Vec3(p.x, m_startNailPolishY + PolishSlideOffsetY, p.z));
    co_await m_s.scheduler.NextFrame();
    m_s.tweens.LocalMoveY(chooser, m_startNailPolishY, 0.5f);
}

void UIPlayingPanel::M_openPrompt(bool open) {
    if (open) {
        // Cancels a closing that is still waiting; it would otherwise deactivate the prompt
        // shortly after it had been opened again.
        _openClosePromptDisposable.Clear();
        _openClosePromptDisposable += m_s.scheduler.Start(OpenPromptIE());
    } else {
        _openClosePromptDisposable += m_s.scheduler.Start(ClosePromptIE());
    }
}

namespace {
// Reads the picture's alpha and writes it to picture and text alike, so the two fade in step. The
// tween is filed under the image, while the breathing is filed under its node, so either can be
// killed without the other.
Tween FadePrompt(TweenManager& tweens, Image* img, Text* text, float to) {
    return tweens
        .To([img] { return img->Alpha(); },
            [img, text](float a) {
                img->SetAlpha(a);
                text->SetAlpha(a);
            },
            to, 0.25f)
        .SetTarget(img);
}
} // namespace

Sequence UIPlayingPanel::OpenPromptIE() {
    Image* img = m_imgPrompt;
    // Made transparent before the node is activated, so the prompt does not flash at full strength
    // for a frame.
    img->SetAlpha(0);
    m_texPrompt->SetAlpha(0);
    co_await m_s.scheduler.NextFrame();
    img->GetNode().SetActive(true);
    co_await m_s.scheduler.NextFrame();
    m_s.tweens.Kill(img);
    FadePrompt(m_s.tweens, img, m_texPrompt, 1.0f);
    // Leaves a single breathing loop, even when the prompt is opened while an earlier one still
    // runs.
    _promptLoopDisposable.Clear();
    _promptLoopDisposable += m_s.scheduler.Start(BreathIE());
}

Sequence UIPlayingPanel::BreathIE() {
    Node& node = m_imgPrompt->GetNode();
    // Dropping the earlier loop ends its sequence but not a scale tween already started, which
    // would disturb the reset to 1 below.
    m_s.tweens.Kill(&node);
    co_await m_s.scheduler.NextFrame();
    node.SetLocalScale(Vec3(1));
    co_await m_s.scheduler.NextFrame();
    // A pulse alone read as "tap" and the old line said "swipe"; the cut runs only while the finger
    // stays down, so the hand spends most of its loop pressed, squeezing a little as if holding on.
    const Sprite lifted = M_sprite(PromptIdleSprite);
    const Sprite pressed = M_sprite(PromptPressSprite);
    // Each wait lasts as long as the tween before it, so the three scalings follow one another
    // without overlap. The loop runs until _promptLoopDisposable is cleared.
    for (;;) {
        m_imgPrompt->SetSprite(lifted);
        m_s.tweens.Scale(node, PromptLiftScale, PromptLiftTime).SetEase(Ease::OutQuad);
        co_await m_s.scheduler.Wait(PromptLiftTime);
        m_s.tweens.Scale(node, 1.0f, PromptPressTime).SetEase(Ease::InQuad);
        co_await m_s.scheduler.Wait(PromptPressTime);
        m_imgPrompt->SetSprite(pressed);
        m_s.tweens.Scale(node, PromptHoldScale, PromptHoldTime).SetEase(Ease::InOutQuad);
        co_await m_s.scheduler.Wait(PromptHoldTime);
    }
}

Sequence UIPlayingPanel::ClosePromptIE() {
    Image* img = m_imgPrompt;
    m_s.tweens.Kill(img);
    FadePrompt(m_s.tweens, img, m_texPrompt, 0.0f);
    // Equals the length of FadePrompt's tween, so the node goes inactive only when it has faded; a
    // change to one needs the other changed too.
    co_await m_s.scheduler.Wait(0.25f);
    img->GetNode().SetActive(false);
    // The hand keeps moving during the fade and is stopped here. The loop goes first, then its
    // last scale tween, and the sprite returns to the lifted hand for the next opening.
    _promptLoopDisposable.Clear();
    m_s.tweens.Kill(&img->GetNode());
    img->SetSprite(M_sprite(PromptIdleSprite));
}
} // namespace atelier
