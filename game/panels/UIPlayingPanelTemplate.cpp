// The playing panel's controls, laid out for a portrait phone (720 x 1280 reference, centre
// anchors so that the moving parts keep plain local positions): order card top left, heading and
// progress at the top, the prompt in the middle, Next bottom right, the choice rows at the bottom.
#include "game/panels/UIPlayingPanel.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/panels/ChooseButtonClick.hpp"
#include "game/panels/UiPalette.hpp"

namespace atelier {
namespace {
constexpr float kChooseButton = 128;

// A soft drop shadow behind a card, as its own sibling drawn first.
void AddShadow(Node& parent, const std::string& name, Vec2 position, Vec2 size, const Sprite& sprite) {
    auto& s = UiBuilder::AddImage(parent, name, UiPlace::At(position + Vec2(0, -8), size + Vec2(8, 8)), sprite, palette::Shadow);
    s.SetType(ImageType::Sliced);
    s.SetRaycastTarget(false);
}
} // namespace

void UIPlayingPanel::M_buildTemplate() {
    Node& root = Root();
    const Sprite card = M_sprite("Panel_Bg");

    // Step icons of an older layout; kept hidden.
    m_titleGroup = &UiBuilder::AddRect(root, "TitleGroup", UiPlace::At({0, 560}, {600, 80})).GetNode();

    // Heading: a pill behind the text, sized to it while a new heading is set.
    auto& titleBg = UiBuilder::AddImage(root, "Title_Bg", UiPlace::At({88, 545}, {360, 92}), card, palette::Cream);
    titleBg.SetType(ImageType::Sliced);
    titleBg.SetRaycastTarget(false);
    m_titleBg = &titleBg.GetNode();
    auto& fitter = m_titleBg->AddComponent<ContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained);
    fitter.SetEnabled(false);
    auto& titleRow = m_titleBg->AddComponent<HorizontalLayoutGroup>();
    titleRow.padding = {36, 36, 0, 0};
    // The heading takes its text's width, so the pill hugs it.
    titleRow.childControlWidth = true;
    titleRow.SetEnabled(false);
    m_texTitle = &UiBuilder::AddText(*m_titleBg, "Tex_Title", UiPlace::At({0, 0}, {280, 70}), "", 38, palette::Ink);
    m_texTitle->SetBold(true);

    // Progress: a rounded bar with the percentage on its right.
    auto& barFrame = UiBuilder::AddImage(root, "Slider_Process", UiPlace::At({30, 460}, {380, 44}), M_sprite("ProgressBar_Frame"));
    barFrame.SetRaycastTarget(false);
    Node& bar = barFrame.GetNode();
    auto& fillArea = UiBuilder::AddRect(bar, "Fill Area", UiPlace::Fill(6));
    auto& fill = UiBuilder::AddImage(fillArea.GetNode(), "Fill", UiPlace::Fill(), M_sprite("ProgressBar_Fill"));
    fill.SetRaycastTarget(false);
    m_sliderProcess = &bar.AddComponent<Slider>("Slider_Process", 0.0f, 100.0f);
    m_sliderProcess->SetFillRect(fill.GetNode().GetComponent<RectTransform>());
    // Left-aligned just past the bar's end, so a wider "100%" grows rightwards instead of over the bar.
    m_texProcess = &UiBuilder::AddText(bar, "Tex_Process", UiPlace::At({254, 0}, {112, 50}), "0%", 32, palette::Ink);
    m_texProcess->SetAlignment(TextAnchor::MiddleLeft);
    m_texProcess->SetBold(true);
    m_texProcess->SetOutline(3, palette::Cream);
    bar.SetActive(false);

    // The order card: the customer's wish, top left.
    AddShadow(root, "Order_Shadow", {-262, 500}, {170, 210}, card);
    auto& orderCard = UiBuilder::AddImage(root, "Order", UiPlace::At({-262, 500}, {170, 210}), card, Color(1, 1, 1, 1));
    orderCard.SetType(ImageType::Sliced);
    orderCard.SetRaycastTarget(false);
    m_imgOrder = &UiBuilder::AddImage(orderCard.GetNode(), "Img_Order", UiPlace::Fill(10), {});
    m_imgOrder->SetPreserveAspect(true);
    m_imgOrder->SetRaycastTarget(false);

    // Next: a thumb-sized mint button, bottom right above the choice row.
    auto& next = UiBuilder::AddButton(root, "Btn_Next", UiPlace::At({230, -330}, {200, 120}), card, palette::Mint);
    next.GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    m_btnNext = &next;
    auto& nextText = UiBuilder::AddText(next.GetNode(), "Tex_Next", UiPlace::Fill(), "Next", 46, Color(1, 1, 1, 1));
    nextText.SetBold(true);
    nextText.SetOutline(3, Color(0.25f, 0.55f, 0.42f, 1));
    nextText.SetRaycastTarget(false);

