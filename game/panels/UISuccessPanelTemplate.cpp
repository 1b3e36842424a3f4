// The success panel's controls for a portrait phone (720 x 1280 reference, centre anchors): the
// photo as a tilted instant print with a ribbon across its top, the coin reward under it, the card
// of the next collectable filling up, and a big Claim button at the bottom.
#include "game/panels/UISuccessPanel.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RawImage.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/panels/UiPalette.hpp"

namespace atelier {
namespace {

constexpr Vec2 kPrintSize{400, 590};
constexpr Vec2 kPhotoSize{360, 486}; // the photo's 425 x 573 shape, shrunk to fit the print

Image& Card(Node& parent, const std::string& name, Vec2 position, Vec2 size, const Sprite& sprite, Color color) {
    auto& shadow = UiBuilder::AddImage(parent, name + "_Shadow", UiPlace::At(position + Vec2(0, -10), size + Vec2(10, 10)), sprite,
                                       palette::Shadow);
    shadow.SetType(ImageType::Sliced);
    shadow.SetRaycastTarget(false);
    auto& card = UiBuilder::AddImage(parent, name, UiPlace::At(position, size), sprite, color);
    card.SetType(ImageType::Sliced);
    card.SetRaycastTarget(false);
    return card;
}

Text& Label(Node& parent, const std::string& name, const UiPlace& place, std::string text, float size, Color color) {
    auto& t = UiBuilder::AddText(parent, name, place, std::move(text), size, color);
    t.SetBold(true);
    t.SetRaycastTarget(false);
    return t;
}
} // namespace

void UISuccessPanel::M_buildTemplate() {
    Node& root = Root();
    const Sprite card = M_sprite("Panel_Bg");

    // A soft veil over the shop so the result reads at arm's length; it also keeps touches off the stage.
    UiBuilder::AddImage(root, "Backdrop", UiPlace::Fill(), M_sprite("White"), palette::Backdrop);

    // The result card: the photo print, its ribbon and caption; it pops in when the photo is ready.
    m_message = &UiBuilder::AddRect(root, "Message", UiPlace::At({0, 185}, {kPrintSize.x + 80, kPrintSize.y + 60})).GetNode();
    auto& glow = UiBuilder::AddImage(*m_message, "Img_Glow", UiPlace::At({0, 0}, {760, 760}), M_sprite("Light_Glow"),
                                     Color(1, 0.95f, 0.8f, 0.75f));
    glow.SetRaycastTarget(false);
    Node& print = UiBuilder::AddRect(*m_message, "Print", UiPlace::At({0, 0}, kPrintSize)).GetNode();
    print.SetLocalEulerDegrees(Vec3(0, 0, -3));
    Card(print, "Img_Print", {0, 0}, kPrintSize, card, palette::White);
    const float photoY = kPrintSize.y / 2 - 20 - kPhotoSize.y / 2;
    auto& mount = UiBuilder::AddImage(print, "Img_PhotoMount", UiPlace::At({0, photoY}, kPhotoSize + Vec2(6, 6)), M_sprite("White"),
                                      Color(0.9f, 0.86f, 0.84f, 1));
    mount.SetRaycastTarget(false);
    m_picture = &UiBuilder::AddRawImage(print, "Picture", UiPlace::At({0, photoY}, kPhotoSize), Color(1, 1, 1, 1));
    m_picture->SetRaycastTarget(false);
    const float captionY = -kPrintSize.y / 2 + (kPrintSize.y - 20 - kPhotoSize.y) / 2;
    Label(print, "Tex_Caption", UiPlace::At({0, captionY}, {360, 70}), "Perfect look!", 36, palette::RoseDeep);
    for (float x : {-160.0f, 160.0f}) {
        auto& star = UiBuilder::AddImage(print, "Img_Star", UiPlace::At({x, captionY}, {44, 44}), M_sprite("Icon_Star"));
        star.SetRaycastTarget(false);
    }
    // The ribbon across the top of the print.
    auto& ribbon = UiBuilder::AddImage(*m_message, "Img_Ribbon", UiPlace::At({0, kPrintSize.y / 2 + 5}, {470, 100}), M_sprite("Btn_Pink"),
                                       palette::White);
    ribbon.SetType(ImageType::Sliced);
    ribbon.SetRaycastTarget(false);
    auto& title = Label(ribbon.GetNode(), "Tex_Title", UiPlace::Fill(), "Level Complete!", 50, palette::White);
    title.SetOutline(4, palette::RoseDeep);
    for (float x : {-205.0f, 205.0f}) {
        auto& sparkle = UiBuilder::AddImage(*m_message, "Img_Sparkle", UiPlace::At({x, kPrintSize.y / 2 + 60}, {56, 56}),
                                            M_sprite("Icon_Sparkle"));
        sparkle.SetRaycastTarget(false);
    }

    // The reward: a cream pill with the coin and the amount. The group stands a little right of
    // centre so that the amount, not the icon, sits under the photo.
    m_reward = &UiBuilder::AddRect(root, "Reward", UiPlace::At({0, -190}, {330, 104})).GetNode();
    Card(*m_reward, "Img_RewardBg", {-31, 0}, {330, 104}, card, palette::Cream);
    auto& coin = UiBuilder::AddImage(*m_reward, "Img_Coin", UiPlace::At({-150, 0}, {96, 96}), M_sprite("Icon_Coin"));
    coin.SetRaycastTarget(false);
    m_textCoin = &Label(*m_reward, "Text_Coin", UiPlace::At({10, 0}, {210, 90}), "0", 62, palette::Ink);
    m_textCoin->SetOutline(3, palette::Cream);
    m_imgMultiple = &UiBuilder::AddImage(*m_reward, "Img_Multiple", UiPlace::At({120, 40}, {72, 72}), M_sprite("BtnCircle_Lemon"));
    m_imgMultiple->SetRaycastTarget(false);
    Label(m_imgMultiple->GetNode(), "Tex_Multiple", UiPlace::Fill(), "x2", 30, palette::Ink);

    // The next collectable: its shadow, the coloured picture rising through it, and the percentage.
    m_unlock = &UiBuilder::AddRect(root, "Unlock", UiPlace::At({0, -345}, {440, 150})).GetNode();
    Card(*m_unlock, "Img_UnlockBg", {0, 0}, {440, 150}, card, palette::White);
    auto& well = UiBuilder::AddImage(*m_unlock, "Img_UnlockWell", UiPlace::At({-135, 0}, {130, 130}), card, Color(0.96f, 0.9f, 0.93f, 1));
    well.SetType(ImageType::Sliced);
    well.SetRaycastTarget(false);
    // The shadow is darkened so the coloured picture clearly rises through it.
    m_imgUnlock = &UiBuilder::AddImage(*m_unlock, "Img_Unlock", UiPlace::At({-135, 0}, {116, 116}), {}, Color(0.5f, 0.42f, 0.55f, 1));
    m_imgUnlock->SetPreserveAspect(true);
    m_imgUnlock->SetRaycastTarget(false);
    m_imgUnlockSlider = &UiBuilder::AddImage(*m_unlock, "Img_UnlockSlider", UiPlace::At({-135, 0}, {116, 116}), {});
    m_imgUnlockSlider->SetType(ImageType::Filled);
    m_imgUnlockSlider->SetFillMethod(FillMethod::Vertical);
    m_imgUnlockSlider->SetFillOrigin(FillOrigin::Bottom);
    m_imgUnlockSlider->SetFillAmount(0);
    m_imgUnlockSlider->SetPreserveAspect(true);
    m_imgUnlockSlider->SetRaycastTarget(false);
    Label(*m_unlock, "Tex_UnlockTitle", UiPlace::At({70, 32}, {260, 50}), "New item", 34, palette::RoseDeep);
    m_texUnlockProcess = &Label(*m_unlock, "Tex_UnlockProcess", UiPlace::At({70, -24}, {260, 70}), "0%", 58, palette::Ink);

    // Claim: thumb-sized, the one thing to press.
    m_btnClaim = &UiBuilder::AddButton(root, "Btn_Claim", UiPlace::At({0, -520}, {380, 132}), M_sprite("Btn_Mint"), palette::White);
    m_btnClaim->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    auto& claim = Label(m_btnClaim->GetNode(), "Tex_Claim", UiPlace::Fill(), "Claim", 60, palette::White);
    claim.SetOutline(4, palette::MintDeep);
    m_imgAdsLoading = &UiBuilder::AddImage(m_btnClaim->GetNode(), "Img_AdsLoading", UiPlace::At({150, 0}, {56, 56}), M_sprite("AdsLoading"));
    m_imgAdsLoading->SetRaycastTarget(false);

    // A quieter second way to collect; the panel keeps it hidden.
    m_btnClose = &UiBuilder::AddButton(root, "Btn_Close", UiPlace::At({0, -615}, {260, 50}), M_sprite("White"), Color(1, 1, 1, 0));
    Label(m_btnClose->GetNode(), "Tex_Close", UiPlace::Fill(), "No, thanks", 30, palette::Cream);
}
} // namespace atelier
