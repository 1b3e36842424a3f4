// The start panel's controls, laid out for a portrait phone (720 x 1280 reference): settings in the
// top-left corner (the coin counter holds the right), the day bar under it, the order bubble over
// the customer's head, the store and furniture buttons at the sides, and the Start button — or the
// VIP offer with its advertisement badge and a small close button — at the bottom.
#include "game/panels/UIStartPanel.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/panels/UiPalette.hpp"

namespace atelier {
namespace {
constexpr Vec2 kTop{0.5f, 1};
constexpr Vec2 kTopLeft{0, 1};

Text& AddLabel(Node& parent, const std::string& name, const UiPlace& place, const std::string& text,
               float size, Color outline, float outlineWidth = 4) {
    auto& t = UiBuilder::AddText(parent, name, place, text, size, palette::White);
    t.SetBold(true);
    t.SetOutline(outlineWidth, outline);
    t.SetRaycastTarget(false);
    return t;
}

Image& AddPicture(Node& parent, const std::string& name, const UiPlace& place, const Sprite& sprite,
                  Color color = palette::White) {
    auto& img = UiBuilder::AddImage(parent, name, place, sprite, color);
    img.SetPreserveAspect(true);
    img.SetRaycastTarget(false);
    return img;
}

// A soft drop shadow under a round or card-shaped control, drawn first.
void AddShadow(Node& parent, const std::string& name, Vec2 position, Vec2 size, const Sprite& sprite,
               Vec2 anchor, ImageType type) {
    auto& s = UiBuilder::AddImage(
        parent, name, UiPlace::At(position + Vec2(0, -8), size + Vec2(6, 6), anchor), sprite, palette::Shadow);
    s.SetType(type);
    s.SetRaycastTarget(false);
}

// A round side button: a pastel disc with its icon and a caption across its foot.
Button& AddRoundButton(Node& root, const std::string& name, Vec2 position, const Sprite& disc,
                       const Sprite& icon, const std::string& caption, Color captionOutline) {
    constexpr float kSize = 150;
    // The button's own graphic is a clear touch area, so the shadow under the disc slides with it.
    auto& button =
        UiBuilder::AddButton(root, name, UiPlace::At(position, {kSize, kSize}), {}, Color(1, 1, 1, 0));
    AddShadow(button.GetNode(), "Shadow", {0, 0}, {kSize, kSize}, disc, {0.5f, 0.5f}, ImageType::Simple);
    AddPicture(button.GetNode(), "Disc", UiPlace::Fill(), disc);
    AddPicture(button.GetNode(), "Icon", UiPlace::At({0, 12}, {92, 92}), icon);
    AddLabel(button.GetNode(), "Caption", UiPlace::At({0, -58}, {200, 50}), caption, 34, captionOutline);
    return button;
}
} // namespace

void UIStartPanel::M_buildTemplate() {
    Node& root = Root();
    const Sprite card = M_sprite("Panel_Bg");

    // Settings: the top-left corner, clear of the coin counter on the right.
    auto& settings = UiBuilder::AddButton(root, "Btn_Settings", UiPlace::At({84, -84}, {120, 120}, kTopLeft),
                                          M_sprite("BtnCircle_Sky"));
    AddPicture(settings.GetNode(), "Icon", UiPlace::At({0, 0}, {80, 80}), M_sprite("Icon_Settings"));
    m_btnSettings = &settings;

    // The day bar: today's number, one dot per level of the day, tomorrow's number.
    Node& level =
        UiBuilder::AddRect(root, "LevelDisplay", UiPlace::At({0, -200}, {640, 120}, kTop)).GetNode();
    auto& dayCaption = AddLabel(level, "Tex_Day", UiPlace::At({0, 72}, {300, 48}), "DAY", 34, palette::RoseDeep);
    dayCaption.SetOutline(3, palette::Cream);
    dayCaption.SetColor(palette::RoseDeep);
    m_imgLevelBg = &UiBuilder::AddImage(level, "Img_LevelBg", UiPlace::At({0, 0}, {460, 108}), card, palette::Cream);
    m_imgLevelBg->SetType(ImageType::Sliced);
    m_imgLevelBg->SetRaycastTarget(false);
    m_group = &UiBuilder::AddRect(level, "Group", UiPlace::At({0, 0}, {460, 108})).GetNode();
    auto& row = m_group->AddComponent<HorizontalLayoutGroup>();
    row.spacing = 16;
    row.padding = {18, 18, 0, 0};
    row.SetEnabled(false);
    m_group->AddComponent<ContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained)
        .SetEnabled(false);
    auto& now = UiBuilder::AddImage(*m_group, "Day_Now", UiPlace::At({-180, 0}, {84, 84}),
                                    M_sprite("BtnCircle_Pink"));
    now.SetRaycastTarget(false);
    m_levelNow = &AddLabel(now.GetNode(), "Level_Now", UiPlace::Fill(), "1", 44, palette::RoseDeep);
    M_addLevelDot(*m_group).SetLocalPosition(Vec3(-100, 0, 0));
    auto& next = UiBuilder::AddImage(*m_group, "Day_Next", UiPlace::At({180, 0}, {84, 84}),
                                     M_sprite("BtnCircle_Lilac"));
    next.SetRaycastTarget(false);
    m_levelNext =
        &AddLabel(next.GetNode(), "Level_Next", UiPlace::Fill(), "2", 44, Color(0.45f, 0.36f, 0.62f, 1));

