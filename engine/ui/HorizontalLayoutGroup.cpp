/*
 * Sizes and places a row of children in two passes. ContentSize adds up what ChildSize reports,
 * and Arrange measures again the same way before it positions each child. ChildSize asks
 * PreferredSizeOf for the axes the group controls, and PreferredSizeOf calls ContentSize on a
 * nested row, so rows inside rows are measured by recursion.
 */
#include "engine/ui/HorizontalLayoutGroup.hpp"

#include "engine/scene/Node.hpp"
#include "engine/ui/Graphic.hpp"
#include "engine/ui/RectTransform.hpp"

namespace atelier {
namespace {
bool TakesPart(const Node& child) { return child.ActiveSelf() && child.GetComponent<RectTransform>() != nullptr; }

Vec2 ChildSize(const Node& child, const HorizontalLayoutGroup& g, FontLibrary* fonts, float ppu) {
    Vec2 size = child.GetComponent<RectTransform>()->Size();
    if (g.childControlWidth || g.childControlHeight) {
        const Vec2 pref = PreferredSizeOf(child, fonts, ppu);
        if (g.childControlWidth) size.x = pref.x;
        if (g.childControlHeight) size.y = pref.y;
    }
    return size;
}
} // namespace

Vec2 PreferredSizeOf(const Node& node, FontLibrary* fonts, float ppu) {
    if (auto* row = node.GetComponent<HorizontalLayoutGroup>(); row && row->Enabled()) return row->ContentSize(fonts, ppu);
    for (auto* g : node.GetComponents<Graphic>()) {
        if (!g->Enabled()) continue;
        const Vec2 s = g->PreferredSize(fonts, ppu);
        // Zero on both axes means no opinion, so the next graphic is asked.
        if (s.x > 0 || s.y > 0) return s;
    }
    auto* rt = node.GetComponent<RectTransform>();
    return rt ? rt->Size() : Vec2(0);
}

Vec2 HorizontalLayoutGroup::ContentSize(FontLibrary* fonts, float ppu) const {
    float width = 0, height = 0;
    int n = 0;
    for (auto& c : GetNode().Children()) {
        if (!TakesPart(*c)) continue;
        const Vec2 s = ChildSize(*c, *this, fonts, ppu);
        width += s.x;
        height = std::max(height, s.y);
        ++n;
    }
    // Gaps lie only between children: three of them at spacing 10 add 20.
    if (n > 1) width += spacing * static_cast<float>(n - 1);
    return {padding.left + width + padding.right, padding.top + height + padding.bottom};
}

void HorizontalLayoutGroup::Arrange(const UiRect& rect, FontLibrary* fonts, float ppu) {
    const Vec2 content = ContentSize(fonts, ppu);
    const int a = static_cast<int>(childAlignment);
    // The alignment value is read as a 3 by 3 grid: 5 gives column 2, flush right, and row 1,
    // vertically centred.
    const int col = a % 3, row = a / 3;
    // The content already includes the padding. A rect 200 wide with content 160 and left padding
    // 10 starts a centred row at 10 + 20 = 30. A row that is too wide makes this negative and
    // spills over.
    const float freeX = rect.width - content.x;
    float x = padding.left + (col == 0 ? 0 : col == 1 ? freeX * 0.5f : freeX);
    const float innerH = rect.height - padding.top - padding.bottom;
    for (auto& c : GetNode().Children()) {
        if (!TakesPart(*c)) continue;
        auto* rt = c->GetComponent<RectTransform>();
        const Vec2 s = ChildSize(*c, *this, fonts, ppu);
        // Children hang from the row's top-left corner.
        rt->SetAnchors(RectTransform::TopLeft, RectTransform::TopLeft);
        rt->SetSizeDelta(s);
        const float top = padding.top + (row == 0 ? 0 : row == 1 ? (innerH - s.y) * 0.5f : innerH - s.y);
        const Vec2 pivot = rt->Pivot();
        // Y grows upwards, so going down is negative. A child 40 high at top 5 with pivot 0.5
        // lands at -25.
        rt->SetAnchoredPosition(Vec2(x + pivot.x * s.x, -top - (1 - pivot.y) * s.y));
        x += s.x + spacing;
    }
}
} // namespace atelier
