/*
 * Checks that laying out just the changed parts of a UI tree gives the same result as laying out
 * all of it. Two identical trees take one list of changes in step; the first is then laid out with
 * whatever marks the change itself left, the second after all its nodes have been marked dirty.
 * Both are walked side by side and compared after each change, and once more after a repeated pass
 * on the first. The changes build on each other, so their order is part of the test.
 */
#include "UiTestPanels.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/ui/ContentSizeFitter.hpp"
#include "engine/ui/HorizontalLayoutGroup.hpp"
#include "engine/ui/RectTransform.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace atelier {
namespace {
using namespace uitest;

// The canvas lays out only what changed. Two copies of one tree take the same changes; one is laid
// out as the game does, the other with every node marked (the whole tree, as a first pass does).
// After every change both must hold the same rects and positions.
struct Twin {
    PanelManager pm;
    // Filled in by the build callback while OpenWith runs in the constructor; it points into the
    // panel's tree and is not owned here.
    Node* root = nullptr;

    Twin() {
        OpenWith<PanelA>(pm, PanelLayer::Common, [this](Node& r) {
            root = &r;
            auto& frame = UiBuilder::AddRect(r, "Frame", UiPlace::Fill(20));
            auto& corner = UiBuilder::AddRect(frame.GetNode(), "Corner", {{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {200, 100}});
            UiBuilder::AddImage(corner.GetNode(), "Badge", {{0, 0}, {0, 0}, {0, 0}, {5, 5}, {30, 30}});
            auto& bar = UiBuilder::AddRect(frame.GetNode(), "Bar", {{0, 0}, {1, 0}, {0.5f, 0}, {0, 40}, {-40, 80}});
            UiBuilder::AddImage(bar.GetNode(), "Knob", {{1, 0.5f}, {1, 0.5f}, {1, 0.5f}, {-8, 0}, {50, 50}});
            // The words decide the row's width: the group controls the child widths and the fitter
            // asks for the preferred width. A longer or missing word must therefore move its
            // siblings and resize its parent too.
            auto& row = UiBuilder::AddRect(r, "Row", UiPlace::At({0, -300}, {10, 60}));
            auto& group = row.GetNode().AddComponent<HorizontalLayoutGroup>();
            group.spacing = 8;
            group.childControlWidth = true;
            row.GetNode().AddComponent<ContentSizeFitter>(FitMode::PreferredSize, FitMode::Unconstrained);
            for (const char* word : {"one", "three", "five"})
                UiBuilder::AddText(row.GetNode(), word, UiPlace::At({0, 0}, {10, 40}), word, 30);
        });
    }
    Node& At(const std::string& path) const { return *root->Find(path); }
};

void MarkAll(Node& n) {
    n.MarkLayoutDirty();
    for (auto& c : n.Children()) MarkAll(*c);
}

// Walks both trees in parallel. A failed ASSERT returns from the current call alone, so it cuts
// off that subtree while the siblings are still compared. Checking the child counts first keeps
// the index valid in both trees.
void ExpectSame(const Node& a, const Node& b, const std::string& step) {
    const auto* ra = a.GetComponent<RectTransform>();
    const auto* rb = b.GetComponent<RectTransform>();
    ASSERT_EQ(ra == nullptr, rb == nullptr) << step;
    if (ra) {
        // Compared exactly, with no tolerance: a partial pass has to end on the very same numbers
        // as a full one.
        EXPECT_EQ(a.LocalPosition(), b.LocalPosition()) << step << ": " << a.Path();
        EXPECT_EQ(ra->SizeDelta(), rb->SizeDelta()) << step << ": " << a.Path();
        EXPECT_EQ(ra->Rect(), rb->Rect()) << step << ": " << a.Path();
        EXPECT_EQ(ra->AnchorMin(), rb->AnchorMin()) << step << ": " << a.Path();
    }
    ASSERT_EQ(a.ChildCount(), b.ChildCount()) << step << ": " << a.Path();
    for (std::size_t i = 0; i < a.ChildCount(); ++i) ExpectSame(*a.Child(i), *b.Child(i), step);
}

TEST(CanvasIncrementalLayout, EveryKindOfChangeLaysOutAsAFullPassWould) {
    Twin lazy, full;
    const std::vector<std::pair<std::string, std::function<void(Twin&)>>> steps = {
        {"nothing", [](Twin&) {}},
        {"taller screen", [](Twin& t) { t.pm.GetCanvas().SetScreenSize({720, 1600}); }},
        {"parent resized", [](Twin& t) { t.At("Frame").GetComponent<RectTransform>()->SetSizeDelta({-100, -60}); }},
        {"anchors moved", [](Twin& t) { t.At("Frame/Corner").GetComponent<RectTransform>()->SetAnchors({0, 1}, {0, 1}); }},
        {"pivot moved", [](Twin& t) { t.At("Frame/Bar").GetComponent<RectTransform>()->SetPivot({0, 0}); }},
        {"hidden, then its parent resized",
         [](Twin& t) {
             // Bar's anchors stretch it across Frame, so its width depends on a resize that
             // happens while it is hidden. The next step shows it again and fails if that resize
             // was lost.
             t.At("Frame/Bar").SetActive(false);
             t.At("Frame").GetComponent<RectTransform>()->SetSizeDelta({-300, -60});
         }},
        {"shown again", [](Twin& t) { t.At("Frame/Bar").SetActive(true); }},
        {"moved to another parent", [](Twin& t) { t.At("Frame/Corner/Badge").SetParent(&t.At("Frame/Bar"), false); }},
        {"new child", [](Twin& t) { UiBuilder::AddImage(t.At("Frame/Bar"), "Late", {{0, 1}, {1, 1}, {0.5f, 1}, {0, 0}, {0, 12}}); }},
        {"row text longer", [](Twin& t) { t.At("Row/three").GetComponent<Text>()->SetText("thirty-three"); }},
        {"row reordered", [](Twin& t) { t.At("Row/five").SetSiblingIndex(0); }},
        {"row child hidden", [](Twin& t) { t.At("Row/one").SetActive(false); }},
        {"row child destroyed",
         [](Twin& t) {
             t.At("Row/three").GetScene().Destroy(t.At("Row/three"));
             t.pm.FlushDestroyed();
         }},
        {"wider screen", [](Twin& t) { t.pm.GetCanvas().SetScreenSize({1080, 1920}); }},
        {"offsets set", [](Twin& t) { t.At("Frame/Bar").GetComponent<RectTransform>()->SetOffsets({4, 4}, {-4, 90}); }},
    };
    for (const auto& [name, change] : steps) {
        change(lazy);
        change(full);
        lazy.pm.GetCanvas().Layout();
        // Marking starts at the canvas node, above the panel root, so no part of the second tree
        // can be skipped as unchanged. The first tree gets no such help.
        MarkAll(full.pm.GetCanvas().GetNode());
        full.pm.GetCanvas().Layout();
        ExpectSame(*lazy.root, *full.root, name);
        // A second pass with nothing changed leaves everything where it is.
        lazy.pm.GetCanvas().Layout();
        ExpectSame(*lazy.root, *full.root, name + ", again");
    }
}
} // namespace
} // namespace atelier