    // The order bubble: a thought beside the customer's head. Target itself sits on the head (it
    // is placed there when she arrives) and the card floats to her right, clear of the day bar.
    m_target = &UiBuilder::AddRect(root, "Target", UiPlace::At({0, 0}, {40, 40})).GetNode();
    const Vec2 cardAt{205, 0};
    // Child 0 is the card with its shadow, child 1 the picture the reveal sets.
    Node& cardNode = UiBuilder::AddRect(*m_target, "Bubble", UiPlace::At(cardAt, {190, 190})).GetNode();
    AddShadow(cardNode, "Shadow", {0, 0}, {190, 190}, card, {0.5f, 0.5f}, ImageType::Sliced);
    auto& bubbleCard = UiBuilder::AddImage(cardNode, "Card", UiPlace::Fill(), card, palette::White);
    bubbleCard.SetType(ImageType::Sliced);
    bubbleCard.SetRaycastTarget(false);
    AddPicture(*m_target, "Img_Target", UiPlace::At(cardAt, {162, 162}), {});
    AddPicture(*m_target, "Tail_Big", UiPlace::At({88, -4}, {30, 30}), M_sprite("BtnCircle_Pink"));
    AddPicture(*m_target, "Tail_Small", UiPlace::At({58, -14}, {16, 16}), M_sprite("BtnCircle_Pink"));

    // Side buttons: the furniture room on the left, the store on the right.
    m_btnFurniture = &AddRoundButton(root, "Btn_Furniture", {-262, -150}, M_sprite("BtnCircle_Mint"),
                                     M_sprite("Icon_Furniture"), "Decor", Color(0.25f, 0.55f, 0.42f, 1));
    m_btnStore = &AddRoundButton(root, "Btn_Store", {262, -150}, M_sprite("BtnCircle_Lemon"),
                                 M_sprite("Icon_Store"), "Store", palette::GoldDeep);

    // Start: a big pink button for the thumb.
    const Vec2 startPos{0, -470};
    auto& start =
        UiBuilder::AddButton(root, "Btn_Start", UiPlace::At(startPos, {440, 156}), M_sprite("Btn_Pink"));
    start.GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    AddPicture(start.GetNode(), "Icon", UiPlace::At({-130, 4}, {84, 84}), M_sprite("Icon_Play"));
    AddLabel(start.GetNode(), "Tex_Start", UiPlace::At({40, 4}, {260, 100}), "START", 68, palette::RoseDeep, 5);
    m_btnStart = &start;

    // The VIP offer: a golden button with the advertisement badge, and a small close button.
    auto& vip =
        UiBuilder::AddButton(root, "Btn_VIP_Start", UiPlace::At(startPos, {460, 156}), M_sprite("Btn_Lemon"));
    vip.GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    auto& badge = UiBuilder::AddImage(vip.GetNode(), "AdBadge", UiPlace::At({-150, 4}, {104, 104}),
                                      M_sprite("BtnCircle_Sky"));
    badge.SetRaycastTarget(false);
    m_imgAdsLoading = &AddPicture(badge.GetNode(), "Img_AdsLoading", UiPlace::At({0, 0}, {72, 72}),
                                  M_sprite(AdLoadingSprite));
    AddLabel(vip.GetNode(), "Tex_VIP", UiPlace::At({56, 24}, {300, 76}), "VIP", 62, palette::GoldDeep, 5);
    AddLabel(vip.GetNode(), "Tex_VIP_Sub", UiPlace::At({56, -36}, {300, 44}), "Watch to serve her", 28,
             palette::GoldDeep, 3);
    m_btnVipStart = &vip;
    // A finger-sized touch area around a small visible cross.
    auto& close =
        UiBuilder::AddButton(root, "Btn_VIP_Close", UiPlace::At(startPos + Vec2(236, 100), {120, 120}),
                             M_sprite("White"), Color(1, 1, 1, 0));
    AddPicture(close.GetNode(), "Icon", UiPlace::At({0, 0}, {68, 68}), M_sprite("Icon_Close"));
    m_btnVipClose = &close;
}

Node& UIStartPanel::M_addLevelDot(Node& group) {
    auto& dot =
        UiBuilder::AddImage(group, "LevelDot", UiPlace::At({0, 0}, {52, 52}), M_sprite(IdleDotSprite));
    dot.SetRaycastTarget(false);
    return dot.GetNode();
}
} // namespace atelier
