// The lottery's controls on a portrait phone (720 x 1280, centre anchors): the call to pick a gift
// at the top, the prize the row holds in its turning light, the three gift boxes side by side,
// each with its open button under it, and the way out at the bottom. The boxes are drawn from
// rounded cards: a body, a lid, a gold ribbon and bow, so they stay crisp at any size.
#include "game/panels/UILotteryPanel.hpp"

#include "engine/scene/Node.hpp"
#include "game/panels/UiDialog.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/meta/GiftBoxButton.hpp"

#include <fmt/format.h>

namespace atelier {
namespace {
const Color kLotteryDim(0.16f, 0.10f, 0.22f, 0.80f);
const Color kLotteryCream(1.0f, 0.97f, 0.92f, 1);
const Color kLotteryRose(0.93f, 0.42f, 0.58f, 1);
const Color kGold(1.0f, 0.80f, 0.32f, 1);
const Color kGoldDeep(0.86f, 0.60f, 0.18f, 1);
constexpr float kRowY = -150;
constexpr float kBoxSpacing = 226;
} // namespace

void UILotteryPanel::M_buildTemplate() {
    Node& root = Root();
    const Sprite glow = M_sprite("Light_Glow");
    // The dim takes every touch: the shop waits behind the lottery.
    UiBuilder::AddImage(root, "Img_Dim", UiPlace::Fill(), M_sprite("White"), kLotteryDim);

    m_tip = &dialog::Label(root, "Tip", UiPlace::At({0, 430}, {660, 120}), "Pick a gift!", 88, palette::White, kLotteryRose, 7).GetNode();

    // The prize: the object in a cream medallion in front of its turning light.
    m_imgLight = &dialog::Picture(root, "Img_Light", UiPlace::At({0, 215}, {560, 560}), glow, Color(1.0f, 0.86f, 0.45f, 0.8f));
    for (int i = 0; i < 6; ++i) {
        Image& beam = dialog::Picture(m_imgLight->GetNode(), "Beam", UiPlace::At({0, 0}, {i % 2 ? 70.0f : 110.0f, 600}), glow,
                              Color(1.0f, 0.94f, 0.72f, i % 2 ? 0.4f : 0.55f));
        beam.GetNode().SetLocalEulerDegrees({0, 0, 30.0f * static_cast<float>(i)});
    }
    Image& medal = dialog::Picture(root, "Img_TitleBg", UiPlace::At({0, 215}, {250, 250}), M_sprite("BtnCircle_Lemon"));
    dialog::Picture(medal.GetNode(), "Img_TitleInner", UiPlace::At({0, 4}, {214, 214}), M_sprite("BtnCircle_Lemon"), kLotteryCream);
    m_imgTitle = &dialog::Picture(medal.GetNode(), "Img_Title", UiPlace::At({0, 4}, {170, 170}), {});
    m_imgTitle->SetPreserveAspect(true);
    Image& ribbon = dialog::Picture(root, "Img_PrizeRibbon", UiPlace::At({0, 69}, {300, 72}), M_sprite("Btn_Coral"));
    ribbon.SetType(ImageType::Sliced);
    dialog::Label(ribbon.GetNode(), "Tex_Prize", UiPlace::Fill(), "WIN ME!", 38, palette::White, Color(0.72f, 0.26f, 0.30f, 1), 3);

    m_chooseButtonGroup = &UiBuilder::AddRect(root, "ChooseButtonGroup", UiPlace::At({0, kRowY}, {3 * kBoxSpacing, 300})).GetNode();

    m_btnClose = &UiBuilder::AddButton(root, "Btn_Close", UiPlace::At({0, -470}, {340, 120}), M_sprite("Btn_Lilac"),
                                       Color(1, 1, 1, 0.95f));
    m_btnClose->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    dialog::Label(m_btnClose->GetNode(), "Tex_Close", UiPlace::Fill(), "Continue", 44, palette::White, Color(0.45f, 0.36f, 0.6f, 1), 3);
}

void UILotteryPanel::M_buildBoxes() {
    // The boxes' own colours; the ribbons are gold on all of them.
    const char* bodies[BoxCount] = {"Btn_Pink", "Btn_Sky", "Btn_Lilac"};
    m_boxes.clear();
    for (int i = 0; i < BoxCount; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * kBoxSpacing;
        Node& box = UiBuilder::AddRect(*m_chooseButtonGroup, fmt::format("GiftBox_{}", i + 1), UiPlace::At({x, 0}, {210, 300})).GetNode();
        GiftBoxButton::View v;

        v.m_ImageOfLight = &dialog::Picture(box, "Img_Light", UiPlace::At({0, 30}, {300, 300}), M_sprite("Light_Glow"), Color(1.0f, 0.9f, 0.55f, 0.95f));
        v.m_ImageOfLight->GetNode().SetActive(false);

        // The closed box: body, lid, ribbon and bow.
        v.m_ShowOfStep1 = &UiBuilder::AddRect(box, "ShowOfStep1", UiPlace::At({0, 30}, {200, 220})).GetNode();
        {
            Node& s = *v.m_ShowOfStep1;
            dialog::Picture(s, "Img_Shadow", UiPlace::At({0, -96}, {170, 30}), M_sprite("Panel_Bg"), Color(0.1f, 0.05f, 0.12f, 0.25f))
                .SetType(ImageType::Sliced);
            dialog::Picture(s, "Img_Body", UiPlace::At({0, -30}, {164, 132}), M_sprite(bodies[i])).SetType(ImageType::Sliced);
            dialog::Picture(s, "Img_RibbonV", UiPlace::At({0, -30}, {30, 132}), M_sprite("White"), kGold);
            dialog::Picture(s, "Img_Lid", UiPlace::At({0, 44}, {192, 52}), M_sprite(bodies[i])).SetType(ImageType::Sliced);
            dialog::Picture(s, "Img_RibbonLid", UiPlace::At({0, 44}, {34, 52}), M_sprite("White"), kGoldDeep);
            Image& bowL = dialog::Picture(s, "Img_BowL", UiPlace::At({-28, 86}, {54, 40}), M_sprite("BtnCircle_Lemon"));
            bowL.GetNode().SetLocalEulerDegrees({0, 0, 20});
            Image& bowR = dialog::Picture(s, "Img_BowR", UiPlace::At({28, 86}, {54, 40}), M_sprite("BtnCircle_Lemon"));
            bowR.GetNode().SetLocalEulerDegrees({0, 0, -20});
            dialog::Picture(s, "Img_Knot", UiPlace::At({0, 80}, {28, 28}), M_sprite("BtnCircle_Coral"));
            dialog::Label(s, "Tex_Question", UiPlace::At({-44, -28}, {56, 80}), "?", 60, palette::White, Color(0.3f, 0.2f, 0.35f, 0.6f), 3);
        }

        // The opened box: the body with its lid flung up and the prize rising out of it.
        v.m_ShowOfStep2 = &UiBuilder::AddRect(box, "ShowOfStep2", UiPlace::At({0, 30}, {200, 220})).GetNode();
        {
            Node& s = *v.m_ShowOfStep2;
            dialog::Picture(s, "Img_Shadow", UiPlace::At({0, -96}, {170, 30}), M_sprite("Panel_Bg"), Color(0.1f, 0.05f, 0.12f, 0.25f))
                .SetType(ImageType::Sliced);
            Image& lid = dialog::Picture(s, "Img_Lid", UiPlace::At({-62, 70}, {176, 48}), M_sprite(bodies[i]));
            lid.SetType(ImageType::Sliced);
            lid.GetNode().SetLocalEulerDegrees({0, 0, 28});
            dialog::Picture(lid.GetNode(), "Img_RibbonLid", UiPlace::At({0, 0}, {30, 48}), M_sprite("White"), kGoldDeep);

            v.m_ResultOfGetCoin = &UiBuilder::AddRect(s, "ResultOfGetCoin", UiPlace::At({0, 40}, {180, 150})).GetNode();
            dialog::Picture(*v.m_ResultOfGetCoin, "Img_Coin", UiPlace::At({0, 22}, {104, 104}), M_sprite("Icon_Coin")).SetPreserveAspect(true);
            v.m_TextOfGetCoinNum = &dialog::Label(*v.m_ResultOfGetCoin, "TextOfGetCoinNum", UiPlace::At({0, -50}, {200, 70}), "0", 54, palette::White,
                                          Color(0.74f, 0.50f, 0.12f, 1), 4);
            v.m_ResultOfGetObj = &dialog::Picture(s, "ResultOfGetObj", UiPlace::At({0, 40}, {150, 150}), {});
            v.m_ResultOfGetObj->SetPreserveAspect(true);

            dialog::Picture(s, "Img_Body", UiPlace::At({0, -40}, {164, 112}), M_sprite(bodies[i])).SetType(ImageType::Sliced);
            dialog::Picture(s, "Img_RibbonV", UiPlace::At({0, -40}, {30, 112}), M_sprite("White"), kGold);
        }

        // Under the box: the free button, or the button that opens it for an advertisement.
        v.m_ButtonOfStep1 = &UiBuilder::AddButton(box, "Btn_Open", UiPlace::At({0, -118}, {190, 84}), M_sprite("Btn_Mint"));
        v.m_ButtonOfStep1->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
        dialog::Label(v.m_ButtonOfStep1->GetNode(), "Tex_Open", UiPlace::Fill(), "FREE", 40, palette::White, Color(0.22f, 0.52f, 0.42f, 1), 3);

        v.m_ButtonOfStep2 = &UiBuilder::AddButton(box, "Btn_OpenAds", UiPlace::At({0, -118}, {190, 84}), M_sprite("Btn_Pink"));
        v.m_ButtonOfStep2->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
        v.m_ImageOfLoadingAds = &dialog::Picture(v.m_ButtonOfStep2->GetNode(), "Img_LoadingAds", UiPlace::At({-52, 2}, {56, 56}), M_sprite("AdsLoading"));
        v.m_ImageOfLoadingAds->SetPreserveAspect(true);
        dialog::Label(v.m_ButtonOfStep2->GetNode(), "Tex_OpenAds", UiPlace::At({24, 2}, {120, 70}), "OPEN", 36, palette::White,
              Color(0.74f, 0.28f, 0.44f, 1), 3);

        v.m_ShowOfStep2->SetActive(false);
        v.m_ButtonOfStep2->GetNode().SetActive(false);
        auto& view = box.AddComponent<GiftBoxButton>(
            GiftBoxButton::Services{m_s.bus, m_s.audio, m_s.scheduler, m_s.tweens, m_s.levelFacade, m_s.specialEvent,
                                    m_s.unlockObjFacade, m_atlas},
            v);
        m_boxes.push_back(&view);
    }
}
} // namespace atelier
