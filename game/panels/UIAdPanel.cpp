/*
 * Builds the advertisement's controls in OnInit and prepares them for each showing in OnOpen,
 * which stores the data, connects the two buttons and sets the countdown to its full length. No
 * timer runs here: the time left comes in through SetRemaining, and ShowRewarded switches to the
 * final state. SetRemaining divides by the stored length, so it belongs after OnOpen.
 */
#include "game/panels/UIAdPanel.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/panels/UiDialog.hpp"
#include "game/panels/UiPalette.hpp"

#include <algorithm>
#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
UIAdPanel::UIAdPanel(AssetCache* cache) : m_cache(cache) {}
UIAdPanel::~UIAdPanel() = default;

void UIAdPanel::OnInit() {
    // Loaded before any control is made, because the sprite lookups and the choices between white
    // and a palette colour below depend on it.
    m_atlas.Load(m_cache);
    const auto sprite = [this](const char* name) { return m_atlas.Require(name); };
    Node& root = Root();

    // The dim catches every touch: nothing of the game can be pressed while an advertisement plays.
    dialog::AddDim(root, "Img_AdDim", m_atlas, 0.82f);

    Node& c = dialog::AddCard(root, "Img_AdCard", UiPlace::At({0, 20}, {600, 900}), m_atlas).GetNode();

    auto& badge = UiBuilder::AddImage(c, "Img_AdBadge", {{0, 1}, {0, 1}, {0, 1}, {34, -34}, {84, 44}}, sprite("Btn_Lilac"), palette::Soft);
    badge.SetType(ImageType::Sliced);
    badge.SetRaycastTarget(false);
    UiBuilder::AddText(badge.GetNode(), "Text_AdBadge", UiPlace::Fill(), "Ad", 26, Color(1, 1, 1, 1)).SetBold(true);

    // Anchored and aligned to the card's right side, so the text keeps its right edge when the
    // number loses a digit, as from 10 to 9.
    m_countdown = &UiBuilder::AddText(c, "Text_AdCountdown", {{1, 1}, {1, 1}, {1, 1}, {-36, -34}, {260, 44}}, "", 26, palette::Soft);
    m_countdown->SetAlignment(TextAnchor::MiddleRight);

    auto& glow = UiBuilder::AddImage(c, "Img_AdGlow", UiPlace::At({0, 150}, {460, 460}), sprite("Light_Glow"), Color(1, 0.9f, 0.95f, 0.9f));
    glow.SetRaycastTarget(false);
    auto& dress = UiBuilder::AddImage(c, "Img_AdOffer", UiPlace::At({0, 160}, {240, 300}), sprite("Illust_Dress"));
    dress.SetRaycastTarget(false);
    if (!m_atlas.IsLoaded()) dress.SetColor(palette::Rose);
    const struct { Vec2 pos; float size; float angle; } stars[] = {{{-190, 270}, 54, -12}, {{185, 60}, 44, 14}, {{170, 300}, 36, 0}};
    for (const auto& s : stars) {
        auto& star = UiBuilder::AddImage(c, "Img_AdStar", UiPlace::At(s.pos, {s.size, s.size}), sprite("Icon_Star"));
        star.SetRaycastTarget(false);
        star.GetNode().SetLocalEulerDegrees({0, 0, s.angle});
    }

    auto& title = UiBuilder::AddText(c, "Text_AdTitle", UiPlace::At({0, -60}, {540, 70}), "Maison Clementine", 46, palette::Ink);
    title.SetBold(true);
    auto& body = UiBuilder::AddText(c, "Text_AdBody", UiPlace::At({0, -140}, {520, 90}),
                                    "The spring collection is here: soft linen, bright prints, free returns.", 28, palette::Soft);
    body.SetWrap(true);

    m_shop = &UiBuilder::AddButton(c, "Btn_AdShop", UiPlace::At({0, -250}, {380, 96}), sprite("Btn_Pink"), m_atlas.IsLoaded() ? Color(1, 1, 1, 1) : palette::Rose);
    m_shop->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    auto& shopText = UiBuilder::AddText(m_shop->GetNode(), "Text_AdShop", UiPlace::Fill(), "Shop the look", 34, Color(1, 1, 1, 1));
    shopText.SetBold(true);
    // The label covers the whole button, so it gives up touches to let the press reach the button
    // beneath.
    shopText.SetRaycastTarget(false);

    // The reward bar drains from full to empty over the countdown.
    auto& frame = UiBuilder::AddImage(c, "Img_AdBarFrame", {{0.5f, 0}, {0.5f, 0}, {0.5f, 0.5f}, {0, 70}, {500, 36}},
                                      sprite("ProgressBar_Frame"), m_atlas.IsLoaded() ? Color(1, 1, 1, 1) : Color(0.85f, 0.8f, 0.9f, 1));
    frame.SetType(ImageType::Sliced);
    frame.SetRaycastTarget(false);
    // The bar's right edge follows the time left, so its rounded ends keep their shape.
    auto& area = UiBuilder::AddRect(frame.GetNode(), "Img_AdBarArea", UiPlace::Fill(5));
    // The bar sits in its own inset area, so its right anchor is a share of the space inside the
    // frame, not of the frame itself.
    m_bar = &UiBuilder::AddImage(area.GetNode(), "Img_AdBar", UiPlace::Fill(), sprite("ProgressBar_Fill"), m_atlas.IsLoaded() ? Color(1, 1, 1, 1) : palette::Mint);
    m_bar->SetType(ImageType::Sliced);
    m_bar->SetRaycastTarget(false);

    m_close = &UiBuilder::AddButton(root, "Btn_AdClose", UiPlace::At({272, 512}, {84, 84}), sprite("BtnCircle_Lilac"), m_atlas.IsLoaded() ? Color(1, 1, 1, 1) : palette::Soft);
    auto& cross = UiBuilder::AddImage(m_close->GetNode(), "Img_AdClose", UiPlace::Fill(16), sprite("Icon_Close"));
    cross.SetRaycastTarget(false);
}

