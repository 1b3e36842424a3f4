// The unlock panel's controls on a portrait phone (720 x 1280, centre anchors): the heading at the
// top, the object large in the middle in front of its turning light, the tool's name under it,
// the thumb-sized Get button and, below it, the quieter way to pass.
#include "game/panels/UIUnlockPanel.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/presentation/tools/UiModelGraphic.hpp"
#include "game/panels/UiDialog.hpp"
#include "game/panels/UiPalette.hpp"

namespace atelier {
namespace {
constexpr float kObjectY = 170;
} // namespace

void UIUnlockPanel::M_buildTemplate() {
    Node& root = Root();
    // The dimmed shop behind; it also keeps touches from reaching the panels below.
    dialog::AddDim(root, "Bg", m_atlas, 0.78f);

    m_imgLight = &UiBuilder::AddImage(root, "Img_Light", UiPlace::At({0, kObjectY}, {760, 760}), M_sprite("Light_Glow"),
                                      Color(1.0f, 0.92f, 0.7f, 0.95f));
    m_imgLight->SetRaycastTarget(false);
    auto& halo = UiBuilder::AddImage(root, "Halo", UiPlace::At({0, kObjectY}, {420, 420}), M_sprite("Light_Glow"), Color(1, 1, 1, 0.9f));
    halo.SetRaycastTarget(false);

    m_imgNewObj = &UiBuilder::AddImage(root, "Img_NewObj", UiPlace::At({0, kObjectY}, {360, 360}));
    m_imgNewObj->SetPreserveAspect(true);
    m_imgNewObj->SetRaycastTarget(false);

    // The tool's model hangs under a stand that turns metres into canvas pixels, so the
    // configured placements stay in the model's own units.
    m_stand = &UiBuilder::AddRect(root, "Stand_3dNewObj", UiPlace::At({0, kObjectY}, {0, 0})).GetNode();
    m_stand->SetLocalScale(Vec3(ModelPixelsPerMetre));
    m_point3dNewObj = &UiBuilder::AddRect(*m_stand, "Point_3dNewObj", UiPlace::At({0, 0}, {0, 0})).GetNode();
    m_point3dNewObj->AddComponent<UiModelGraphic>();

    m_title = &UiBuilder::AddImage(root, "Title", UiPlace::At({0, 440}, {620, 156}));
    m_title->SetPreserveAspect(true);
    m_title->SetRaycastTarget(false);

    m_imgName = &UiBuilder::AddImage(root, "Img_Name", UiPlace::At({0, -150}, {500, 112}));
    m_imgName->SetPreserveAspect(true);
    m_imgName->SetRaycastTarget(false);

    m_btnGet = &UiBuilder::AddButton(root, "Btn_Get", UiPlace::At({0, -330}, {500, 150}), M_sprite("Btn_Pink"));
    m_btnGet->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    m_imgAdsLoading = &UiBuilder::AddImage(m_btnGet->GetNode(), "Img_AdsLoading", UiPlace::At({-165, 4}, {84, 84}), M_sprite("AdsLoading"));
    m_imgAdsLoading->SetRaycastTarget(false);
    auto& getText = UiBuilder::AddText(m_btnGet->GetNode(), "Tex_Get", UiPlace::At({40, 4}, {320, 110}), "Get it!", 60, Color(1, 1, 1, 1));
    getText.SetBold(true);
    getText.SetOutline(4, Color(0.78f, 0.32f, 0.5f, 1));
    getText.SetRaycastTarget(false);

    m_btnLose = &UiBuilder::AddButton(root, "Btn_Lose", UiPlace::At({0, -510}, {340, 120}), M_sprite("Panel_Bg"), Color(1, 1, 1, 0.22f));
    m_btnLose->GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
    auto& loseText = UiBuilder::AddText(m_btnLose->GetNode(), "Tex_Lose", UiPlace::Fill(), "No, thanks", 42, palette::Cream);
    loseText.SetBold(true);
    loseText.SetOutline(3, palette::Ink);
    loseText.SetRaycastTarget(false);
}
} // namespace atelier
