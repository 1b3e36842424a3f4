#pragma once
// Lays its active children out in a row, left to right: padding, spacing, and where the row sits
// in the rect (child alignment). Optionally sizes the children to their preferred sizes. Like any
// component it can be switched off: the children then keep the places it gave them, which is how
// panels build a row once and leave it alone.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/ui/Text.hpp"
#include "engine/render/UiRect.hpp"

namespace atelier {
class FontLibrary;
class RectTransform;

struct UiPadding {
    float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Component {
public:
    UiPadding padding;
    float spacing = 0;
    TextAnchor childAlignment = TextAnchor::MiddleCenter;
    bool childControlWidth = false;
    bool childControlHeight = false;

    // Places the children inside `rect` (this node's rect this frame).
    void Arrange(const UiRect& rect, FontLibrary* fonts, float pixelsPerUnit);
    // The row's size: padding, the children's sizes and the spacing between them.
    Vec2 ContentSize(FontLibrary* fonts, float pixelsPerUnit) const;
};

// The size a node would like: its enabled row's content, else its first graphic's preference, else
// its rect's current size.
Vec2 PreferredSizeOf(const Node& node, FontLibrary* fonts, float pixelsPerUnit);
} // namespace atelier
