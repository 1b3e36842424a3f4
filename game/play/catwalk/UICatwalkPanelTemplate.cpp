// The catwalk panel's controls on a portrait phone (720 x 1280, centre anchors): the heart icon in
// the top-left corner, the three pose cards along the bottom, then in their place the turn's score card
// (leaving the runway and the podiums in view), the rank medal low over the runway, and Next at the
// bottom. The bubbles and hearts are placed while the show runs.
#include "game/play/catwalk/UICatwalkPanel.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"

#include <fmt/format.h>

namespace atelier {
namespace {
const Color kWhite(1, 1, 1, 1);
const Color kCream(1.0f, 0.97f, 0.94f, 1);
const Color kInk(0.36f, 0.25f, 0.39f, 1);
const Color kRose(0.93f, 0.42f, 0.58f, 1);
const Color kRoseDeep(0.74f, 0.28f, 0.44f, 1);

Image& Picture(Node& parent, const std::string& name, const UiPlace& place, const Sprite& sprite, Color color = kWhite) {
    Image& img = UiBuilder::AddImage(parent, name, place, sprite, color);
    img.SetRaycastTarget(false);
    return img;
}

Text& Label(Node& parent, const std::string& name, const UiPlace& place, const std::string& text, float size, Color color,
            Color outline, float outlineWidth) {
    Text& t = UiBuilder::AddText(parent, name, place, text, size, color);
    t.SetBold(true);
    if (outlineWidth > 0) t.SetOutline(outlineWidth, outline);
    t.SetRaycastTarget(false);
    return t;
}
} // namespace

void UICatwalkPanel::M_buildTemplate() {
    Node& root = Root();

    // The bubbles over the heads and the hearts of the audience.
    m_followScore = &UiBuilder::AddRect(root, "FollowScore", UiPlace::Fill()).GetNode();
    for (int i = 0; i < 3; ++i) {
        Image& bubble = Picture(*m_followScore, fmt::format("Score_{}", i), UiPlace::At({0, 0}, {150, 64}), M_sprite("Panel_Bg"),
                                i == 0 ? Color(1.0f, 0.93f, 0.96f, 1) : kCream);
        bubble.SetType(ImageType::Sliced);
        Picture(bubble.GetNode(), "Img_Heart", UiPlace::At({-46, 2}, {40, 40}), M_sprite("Icon_Heart")).SetPreserveAspect(true);
        m_bubbleTexts[static_cast<std::size_t>(i)] =
            &Label(bubble.GetNode(), "Text_Score", UiPlace::At({18, 2}, {96, 56}), "0", 36, i == 0 ? kRoseDeep : kInk, kWhite, 0);
        m_bubbles[static_cast<std::size_t>(i)] = &bubble.GetNode();
    }
    Image& heartIcon = Picture(*m_followScore, "Img_HeartIcon", UiPlace::At({-290, 470}, {96, 96}), M_sprite("Icon_Heart"));
    heartIcon.SetPreserveAspect(true);
    m_heartIcon = &heartIcon.GetNode();
    m_allHeart = &UiBuilder::AddRect(*m_followScore, "AllHeart", UiPlace::At({0, -100}, {10, 10})).GetNode();
    for (int i = 0; i < HeartCount; ++i) {
        Image& heart = Picture(*m_allHeart, fmt::format("Heart_{}", i), UiPlace::At({0, 0}, {56, 56}), M_sprite("Icon_Heart"));
        heart.SetPreserveAspect(true);
        heart.GetNode().SetActive(false);
    }

    // The turn's score: the turn's word and the customer's points.
    m_score = &UiBuilder::AddRect(root, "Score", UiPlace::At({0, -420}, {520, 190})).GetNode();
    Picture(*m_score, "Img_Bg", UiPlace::Fill(), M_sprite("Panel_Bg"), kCream).SetType(ImageType::Sliced);
    m_scoreTitle = &Label(*m_score, "Text_Title", UiPlace::At({0, 46}, {480, 70}), "lovely", 50, kWhite, kRose, 4);
    m_scoreText = &Label(*m_score, "Text_Score", UiPlace::At({0, -36}, {480, 90}), "+0", 76, kRoseDeep, kWhite, 0);

    // The three pose cards of a turn.
    m_choose = &UiBuilder::AddRect(root, "Choose", UiPlace::At({0, -420}, {700, 380})).GetNode();
    Image& pill = Picture(*m_choose, "Img_TitleBg", UiPlace::At({0, 150}, {360, 74}), M_sprite("Btn_Pink"));
    pill.SetType(ImageType::Sliced);
    m_chooseTitle = &Label(pill.GetNode(), "Text_Title", UiPlace::Fill(), "lovely", 42, kWhite, kRoseDeep, 3);
    for (int i = 0; i < 3; ++i) {
        const float x = (static_cast<float>(i) - 1.0f) * 224.0f;
        Button& card = UiBuilder::AddButton(*m_choose, fmt::format("Choose_{}", i + 1), UiPlace::At({x, -40}, {204, 270}),
                                            M_sprite("Panel_Bg"), kCream);
        card.GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
        // The first child holds the pose picture.
        m_choiceImages[static_cast<std::size_t>(i)] = &Picture(card.GetNode(), "Img_Pose", UiPlace::At({0, 22}, {150, 188}), {});
        m_choiceImages[static_cast<std::size_t>(i)]->SetPreserveAspect(true);
        Image& points = Picture(card.GetNode(), "Img_Points", UiPlace::At({0, -104}, {176, 48}), M_sprite("Btn_Lemon"));
        points.SetType(ImageType::Sliced);
        m_choicePoints[static_cast<std::size_t>(i)] =
            &Label(points.GetNode(), "Text_Points", UiPlace::Fill(), "up to 0", 28, kWhite, Color(0.72f, 0.52f, 0.16f, 1), 3);
        m_choices[static_cast<std::size_t>(i)] = &card;
    }

    // The rank: the medal and its words.
    // Low on the screen, over the runway, so the faces and the bubbles stay in view.
    m_ranking = &UiBuilder::AddRect(root, "Ranking", UiPlace::At({0, -250}, {600, 240})).GetNode();
    Picture(*m_ranking, "Img_Glow", UiPlace::At({-150, 0}, {320, 320}), M_sprite("Light_Glow"), Color(1.0f, 0.9f, 0.55f, 0.9f));
    m_rankingImage = &Picture(*m_ranking, "RankingImage", UiPlace::At({-150, 0}, {176, 220}), M_sprite("CatwalkRank1"));
    m_rankingImage->SetPreserveAspect(true);
    m_rankingText = &Label(*m_ranking, "Text_Ranking", UiPlace::At({90, -10}, {380, 100}), "You won!", 62, kWhite, kRose, 6);

    m_nextButton = &UiBuilder::AddButton(root, "NextButton", UiPlace::At({0, -470}, {380, 130}), M_sprite("Btn_Mint"));
    m_nextButton->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    Label(m_nextButton->GetNode(), "Text_Next", UiPlace::Fill(), "Next", 60, kWhite, Color(0.22f, 0.52f, 0.42f, 1), 4);
}
} // namespace atelier
