/*
 * Builds a shop panel with three purchase cards and handles its fading. OnInit makes the controls
 * once and connects them for the panel's whole life; each opening only resets the fade and
 * refreshes the cards. A card's click is passed to its BuyFurnitureButton, and an upgrade event
 * makes the panel fade away for a while and return. Closing and returning are delayed by timers in
 * separate bags, so each can be cancelled when the other takes over.
 */
#include "game/panels/UIFurniturePanel.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/panels/BuyFurnitureButton.hpp"
#include "game/types/events/Event_UI_ClsoeFurniturePanel.hpp"
#include "game/types/events/Event_UpgradeFurnitureLevel.hpp"
#include "game/panels/UiPalette.hpp"

namespace atelier {
namespace {
// Card centres are 232 apart, so a width of 212 leaves a gap of 20 between neighbours.
constexpr Vec2 kCard{212, 330};

const char* GroupTitle(FurnitureLocation group) {
    switch (group) {
    case FurnitureLocation::Left: return "Boutique";
    case FurnitureLocation::Middle: return "Display";
    case FurnitureLocation::Right: return "Lounge";
    }
    // Reached only by a value outside the three groups; the card then has an empty heading.
    return "";
}

// Keeps a decorative image from catching touches meant for the button it lies on. It returns the
// same image so the call can wrap its creation.
Image& Decor(Image& image) {
    image.SetRaycastTarget(false);
    return image;
}
} // namespace

UIFurniturePanel::UIFurniturePanel(Services services) : m_s(services) {}

// The timers, clicks and event subscription all call back into this panel, so they are released
// before its members go.
UIFurniturePanel::~UIFurniturePanel() {
    m_closeBag.Clear();
    m_hideBag.Clear();
    m_lifeBag.Clear();
}

Sprite UIFurniturePanel::M_sprite(const std::string& name) const {
    return m_atlas.Get(name);
}

// The order matters: the template needs the loaded atlas, and the loop below needs the buttons the
// template creates.
void UIFurniturePanel::OnInit() {
    m_atlas.Load(m_s.cache);
    M_buildTemplate();
    m_canvasGroup = &Root().AddComponent<FadeGroup>(0.0f);

    for (std::size_t i = 0; i < 3; ++i) {
        BuyFurnitureButton* buy = m_buyButtons[i];
        // The pointer is captured by value, so each click keeps its own card after the loop has
        // ended.
        m_lifeBag += m_buttons[i]->OnClick([this, buy] {
            m_s.audio.PlaySound(ClickSound);
            buy->M_Execute();
        });
    }
    m_lifeBag += m_btnClose->OnClick([this] {
        m_s.audio.PlaySound(ClickSound);
        // Cancels a return still pending after an upgrade, which would otherwise fade the panel
        // back in while it closes.
        m_hideBag.Clear();
        m_canvasGroup->SetInteractable(false);
        M_fadeTo(0.0f, CloseFadeTime);
        m_closeBag.Clear();
        // The event and the actual close wait until the fade has had its time. Clearing the bag
        // first leaves a single closing timer, however often the button is pressed.
        m_closeBag += m_s.scheduler.After(CloseFadeTime, [this] {
            m_s.bus.Publish(Event_UI_ClsoeFurniturePanel{});
            CloseSelf();
        });
    });
    // This subscription outlasts a closing, so M_onUpgrade checks for itself that the panel is
    // open.
    m_lifeBag += m_s.bus.Subscribe<Event_UpgradeFurnitureLevel>([this](const Event_UpgradeFurnitureLevel&) { M_onUpgrade(); });
}

void UIFurniturePanel::OnOpen(const std::any&) {
    // The panel is kept between openings: every opening fades in from nothing and shows the coins
    // earned since the last one.
    m_closeBag.Clear();
    // A timer left from the last opening would otherwise close or fade this one. Both bags are
    // emptied before the new fade starts.
    m_hideBag.Clear();
    m_canvasGroup->SetAlpha(0.0f);
    m_canvasGroup->SetInteractable(true);
    M_fadeTo(1.0f, FadeInTime);
    for (BuyFurnitureButton* buy : m_buyButtons)
        if (buy) buy->M_Refresh();
}

// Replaces any running fade and starts from the current alpha, so turning back halfway does not
// jump. The group is the tween's target, which is how the next call finds the one to kill.
void UIFurniturePanel::M_fadeTo(float alpha, float seconds) {
    FadeGroup* g = m_canvasGroup;
    m_s.tweens.Kill(g);
    m_s.tweens.To([g] { return g->Alpha(); }, [g](float a) { g->SetAlpha(a); }, alpha, seconds).SetTarget(g);
}

// Fades out, takes no input while hidden, then fades back in. The hidden time counts from the
// start of the fade out. A further upgrade meanwhile starts the wait again, so the panel returns
// once, after the last one.
void UIFurniturePanel::M_onUpgrade() {
    if (!IsOpen()) return;
    m_canvasGroup->SetInteractable(false);
    M_fadeTo(0.0f, UpgradeFadeTime);
    m_hideBag.Clear();
    m_hideBag += m_s.scheduler.After(UpgradeHiddenTime, [this] {
        m_canvasGroup->SetInteractable(true);
        M_fadeTo(1.0f, UpgradeFadeTime);
    });
}

// Creates the controls from back to front: a shadow is added before its card so that it lies
// behind it.
void UIFurniturePanel::M_buildTemplate() {
    Node& root = Root();
    const Sprite card = M_sprite("Panel_Bg");

    // The heading: a cream card below the coin counter, with the close button on its right.
    auto& headShadow = Decor(UiBuilder::AddImage(root, "Title_Shadow", UiPlace::At({-40, 422}, {508, 148}), card, palette::Shadow));
    headShadow.SetType(ImageType::Sliced);
    auto& head = Decor(UiBuilder::AddImage(root, "Title_Bg", UiPlace::At({-40, 430}, {500, 140}), card, palette::Cream));
    head.SetType(ImageType::Sliced);
    auto& icon = Decor(UiBuilder::AddImage(head.GetNode(), "Img_Title", UiPlace::At({-180, 0}, {92, 92}), M_sprite("Icon_Furniture")));
    icon.SetPreserveAspect(true);
    auto& title = UiBuilder::AddText(head.GetNode(), "Tex_Title", UiPlace::At({50, 22}, {360, 64}), "My Shop", 50, palette::Ink);
    title.SetBold(true);
    title.SetRaycastTarget(false);
    auto& sub = UiBuilder::AddText(head.GetNode(), "Tex_Subtitle", UiPlace::At({50, -30}, {360, 44}), "Make it lovelier!", 30, palette::Soft);
    sub.SetRaycastTarget(false);

    m_btnClose = &UiBuilder::AddButton(root, "Btn_Close", UiPlace::At({272, 430}, {124, 124}), M_sprite("BtnCircle_Lilac"));
    Decor(UiBuilder::AddImage(m_btnClose->GetNode(), "Img_Close", UiPlace::Fill(24), M_sprite("Icon_Close")));

    // The slots follow the enum's order, because OnInit pairs m_buttons[i] with m_buyButtons[i].
    // With centres at -232, 0 and 232, the outer cards reach 338 to either side.
    m_buttons[0] = &M_addBuyCard(root, FurnitureLocation::Left, -232);
    m_buttons[1] = &M_addBuyCard(root, FurnitureLocation::Middle, 0);
    m_buttons[2] = &M_addBuyCard(root, FurnitureLocation::Right, 232);
}

// Builds one card and gathers the controls its BuyFurnitureButton works with into a View. The
// group's numeric value indexes both the names and m_buyButtons, so the three groups must stay
// numbered 0 to 2.
Button& UIFurniturePanel::M_addBuyCard(Node& root, FurnitureLocation group, float x) {
    static const char* const names[] = {"Btn_Left", "Btn_Middle", "Btn_Right"};
    const Vec2 at{x, -440};
    const Sprite card = M_sprite("Panel_Bg");
    // The shadow measures 220 by 338 and sits 9 lower, so it shows mainly below the card. It hangs
    // on the root, not on the button.
    auto& shadow = Decor(UiBuilder::AddImage(root, std::string(names[static_cast<int>(group)]) + "_Shadow",
                                             UiPlace::At(at + Vec2(0, -9), kCard + Vec2(8, 8)), card, palette::Shadow));
    shadow.SetType(ImageType::Sliced);

    Button& button = UiBuilder::AddButton(root, names[static_cast<int>(group)], UiPlace::At(at, kCard), M_sprite("FurnitureBg_Money"));
    Node& node = button.GetNode();
    BuyFurnitureButton::View view;
    view.m_ImgOfBg = node.GetComponent<Image>();
    view.m_ImgOfBg->SetType(ImageType::Sliced);

    auto& name = UiBuilder::AddText(node, "Tex_Group", UiPlace::At({0, 128}, {200, 44}), GroupTitle(group), 30, palette::Ink);
    name.SetBold(true);
    name.SetRaycastTarget(false);
    auto& glow = Decor(UiBuilder::AddImage(node, "Img_Glow", UiPlace::At({0, 36}, {176, 150}), card, Color(1, 1, 1, 0.55f)));
    glow.SetType(ImageType::Sliced);
    view.m_ImgOfPresentation = &Decor(UiBuilder::AddImage(node, "Img_Presentation", UiPlace::At({0, 36}, {150, 150})));
    view.m_ImgOfPresentation->SetPreserveAspect(true);
    view.m_TextOfLevel = &UiBuilder::AddText(node, "Tex_Level", UiPlace::At({0, -62}, {200, 48}), "", 34, Color(1, 1, 1, 1));
    view.m_TextOfLevel->SetBold(true);
    view.m_TextOfLevel->SetOutline(4, palette::Ink);
    view.m_TextOfLevel->SetRaycastTarget(false);

    // The price: a white pill with a coin and the amount.
    auto& coin = Decor(UiBuilder::AddImage(node, "Coin", UiPlace::At({0, -124}, {176, 64}), card, palette::Pill));
    coin.SetType(ImageType::Sliced);
    // The view takes the pill's node, so the coin and the price inside it can be shown or hidden
    // together.
    view.m_Coin = &coin.GetNode();
    view.m_ImageOfCoin = &Decor(UiBuilder::AddImage(*view.m_Coin, "Img_Coin", UiPlace::At({-52, 0}, {50, 50}), M_sprite("Icon_Coin")));
    view.m_TextOfPrice = &UiBuilder::AddText(*view.m_Coin, "Tex_Price", UiPlace::At({22, 0}, {110, 52}), "", 34, palette::Ink);
    view.m_TextOfPrice->SetBold(true);
    view.m_TextOfPrice->SetRaycastTarget(false);

    // The advertisement: the same pill with the waiting indicator and "FREE".
    auto& ads = Decor(UiBuilder::AddImage(node, "Ads", UiPlace::At({0, -124}, {176, 64}), card, palette::Pill));
    // This pill has the same place and size as the price pill, so only one of them should be
    // visible at a time.
    ads.SetType(ImageType::Sliced);
    view.m_Ads = &ads.GetNode();
    view.m_ImgOfAdsState = &Decor(UiBuilder::AddImage(*view.m_Ads, "Img_AdsState", UiPlace::At({-52, 0}, {48, 48}), M_sprite("AdsLoading")));
    auto& free = UiBuilder::AddText(*view.m_Ads, "Tex_Free", UiPlace::At({22, 0}, {110, 52}), "FREE", 34, palette::Ink);
    free.SetBold(true);
    free.SetRaycastTarget(false);

    // Added last because the view is passed to the component here and must already be filled in.
    m_buyButtons[static_cast<std::size_t>(group)] =
        &node.AddComponent<BuyFurnitureButton>(BuyFurnitureButton::Services{m_s.bus, m_s.facade, m_s.dataSave, m_atlas.Atlas()}, view, group);
    return button;
}
} // namespace atelier
