// The salesman's panel on a portrait phone (720 x 1280, centre anchors): the offer's heading and
// the salesman's speech bubble at the top, leaving him in view on the stage, then the reel in its
// card behind the flashing frame, the spin button and the quiet way to pass the offer by.
#include "game/panels/UIModelsTakeObjPanel.hpp"

#include "engine/scene/Node.hpp"
#include "game/panels/UiDialog.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectMask.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

#include <fmt/format.h>

namespace atelier {
namespace {
const Color kOfferDim(0.16f, 0.10f, 0.22f, 0.45f);
const Color kOfferCream(1.0f, 0.97f, 0.92f, 1);
const Color kOfferInk(0.36f, 0.25f, 0.39f, 1);
const Color kOfferRose(0.93f, 0.42f, 0.58f, 1);
constexpr float kReelY = -250;
} // namespace

void UIModelsTakeObjPanel::M_buildTemplate() {
    Node& root = Root();
    UiBuilder::AddImage(root, "Img_Dim", UiPlace::Fill(), M_sprite("White"), kOfferDim);

    m_tip = &dialog::Label(root, "Tip", UiPlace::At({0, 450}, {660, 110}), "Special offer!", 80, palette::White, kOfferRose, 7).GetNode();

    // The speech bubble, its tail pointing down at the salesman.
    // The tail goes first, so the bubble's rim is drawn over its root.
    Image& tail = dialog::Picture(root, "Img_BubbleTail", UiPlace::At({40, 252}, {46, 46}), M_sprite("White"), Color(0.96f, 0.62f, 0.72f, 1));
    tail.GetNode().SetLocalEulerDegrees({0, 0, 45});
    Image& bubble = dialog::Picture(root, "Img_Bubble", UiPlace::At({150, 310}, {380, 130}), M_sprite("Panel_Bg"), palette::White);
    bubble.SetType(ImageType::Sliced);
    m_textTitle = &dialog::Label(bubble.GetNode(), "Text_Title", UiPlace::At({0, 4}, {350, 110}), "NEW ?", 46, kOfferInk, palette::White, 0);

    // The reel's card, the window that clips the pictures, and the frame over it.
    Image& card = dialog::Picture(root, "Img_ReelCard", UiPlace::At({0, kReelY}, {340, 260}), M_sprite("Panel_Bg"), kOfferCream);
    card.SetType(ImageType::Sliced);
    Node& roulettist = UiBuilder::AddRect(root, "Roulettist", UiPlace::At({0, kReelY}, {340, 260})).GetNode();
    Image& left = dialog::Picture(roulettist, "Img_PointerL", UiPlace::At({-150, 0}, {40, 40}), M_sprite("White"), kOfferRose);
    left.GetNode().SetLocalEulerDegrees({0, 0, 45});
    Image& right = dialog::Picture(roulettist, "Img_PointerR", UiPlace::At({150, 0}, {40, 40}), M_sprite("White"), kOfferRose);
    right.GetNode().SetLocalEulerDegrees({0, 0, 45});

    Node& window = UiBuilder::AddRect(root, "ReelWindow", UiPlace::At({0, kReelY}, {230, 150})).GetNode();
    window.AddComponent<RectMask>();
    // The reel's origin is the middle of the window: an item at local Y 0 sits centred in it.
    m_itemImage = &UiBuilder::AddRect(window, "ItemImage", UiPlace::At({0, 0}, {0, 0})).GetNode();
    for (int i = 0; i < ItemCount; ++i) {
        Node& item = UiBuilder::AddRect(*m_itemImage, fmt::format("Item_{}", i), UiPlace::At({0, 132.0f * i}, {130, 130})).GetNode();
        dialog::Picture(item, "Img_Picture", UiPlace::Fill(), {}).SetPreserveAspect(true);
        m_items.push_back(&item);
    }

    m_border = &UiBuilder::AddRect(root, "Border", UiPlace::At({0, kReelY}, {250, 170})).GetNode();
    dialog::Picture(*m_border, "Img_Frame", UiPlace::Fill(), M_sprite("选中框"));
    dialog::Picture(*m_border, "Img_FrameLight", UiPlace::Fill(-10), M_sprite("Light_Glow"), Color(1.0f, 0.9f, 0.5f, 0.55f));

    m_btnGet = &UiBuilder::AddButton(root, "Btn_Get", UiPlace::At({0, -455}, {440, 136}), M_sprite("Btn_Pink"));
    m_btnGet->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    m_imgLoadingAds = &dialog::Picture(m_btnGet->GetNode(), "Img_LoadingAds", UiPlace::At({-140, 4}, {78, 78}), M_sprite("AdsLoading"));
    m_imgLoadingAds->SetPreserveAspect(true);
    dialog::Label(m_btnGet->GetNode(), "Tex_Get", UiPlace::At({40, 4}, {260, 90}), "Spin!", 60, palette::White, Color(0.74f, 0.28f, 0.44f, 1), 4);

    // A text that carries a button: the quiet way to pass the offer by.
    m_btnLose = &UiBuilder::AddButton(root, "Btn_Lose", UiPlace::At({0, -580}, {320, 84}), M_sprite("White"), Color(1, 1, 1, 0));
    dialog::Label(m_btnLose->GetNode(), "Tex_Lose", UiPlace::Fill(), "No, thanks", 40, kOfferCream, kOfferInk, 3);
}
} // namespace atelier