    // Choice row: button 0 is the template the steps' rows are copied from.
    auto& chooseBg = UiBuilder::AddRect(root, "ChooseGroup", UiPlace::At({0, -530}, {700, 170}));
    m_chooseGroup = &chooseBg.GetNode();
    auto& row = m_chooseGroup->AddComponent<HorizontalLayoutGroup>();
    row.spacing = 14;
    row.SetEnabled(false);
    M_addChooseButton(*m_chooseGroup);

    // Cutting prompt: the hand that shows the cut, with a short line under it. The timeline cut runs
    // while the finger is down anywhere, so the hand presses and holds; it sits below the hem, off
    // the dotted line it is teaching.
    m_imgPrompt = &UiBuilder::AddImage(root, "Img_Prompt", UiPlace::At({40, -350}, {128, 160}), M_sprite(PromptIdleSprite));
    m_imgPrompt->SetRaycastTarget(false);
    m_texPrompt = &UiBuilder::AddText(m_imgPrompt->GetNode(), "Tex_Prompt", UiPlace::At({-40, -115}, {420, 60}), "Hold to cut!", 40,
                                      Color(1, 1, 1, 1));
    m_texPrompt->SetBold(true);
    m_texPrompt->SetOutline(4, palette::Rose);
    m_texPrompt->SetRaycastTarget(false);

    // Free cutting: a banner telling the player any cut will do.
    m_promptNewCut = &UiBuilder::AddRect(root, "Prompt_NewCut", UiPlace::At({0, 330}, {520, 90})).GetNode();
    auto& freeBg = UiBuilder::AddImage(*m_promptNewCut, "Bg", UiPlace::Fill(), card, palette::Rose);
    freeBg.SetType(ImageType::Sliced);
    freeBg.SetRaycastTarget(false);
    auto& freeText = UiBuilder::AddText(*m_promptNewCut, "Tex", UiPlace::Fill(), "Cut it your way!", 40, Color(1, 1, 1, 1));
    freeText.SetBold(true);
    freeText.SetRaycastTarget(false);
    m_promptNewCut->SetActive(false);

    // Nail-polish chooser: a tray of bottles at the bottom.
    m_chooseNailPolish = &UiBuilder::AddRect(root, "ChooseNailPolish", UiPlace::At({0, -520}, {700, 200})).GetNode();
    auto& tray = UiBuilder::AddImage(*m_chooseNailPolish, "Tray", UiPlace::Fill(), card, palette::Cream);
    tray.SetType(ImageType::Sliced);
    tray.SetRaycastTarget(false);
    m_nailPolishGroup = &UiBuilder::AddRect(*m_chooseNailPolish, "NailPolishGroup", UiPlace::Fill(10)).GetNode();
    auto& polishRow = m_nailPolishGroup->AddComponent<HorizontalLayoutGroup>();
    polishRow.spacing = 12;
    polishRow.SetEnabled(false);
    M_addPolishButton(*m_nailPolishGroup);
    m_chooseNailPolish->SetActive(false);
}

Node& UIPlayingPanel::M_addChooseButton(Node& row) {
    auto& button = UiBuilder::AddButton(row, "ChooseButton", UiPlace::At({0, 0}, {kChooseButton, kChooseButton}), M_sprite("Panel_Bg"),
                                        palette::Cream);
    button.GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    Node& node = button.GetNode();
    auto& picture = UiBuilder::AddRawImage(node, "Img", UiPlace::At({0, 0}, {96, 96}));
    picture.SetRaycastTarget(false);
    auto& frame = UiBuilder::AddImage(node, "Frame", UiPlace::At({0, 0}, {kChooseButton, kChooseButton}), M_sprite(UnselectedFrame));
    frame.SetRaycastTarget(false);
    node.AddComponent<ChooseButtonClick>(m_s.bus, m_s.audio);
    return node;
}

Node& UIPlayingPanel::M_addPolishButton(Node& row) {
    auto& button = UiBuilder::AddButton(row, "PolishButton", UiPlace::At({0, 0}, {120, 170}), M_sprite("White"), Color(1, 1, 1, 0));
    Node& node = button.GetNode();
    auto& frame = UiBuilder::AddImage(node, "Frame", UiPlace::At({0, -60}, {110, 30}), M_sprite("Panel_Bg"), palette::Shadow);
    frame.SetRaycastTarget(false);
    auto& picture = UiBuilder::AddImage(node, "Img", UiPlace::At({0, 0}, {110, 160}), {});
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    node.AddComponent<ChooseButtonClick>(m_s.bus, m_s.audio);
    return node;
}
} // namespace atelier
