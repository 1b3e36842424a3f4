// The store's controls on a portrait phone (720 x 1280, centre anchors): a dimmed shop behind and
// one big rounded card, the body, holding the heading, the five category tabs, the grid of places
// (four across, five down) and the close button in its top right corner.
#include "game/panels/UIStorePanel.hpp"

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
constexpr float kPlace = 146;
constexpr float kPlaceGap = 12;
constexpr float kGridY = -90;

constexpr const char* kTabNames[UIStorePanel::CategoryCount] = {"Btn_Tools", "Btn_PaintColor", "Btn_BrushTexture", "Btn_Pearl",
                                                               "Btn_NailTexture"};
// Each tab shows a typical member of its category.
constexpr const char* kTabIcons[UIStorePanel::CategoryCount] = {"工具_剪刀_1", "PaintColor_3", "BrushTexture_2", "Pearl_2",
                                                               "NailTexture_2"};
} // namespace

void UIStorePanel::M_buildTemplate() {
    Node& root = Root();
    dialog::AddDim(root, "Bg", m_atlas, 0.6f);

    const Sprite card = M_sprite("Panel_Bg");
    m_main = &UiBuilder::AddRect(root, "Main", UiPlace::At({0, -62}, {690, 1090})).GetNode();
    dialog::AddShadow(*m_main, "Shadow", UiPlace::At({0, -10}, {698, 1098}), m_atlas);
    dialog::AddCard(*m_main, "Body", UiPlace::Fill(), m_atlas);

    auto& heading = UiBuilder::AddImage(*m_main, "Heading", UiPlace::At({0, 545}, {380, 100}), M_sprite("Btn_Pink"));
    heading.SetType(ImageType::Sliced);
    heading.SetRaycastTarget(false);
    auto& title = UiBuilder::AddText(heading.GetNode(), "Tex_Title", UiPlace::Fill(), "My Collection", 46, Color(1, 1, 1, 1));
    title.SetBold(true);
    title.SetOutline(3, Color(0.78f, 0.32f, 0.5f, 1));
    title.SetRaycastTarget(false);

    // Idle tabs lie behind, the chosen one in front; both parents cover the same strip, so a
    // tab keeps its place when it changes parent.
    const UiPlace strip = UiPlace::At({0, 400}, {660, 130});
    m_genresBack = &UiBuilder::AddRect(*m_main, "Genres_Back", strip).GetNode();
    auto& shelf = UiBuilder::AddImage(*m_main, "Shelf", UiPlace::At({0, 338}, {650, 16}), card, Color(0.93f, 0.78f, 0.84f, 1));
    shelf.SetType(ImageType::Sliced);
    shelf.SetRaycastTarget(false);
    m_genresForward = &UiBuilder::AddRect(*m_main, "Genres_Forward", strip).GetNode();
    for (int i = 0; i < CategoryCount; ++i) {
        const float x = -264.0f + 132.0f * float(i);
        auto& tab = UiBuilder::AddButton(*m_genresBack, kTabNames[i], UiPlace::At({x, 0}, {124, 124}), M_sprite(TabIdle));
        tab.GetNode().GetComponent<Image>()->SetType(ImageType::Sliced);
        auto& icon = UiBuilder::AddImage(tab.GetNode(), "Icon", UiPlace::At({0, 4}, {84, 84}), M_sprite(kTabIcons[i]));
        icon.SetPreserveAspect(true);
        icon.SetRaycastTarget(false);
        m_tabs.push_back(&tab);
    }

    m_details = &UiBuilder::AddRect(*m_main, "Details", UiPlace::At({0, kGridY}, {4 * kPlace + 3 * kPlaceGap, 5 * kPlace + 4 * kPlaceGap})).GetNode();
    for (int i = 0; i < PlaceColumns * PlaceRows; ++i) M_addPlace(*m_details, i);
    m_btnClose = &UiBuilder::AddButton(*m_main, "Btn_Close", UiPlace::At({300, 540}, {120, 120}), M_sprite("BtnCircle_Pink"));
    auto& cross = UiBuilder::AddImage(m_btnClose->GetNode(), "Icon", UiPlace::At({0, 0}, {64, 64}), M_sprite("Icon_Close"));
    cross.SetRaycastTarget(false);

    // Where the grid lies once the body is in place, but outside the sliding body: an arriving
    // object keeps its own course while the body comes up, and is drawn over everything.
    const Vec3 home = m_main->LocalPosition();
    m_flyParent = &UiBuilder::AddRect(root, "FlyParent", UiPlace::At({home.x, home.y + kGridY}, {0, 0})).GetNode();

    // While the store cannot be used, a clear sheet over it catches every touch.
    auto& blocker = UiBuilder::AddImage(root, "InputBlocker", UiPlace::Fill(), M_sprite("White"), Color(1, 1, 1, 0));
    m_inputBlocker = &blocker.GetNode();
    m_inputBlocker->SetActive(false);
}

Node& UIStorePanel::M_addPlace(Node& grid, int index) {
    const int col = index % PlaceColumns, row = index / PlaceColumns;
    const float step = kPlace + kPlaceGap;
    const Vec2 at(-1.5f * step + float(col) * step, 2.0f * step - float(row) * step);
    auto& place = UiBuilder::AddImage(grid, "Place", UiPlace::At(at, {kPlace, kPlace}), M_sprite("Panel_Bg"), Color(1.0f, 0.9f, 0.93f, 1));
    place.SetType(ImageType::Sliced);
    place.SetRaycastTarget(false);
    auto& picture = UiBuilder::AddImage(place.GetNode(), "Img", UiPlace::At({0, 0}, {118, 118}));
    picture.SetPreserveAspect(true);
    picture.SetRaycastTarget(false);
    return place.GetNode();
}
} // namespace atelier
