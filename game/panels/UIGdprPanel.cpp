/*
 * Builds a card with a heading, a wrapped text and two buttons once, then arms it anew for each
 * opening. OnOpen copies the caller's data and clears the answered flag; both buttons lead into
 * M_choose, which closes the panel and passes true or false to the callback. The answer itself is
 * not stored here.
 */
#include "game/panels/UIGdprPanel.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/panels/UiDialog.hpp"
#include "game/panels/UiPalette.hpp"

#include <stdexcept>

namespace atelier {
UIGdprPanel::UIGdprPanel(AssetCache* cache) : m_cache(cache) {}
UIGdprPanel::~UIGdprPanel() = default;

void UIGdprPanel::OnInit() {
    m_atlas.Load(m_cache);
    const auto sprite = [this](const char* name) { return m_atlas.Require(name); };
    Node& root = Root();
    dialog::AddDim(root, "Img_GdprDim", m_atlas, 0.6f);
    Node& c = dialog::AddCard(root, "Img_GdprCard", UiPlace::At({0, 0}, {600, 600}), m_atlas).GetNode();
    auto& title = UiBuilder::AddText(c, "Text_GdprTitle", UiPlace::At({0, 210}, {520, 70}), "Your privacy", 48, palette::Ink);
    title.SetBold(true);
    auto& body = UiBuilder::AddText(c, "Text_GdprBody", UiPlace::At({0, 50}, {500, 220}),
                                    "We show optional advertisements for bonuses. With your consent, our partners may "
                                    "use an identifier of this device to choose advertisements that suit you. You can "
                                    "change your choice here at any time.",
                                    27, palette::Soft);
    body.SetWrap(true);

    // Both buttons share one size: their positions lie 270 apart and each is 240 wide, which
    // leaves a gap of 30. The label takes no raycasts, so it cannot catch a touch meant for its
    // button.
    const auto addChoice = [&](const char* name, const char* label, Vec2 pos, const char* bg) -> Button& {
        Button& b = UiBuilder::AddButton(c, name, UiPlace::At(pos, {240, 92}), sprite(bg));
        b.GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
        auto& t = UiBuilder::AddText(b.GetNode(), std::string("Text_") + name, UiPlace::Fill(), label, 32, Color(1, 1, 1, 1));
        t.SetBold(true);
        t.SetRaycastTarget(false);
        return b;
    };
    m_decline = &addChoice("Btn_GdprDecline", "No thanks", {-135, -170}, "Btn_Lilac");
    m_accept = &addChoice("Btn_GdprAccept", "I agree", {135, -170}, "Btn_Pink");
}

void UIGdprPanel::OnOpen(const std::any& data) {
    // The pointer form of any_cast yields null for empty or differently typed data, so a wrong
    // opening throws before any state changes.
    const auto* d = std::any_cast<UIGdprPanelData>(&data);
    if (!d) throw std::invalid_argument("UIGdprPanel: opened without UIGdprPanelData");
    m_data = *d;
    m_answered = false;
    OpenBag() += m_accept->OnClick([this] { M_choose(true); });
    OpenBag() += m_decline->OnClick([this] { M_choose(false); });
}

void UIGdprPanel::M_choose(bool granted) {
    // A second tap in the same frame must not report twice.
    if (m_answered) return;
    m_answered = true;
    // The callback is copied first, so the call below stays valid even if the dialog is opened
    // again meanwhile and m_data is replaced. With an empty callback the dialog just closes.
    auto onChoice = m_data.onChoice;
    CloseSelf();
    if (onChoice) onChoice(granted);
}
} // namespace atelier
