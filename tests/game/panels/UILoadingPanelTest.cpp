/*
 * Opens the loading panel with scene index 1, then checks what it publishes and what it draws.
 * Opening publishes the scene-change event before Open returns, with a pointer to the panel's own
 * slider, so a test has to subscribe first. The second test moves that slider by hand, as a scene
 * changer would, and reads the fill, the label and the draw list.
 */
#include "PanelTestKit.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/render/UiDrawList.hpp"
#include "game/panels/UILoadingPanel.hpp"
#include "game/panels/UILoadingPanelData.hpp"
#include "game/types/events/Event_ChangeSceneWithLoading.hpp"

#include <filesystem>

namespace atelier {
namespace {
class UILoadingPanelTest : public paneltest::PanelFixture {
protected:
    UILoadingPanel& Open() {
        panels.Register<UILoadingPanel>([this] { return std::make_unique<UILoadingPanel>(bus, &cache); });
        return panels.Open<UILoadingPanel>(PanelLayer::Forward, UILoadingPanelData{1});
    }
};

TEST_F(UILoadingPanelTest, OpeningResetsTheBarAndStartsTheSceneChange) {
    std::vector<Event_ChangeSceneWithLoading> seen;
    auto sub = bus.Subscribe<Event_ChangeSceneWithLoading>([&](const Event_ChangeSceneWithLoading& e) {
        seen.push_back(e);
        // Read inside the handler, because the bar must already be at zero when the event goes
        // out, not just once Open has returned.
        EXPECT_EQ(e._Slider->Value(), 0);
    });
    auto& p = Open();
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0]._SceneIndex, 1);
    EXPECT_EQ(seen[0]._Slider, &p.LoadingSlider());
    // The bar the scene changer drives is the one on screen.
    EXPECT_EQ(&p.LoadingSlider().GetNode(), p.FindControl("LoadingSlider"));
    EXPECT_EQ(p.LoadingSlider().Name(), "LoadingSlider");
    // The panel data is mandatory: leaving it out throws.
    EXPECT_THROW(panels.Open<UILoadingPanel>(PanelLayer::Forward), std::invalid_argument);
}

TEST_F(UILoadingPanelTest, ShowsTheTitleAndAFillThatFollowsTheBar) {
    auto& p = Open();
    auto* title = p.FindControl("Text_Title")->GetComponent<Text>();
    EXPECT_EQ(title->GetText(), "Atelier");
    p.LoadingSlider().SetValue(0.5f);
    Frame();
    // At 0.5 the fill is half as wide as its area and the label reads 50%.
    auto* fill = p.FindControl("Fill")->GetComponent<RectTransform>();
    auto* area = p.FindControl("Fill Area")->GetComponent<RectTransform>();
    EXPECT_NEAR(fill->Size().x, area->Size().x * 0.5f, 1e-3f);
    EXPECT_EQ(p.FindControl("Text_Progress")->GetComponent<Text>()->GetText(), "50%");
    // The screen swallows touches: nothing below it can be pressed while it loads.
    EXPECT_TRUE(panels.GetCanvas().IsPointerOverUi({20, 20}));
    // Without the font file the test ends here, so the draw-list limits are checked just where it
    // exists.
    if (!std::filesystem::exists(FontLibrary::DefaultRegular)) return;
    UiDrawList list;
    panels.BuildDrawList(list);
    EXPECT_GT(list.Quads().size(), 12u);
    EXPECT_LT(list.Batches().size(), 8u); // one atlas: few batches (texts break them)
}
} // namespace
} // namespace atelier
