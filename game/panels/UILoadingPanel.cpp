/*
 * Lays out the loading screen once, and on each opening resets the bar and publishes the scene
 * change. The event carries the scene index and a pointer to the slider, so whoever handles it can
 * move the bar directly; the percentage text follows through the slider's change event. With no
 * atlas loaded, some pieces are tinted so the screen still reads in plain colours.
 */
#include "game/panels/UILoadingPanel.hpp"

#include "engine/assets/ResourceLoader.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/SpriteAtlas.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UiBuilder.hpp"
#include "game/panels/UILoadingPanelData.hpp"
#include "game/types/events/Event_ChangeSceneWithLoading.hpp"
#include "game/panels/UiPalette.hpp"

#include <cmath>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
UILoadingPanel::UILoadingPanel(EventBus& bus, AssetCache* cache) : m_bus(bus), m_cache(cache) {}
UILoadingPanel::~UILoadingPanel() = default;

void UILoadingPanel::OnInit() {
    m_atlas.Load(m_cache);
    const auto sprite = [this](const char* name) { return m_atlas.Require(name); };
    Node& root = Root();

    // A warm shop front: the background catches every touch, so nothing under the loading screen
    // can be pressed while it shows.
    UiBuilder::AddImage(root, "Img_Bg", UiPlace::Fill(), sprite("White"), palette::ShopFront);
    // Both anchors sit on the top edge and the width offset is 0, so the awning spans the full
    // width and hangs down 150 units.
    auto& awning = UiBuilder::AddImage(root, "Img_Awning", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 150}}, sprite("Illust_Awning"));
    awning.SetRaycastTarget(false);
    // Position and size are in canvas units, the angle in degrees about z.
    const struct { const char* name; Vec2 pos; float size; float angle; } deco[] = {
        {"Icon_Star", {-230, 300}, 72, -12}, {"Icon_Heart", {235, 250}, 64, 10}, {"Icon_Sparkle", {-170, 120}, 48, 0},
        {"Icon_Sparkle", {200, 420}, 40, 0}, {"Icon_Star", {250, -40}, 48, 14}, {"Icon_Heart", {-250, -70}, 44, -8},
    };
    for (const auto& d : deco) {
        auto& img = UiBuilder::AddImage(root, "Img_Deco", UiPlace::At(d.pos, {d.size, d.size}), sprite(d.name));
        img.SetRaycastTarget(false);
        img.GetNode().SetLocalEulerDegrees({0, 0, d.angle});
    }
    auto& glow = UiBuilder::AddImage(root, "Img_Glow", UiPlace::At({0, 160}, {560, 560}), sprite("Light_Glow"), Color(1, 1, 1, 0.8f));
    glow.SetRaycastTarget(false);
    auto& dress = UiBuilder::AddImage(root, "Img_Dress", UiPlace::At({0, 170}, {256, 320}), sprite("Illust_Dress"));
    dress.SetRaycastTarget(false);
    if (!m_atlas.IsLoaded()) dress.SetColor(palette::Rose);

    auto& title = UiBuilder::AddText(root, "Text_Title", UiPlace::At({0, -120}, {600, 130}), "Atelier", 104, Color(1, 1, 1, 1));
    title.SetBold(true);
    title.SetOutline(7, palette::Rose);
    auto& sub = UiBuilder::AddText(root, "Text_Subtitle", UiPlace::At({0, -200}, {600, 50}), "a little dress shop", 34, palette::Ink);
    (void)sub;

    // The progress bar: a frame with a fill that grows from the left.
    auto& barFrame = UiBuilder::AddImage(root, "LoadingSlider", {{0.5f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0, 0}, {540, 56}},
                                         sprite("ProgressBar_Frame"), m_atlas.IsLoaded() ? Color(1, 1, 1, 1) : Color(0.85f, 0.8f, 0.9f, 1));
    Node& bar = barFrame.GetNode();
    auto& fillArea = UiBuilder::AddRect(bar, "Fill Area", UiPlace::Fill(7));
    auto& fill = UiBuilder::AddImage(fillArea.GetNode(), "Fill", UiPlace::Fill(), sprite("ProgressBar_Fill"), m_atlas.IsLoaded() ? Color(1, 1, 1, 1) : palette::Rose);
    Slider& slider = bar.AddComponent<Slider>("LoadingSlider");
    slider.SetFillRect(fill.GetNode().GetComponent<RectTransform>());
    // The value is carried over from the detached slider, so progress set before the panel was
    // built is kept. From the next line on LoadingSlider() returns the slider in the tree; a
    // reference taken earlier still names the detached one and no longer moves the visible bar.
    slider.SetValue(m_detachedSlider.Value());
    m_loadingSlider = &slider;
    m_percent = &UiBuilder::AddText(root, "Text_Progress", {{0.5f, 0.2f}, {0.5f, 0.2f}, {0.5f, 0.5f}, {0, -62}, {300, 44}}, "0%", 30, palette::Ink);
    // Rounds half up to a whole percent: 0.426 gives 42.6 + 0.5 = 43.1, floored to 43%.
    m_percentWatch = slider.OnValueChanged().Subscribe(
        [this](float v) { m_percent->SetText(fmt::format("{}%", static_cast<int>(std::floor(v * 100 + 0.5f)))); });
}

void UILoadingPanel::OnOpen(const std::any& data) {
    const auto* d = std::any_cast<UILoadingPanelData>(&data);
    if (!d) throw std::invalid_argument("UILoadingPanel: opened without UILoadingPanelData");
    // The reset comes before Publish, so a handler that moves the bar at once is not set back to
    // 0.
    m_loadingSlider->SetValue(0);
    Event_ChangeSceneWithLoading e;
    e._SceneIndex = d->sceneIndex;
    // A plain pointer without ownership: it is valid only as long as this panel's node tree
    // exists.
    e._Slider = m_loadingSlider;
    m_bus.Publish(e);
}
} // namespace atelier
