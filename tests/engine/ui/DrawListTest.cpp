/*
 * Builds small panels, turns them into a list of textured quads and checks what would be drawn,
 * without a window. The checks cover paint order across layers, batching by texture, nine-slice
 * and fade output, the look of a pressed button and text rendered to textures. In these tests
 * OpenWith builds the controls and lays out the canvas, then BuildDrawList fills the list that the
 * expectations read. The same list is passed in again after a change, and its contents then
 * describe the latest frame alone.
 */
#include "UiTestPanels.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/FadeGroup.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/render/UiDrawList.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace atelier {
namespace {
using namespace uitest;

std::shared_ptr<Texture> Page(const char* name) { return std::make_shared<Texture>(name, 64, 64); }
// Cuts a 16 by 16 sprite whose left edge is at pixel x of the page. On the 64-pixel pages used
// here x may be at most 48.
Sprite Cut(const std::shared_ptr<Texture>& page, int x, Vec4 border = Vec4(0)) {
    Sprite s;
    s.name = "s";
    s.texture = page;
    s.rect = {x, 0, 16, 16};
    s.border = border;
    return s;
}

TEST(UiDrawList, ControlsOfOneAtlasDrawInOneBatchInPaintersOrder) {
    PanelManager pm;
    auto atlas = Page("atlas");
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        // The column cycles through 0, 16, 32 and 48, so neighbouring cells differ in their uv but
        // share one texture, which is what lets them batch.
        for (int i = 0; i < 50; ++i) UiBuilder::AddImage(root, "cell", UiPlace::At({i * 2.0f, 0}, {10, 10}), Cut(atlas, i % 4 * 16));
    });
    // Opened second but on a lower layer, so the expected order below comes from the layer and not
    // from the order of opening.
    OpenWith<PanelB>(pm, PanelLayer::BelowPage, [&](Node& root) { UiBuilder::AddImage(root, "under", UiPlace::Fill()); });
    UiDrawList list;
    pm.BuildDrawList(list);
    ASSERT_EQ(list.Quads().size(), 51u);
    // The lower layer's plain quad comes first, then the atlas quads as one batch.
    ASSERT_EQ(list.Batches().size(), 2u);
    EXPECT_EQ(list.Batches()[0].texture, nullptr);
    EXPECT_EQ(list.Batches()[1].texture, atlas.get());
    EXPECT_EQ(list.Batches()[1].count, 50u);
    // Screen pixels: the first cell's top-left corner.
    EXPECT_NEAR(list.Quads()[1].position[0].x, 355, 1e-3f);
    // The 10 by 10 cell is centred on the screen point {360, 640}, so its corner lies 5 pixels
    // less on each axis: 355 and 635.
    EXPECT_NEAR(list.Quads()[1].position[0].y, 635, 1e-3f);
    // Corner 2 is diagonally opposite corner 0; the first cell spans columns 0 to 16 of a 64-pixel
    // page, so its right edge is at 0.25.
    EXPECT_NEAR(list.Quads()[1].uv[2].x, 16.0f / 64, 1e-6f);
}

TEST(UiDrawList, TexturesSwitchesBreakBatchesAndFadedControlsDrawNothing) {
    PanelManager pm;
    auto a = Page("a"), b = Page("b");
    FadeGroup* group = nullptr;
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        UiBuilder::AddImage(root, "a1", UiPlace::At({0, 0}, {10, 10}), Cut(a, 0));
        UiBuilder::AddImage(root, "b1", UiPlace::At({0, 0}, {10, 10}), Cut(b, 0));
        // Uses the first texture again, but cannot join a1's batch: b1 lies between them in paint
        // order, and merging would put a2 beneath it.
        UiBuilder::AddImage(root, "a2", UiPlace::At({0, 0}, {10, 10}), Cut(a, 0));
        auto& g = UiBuilder::AddRect(root, "g", UiPlace::Fill());
        group = &g.GetNode().AddComponent<FadeGroup>(0.5f);
        // Borders of 4 on a 16-pixel sprite leave an 8-pixel middle, and the control is larger
        // than the borders, so all nine slices have an area and give a quad.
        auto& sliced = UiBuilder::AddImage(g.GetNode(), "sliced", UiPlace::At({0, 0}, {200, 100}), Cut(a, 16, Vec4(4)));
        sliced.SetType(ImageType::Sliced);
    });
    UiDrawList list;
    pm.BuildDrawList(list);
    EXPECT_EQ(list.Batches().size(), 3u); // a | b | a + the nine slices
    EXPECT_EQ(list.Quads().size(), 3u + 9u);
    EXPECT_FLOAT_EQ(list.Quads().back().color.a, 0.5f);
    // At alpha 0 the nine slices must vanish from the list instead of being drawn transparent. A
    // count of 3, not 15, also shows that the rebuild replaced the old quads.
    group->SetAlpha(0);
    pm.BuildDrawList(list);
    EXPECT_EQ(list.Quads().size(), 3u);
}