void UIAdPanel::OnOpen(const std::any& data) {
    const auto* d = std::any_cast<UIAdPanelData>(&data);
    if (!d) throw std::invalid_argument("UIAdPanel: opened without UIAdPanelData");
    // Written as a negated comparison so that NaN is refused along with zero and negative lengths;
    // a length of 0 would later be the divisor of the bar's share.
    if (!(d->seconds > 0)) throw std::invalid_argument(fmt::format("UIAdPanel: countdown of {} s", d->seconds));
    m_data = *d;
    // Set at each opening, since ShowRewarded leaves the button visible from the time before.
    m_close->GetNode().SetActive(m_data.closable);
    // A press only runs the callback from the data, and without one it does nothing; the panel
    // does not close itself.
    OpenBag() += m_close->OnClick([this] {
        if (m_data.onClose) m_data.onClose();
    });
    OpenBag() += m_shop->OnClick([this] {
        if (m_data.onClick) m_data.onClick();
    });
    // Starts with a share of 1, which also brings back a bar that ShowRewarded had hidden.
    SetRemaining(m_data.seconds);
}

void UIAdPanel::SetRemaining(float seconds) {
    seconds = std::max(0.0f, seconds);
    // Rounding up keeps "1 s" on show until the time is practically over. The small subtraction
    // absorbs float error: 3.00005 shows 3, not 4.
    m_countdown->SetText(fmt::format("Reward in {} s", static_cast<int>(std::ceil(seconds - 1e-4f))));
    // With 3 of 5 seconds left the share is 0.6, so the bar ends at 60 % of its area; below 0.35
    // seconds it is hidden.
    const float share = seconds / m_data.seconds;
    m_bar->GetNode().GetComponent<RectTransform>()->SetAnchorMax({share, 1});
    // Shorter than its two rounded ends, the bar would fold over itself.
    m_bar->GetNode().SetActive(share > 0.07f);
}

// The close button appears here even if the panel was opened as not closable.
void UIAdPanel::ShowRewarded() {
    m_countdown->SetText("Reward earned");
    m_bar->GetNode().SetActive(false);
    m_close->GetNode().SetActive(true);
}
} // namespace atelier
