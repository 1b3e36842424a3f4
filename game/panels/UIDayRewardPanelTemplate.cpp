// The day-reward panel's controls on a portrait phone (720 x 1280 reference, centre anchors): the
// day heading and its badge at the top, the jar in its light in the middle, the bonus under it,
// the claim button and the quiet continue button at the bottom, over a dimmed screen.
#include "game/panels/UIDayRewardPanel.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/panels/UiDialog.hpp"
#include "game/panels/UiPalette.hpp"

namespace atelier {
namespace {
constexpr float kJarY = 120;
constexpr int kBeams = 8;
} // namespace

void UIDayRewardPanel::M_buildTemplate() {
    Node& root = Root();
    const Sprite white = M_sprite("White");
    const Sprite glow = M_sprite("Light_Glow");

    // The dim takes every touch: nothing behind the reward can be pressed.
    dialog::AddDim(root, "Img_Dim", m_atlas, 0.78f);

    // The light: a warm glow with soft rays that the panel turns.
    m_imgLight = &dialog::Picture(root, "Img_Light", UiPlace::At({0, kJarY}, {720, 720}), glow, Color(1.0f, 0.86f, 0.45f, 0.75f));
    // Each beam is the glow stretched thin through the middle: soft at both ends.
    for (int i = 0; i < kBeams; ++i) {
        const bool wide = i % 2 == 0;
        Image& beam = dialog::Picture(m_imgLight->GetNode(), "Beam", UiPlace::At({0, 0}, {wide ? 120.0f : 80.0f, 760}), glow,
                              Color(1.0f, 0.94f, 0.72f, wide ? 0.55f : 0.4f));
        beam.GetNode().SetLocalEulerDegrees({0, 0, 180.0f * static_cast<float>(i) / kBeams});
    }

    // Heading: the day in big friendly letters with its completed badge under it.
    // Below the top bar, so the coin counter never sits on the day's number.
    m_texDay = &dialog::Label(root, "Tex_Day", UiPlace::At({0, 428}, {640, 130}), "Day 1", 104, palette::White, palette::Rose, 7);
    m_imgComplete = &dialog::Picture(root, "Img_Complete", UiPlace::At({0, 318}, {380, 92}), M_sprite("Btn_Mint"));
    m_imgComplete->SetType(ImageType::Sliced);
    dialog::Picture(m_imgComplete->GetNode(), "Img_Tick", UiPlace::At({-136, 2}, {58, 58}), M_sprite("Icon_Tick"));
    dialog::Label(m_imgComplete->GetNode(), "Tex_Complete", UiPlace::At({28, 2}, {280, 70}), "COMPLETED", 42, palette::White,
          Color(0.25f, 0.55f, 0.42f, 1), 3);

    // The jar: its halo (where the won coins set off), the glitter and the 3D jar's anchor.
    m_imgCoinJar = &dialog::Picture(root, "Img_CoinJar", UiPlace::At({0, kJarY - 44}, {440, 440}), glow, Color(1.0f, 0.96f, 0.80f, 0.9f));
    m_effectCoin = &UiBuilder::AddRect(root, "Effect_Coin", UiPlace::At({0, kJarY}, {10, 10})).GetNode();
    m_coinJar = &UiBuilder::AddRect(root, "CoinJar", UiPlace::At({0, kJarY}, {10, 10})).GetNode();

    // The bonus: a cream pill with the coin and the amount.
    m_coinTitle = &UiBuilder::AddRect(root, "CoinTitle", UiPlace::At({0, -230}, {380, 116})).GetNode();
    Image& pillShadow = dialog::Picture(*m_coinTitle, "Img_Shadow", UiPlace::At({0, -8}, {388, 120}), M_sprite("Panel_Bg"), palette::Shadow);
    pillShadow.SetType(ImageType::Sliced);
    Image& pill = dialog::Picture(*m_coinTitle, "Img_Bg", UiPlace::Fill(), M_sprite("Panel_Bg"), palette::Cream);
    pill.SetType(ImageType::Sliced);
    Image& coin = dialog::Picture(*m_coinTitle, "Img_Coin", UiPlace::At({-118, 0}, {88, 88}), M_sprite("Icon_Coin"));
    coin.SetPreserveAspect(true);
    m_texCoin = &dialog::Label(*m_coinTitle, "Tex_Coin", UiPlace::At({40, 0}, {240, 100}), "0", 70, palette::Ink, palette::Cream, 0);

    // Claim: the advertisement indicator and the word, thumb-sized.
    m_btnGet = &UiBuilder::AddButton(root, "Btn_Get", UiPlace::At({0, -400}, {460, 136}), M_sprite("Btn_Pink"));
    m_btnGet->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    m_imgAdsLoading = &dialog::Picture(m_btnGet->GetNode(), "Img_AdsLoading", UiPlace::At({-150, 4}, {78, 78}), M_sprite(AdsLoadingSprite));
    m_imgAdsLoading->SetPreserveAspect(true);
    dialog::Label(m_btnGet->GetNode(), "Tex_Get", UiPlace::At({40, 4}, {260, 90}), "Claim", 58, palette::White, Color(0.74f, 0.28f, 0.44f, 1), 4);

    // Continue: quieter, for the player who passes the bonus by.
    m_btnContinue = &UiBuilder::AddButton(root, "Btn_Continue", UiPlace::At({0, -556}, {330, 120}), M_sprite("Btn_Lilac"),
                                          Color(1, 1, 1, 0.92f));
    m_btnContinue->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    dialog::Label(m_btnContinue->GetNode(), "Tex_Continue", UiPlace::Fill(), "No, thanks", 42, palette::White, Color(0.45f, 0.36f, 0.6f, 1), 3);
}
} // namespace atelier