TEST(UiDrawList, PressedButtonsShrinkAndDarken) {
    PanelManager pm;
    Button* b = nullptr;
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) { b = &UiBuilder::AddButton(root, "Btn", UiPlace::At({0, 0}, {100, 100})); });
    UiDrawList list;
    pm.BuildDrawList(list);
    const float width = list.Quads()[0].position[1].x - list.Quads()[0].position[0].x;
    // This is the centre of the button. The pointer is never released, so the button is still held
    // when the list is rebuilt after the update.
    pm.GetCanvas().PointerDown({360, 640});
    pm.Update(0, 1.0f);
    pm.BuildDrawList(list);
    EXPECT_NEAR(list.Quads()[0].position[1].x - list.Quads()[0].position[0].x, width * b->pressedScale, 1e-3f);
    EXPECT_NEAR(list.Quads()[0].color.r, b->pressedTint.r, 1e-4f);
}

TEST(UiDrawList, TextRendersToATextureIncludingGlyphsNoFontHas) {
    if (!std::filesystem::exists(FontLibrary::DefaultRegular)) GTEST_SKIP() << "no font installed";
    PanelManager pm;
    Text* title = nullptr;
    Text* chinese = nullptr;
    OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
        title = &UiBuilder::AddText(root, "Text_Title", UiPlace::At({0, 0}, {400, 100}), "Atelier", 64);
        chinese = &UiBuilder::AddText(root, "Text_Cn", UiPlace::At({0, 200}, {400, 100}), "裁剪 100%", 40);
        chinese->SetOutline(3, Color(1, 0, 0, 1));
    });
    UiDrawList list;
    pm.BuildDrawList(list);
    ASSERT_EQ(list.Quads().size(), 2u);
    ASSERT_NE(title->Rendered(), nullptr);
    // Each text has a texture of its own, unlike sprites cut from a shared atlas page, so two
    // texts cannot share a batch.
    EXPECT_NE(list.Quads()[0].texture, list.Quads()[1].texture);
    const float w = list.Quads()[0].position[1].x - list.Quads()[0].position[0].x;
    EXPECT_GT(w, 150);
    // The control is 400 wide; staying below that shows the quad fits the rendered text, not the
    // whole box.
    EXPECT_LT(w, 400);
    // Drawing again with nothing changed does not render again; a new text does.
    pm.BuildDrawList(list);
    EXPECT_EQ(title->RenderCount(), 1);
    title->SetText("Atelier!");
    pm.BuildDrawList(list);
    EXPECT_EQ(title->RenderCount(), 2);
    EXPECT_GT(chinese->RenderCount(), 0); // missing glyphs come out as boxes, not a crash
}
// The raster a text is drawn with follows from its size now, not from the sizes it went through:
// off-screen runs draw only some frames, and a picture must not depend on which.
TEST(UiDrawList, TextRasterDependsOnItsSizeNowNotOnEarlierFrames) {
    if (!std::filesystem::exists(FontLibrary::DefaultRegular)) GTEST_SKIP() << "no font installed";
    struct Raster {
        Vec2 pixels;
        Vec2 size;
        Vec2 texture; // where the text sits in its texture changes how it is filtered
    };
    // Each call starts with a new panel and text, draws one frame per scale and measures the last
    // frame, so nothing cached carries over between histories. The list must not be empty, or
    // there is no quad to read.
    const auto drawnAt = [](std::vector<float> scales) {
        PanelManager pm;
        Text* text = nullptr;
        OpenWith<PanelA>(pm, PanelLayer::Common, [&](Node& root) {
            text = &UiBuilder::AddText(root, "Text_Coins", UiPlace::At({0, 0}, {400, 100}), "130", 64);
        });
        UiDrawList list;
        for (float s : scales) {
            text->GetNode().SetLocalScale(Vec3(s, s, 1));
            pm.BuildDrawList(list);
        }
        const UiQuad& q = list.Quads().at(0);
        const Vec2 tex(text->Rendered()->Width(), text->Rendered()->Height());
        // The uv span times the texture size gives the number of texels shown, which is compared
        // apart from the quad's size on screen.
        return Raster{(q.uv[2] - q.uv[0]) * tex, q.position[2] - q.position[0], tex};
    };
    const Raster fresh = drawnAt({1.0f});
    // Each history ends at 1.0 like the reference, but arrives from slightly below, from above, or
    // through several growing steps.
    for (const auto& history : {std::vector<float>{0.88f, 1.0f}, std::vector<float>{1.1f, 1.0f},
                                std::vector<float>{0.3f, 0.6f, 0.95f, 1.0f}}) {
        const Raster r = drawnAt(history);
        EXPECT_NEAR(std::abs(r.pixels.x), std::abs(fresh.pixels.x), 0.01f) << "after scale " << history[0];
        EXPECT_NEAR(std::abs(r.pixels.y), std::abs(fresh.pixels.y), 0.01f) << "after scale " << history[0];
        EXPECT_NEAR(r.size.x, fresh.size.x, 0.01f);
        EXPECT_NEAR(r.size.y, fresh.size.y, 0.01f);
        EXPECT_EQ(r.texture, fresh.texture) << "after scale " << history[0];
    }
}
} // namespace
} // namespace atelier
