#pragma once
// The UI placement of a node: anchors (fractions of the parent's rect), a pivot (fraction of its own
// rect) and a size delta. The node's local position stays the truth for where the pivot is, so node
// tweens (moves, scales, rotations) work on UI nodes unchanged; the anchored position is derived from
// it. When the parent's rect changes (a new screen shape), the canvas's layout pass moves the node
// with its anchors, keeping its anchored position, the way a designer expects a pinned corner to
// behave.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "engine/render/UiRect.hpp"

namespace atelier {
class Node;

enum class UiAxis { Horizontal, Vertical };

class RectTransform : public Component {
public:
    RectTransform() = default;
    RectTransform(Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 sizeDelta)
        : m_anchorMin(anchorMin), m_anchorMax(anchorMax), m_pivot(pivot), m_sizeDelta(sizeDelta) {}

    Vec2 AnchorMin() const { return m_anchorMin; }
    Vec2 AnchorMax() const { return m_anchorMax; }
    Vec2 Pivot() const { return m_pivot; }
    Vec2 SizeDelta() const { return m_sizeDelta; }

    // Anchor changes keep the anchored position (relative to the new anchors).
    void SetAnchors(Vec2 anchorMin, Vec2 anchorMax);
    void SetAnchorMin(Vec2 a) { SetAnchors(a, m_anchorMax); }
    void SetAnchorMax(Vec2 a) { SetAnchors(m_anchorMin, a); }
    // A pivot change keeps the node's local position (the rect moves around the pivot).
    void SetPivot(Vec2 pivot) {
        if (pivot != m_pivot) M_changed();
        m_pivot = pivot;
    }
    void SetSizeDelta(Vec2 sizeDelta) {
        if (sizeDelta != m_sizeDelta) M_changed();
        m_sizeDelta = sizeDelta;
    }
    // Sets the rect's size along one axis whatever the anchors' spread.
    void SetSizeWithCurrentAnchors(UiAxis axis, float size);
    void SetSize(Vec2 size) {
        SetSizeWithCurrentAnchors(UiAxis::Horizontal, size.x);
        SetSizeWithCurrentAnchors(UiAxis::Vertical, size.y);
    }

    // The pivot's position relative to the anchors' reference point.
    Vec2 AnchoredPosition() const;
    void SetAnchoredPosition(Vec2 position);
    // Stretch placement: the lower-left and upper-right corners' offsets from their anchors.
    void SetOffsets(Vec2 offsetMin, Vec2 offsetMax);

    // The rect in the node's local space (pivot at the origin), with the parent's current size.
    UiRect Rect() const;
    Vec2 Size() const { return Rect().Size(); }
    // The parent's rect in the parent's local space (a zero rect when the parent has none).
    UiRect ParentRect() const;
    RectTransform* ParentRectTransform() const;

    // Layout pass of the canvas: the parent's rect as it is this frame. Moves the node when the
    // anchors' reference point moved since the last pass (parent resized), and returns the own rect.
    UiRect ApplyParentRect(const UiRect& parentRect);
    // Whether the last layout pass gave this node `parentRect` (a pass with the same one and nothing
    // marked may skip the node).
    bool LaidOutIn(const UiRect& parentRect) const { return m_laidOut && m_lastParentRect == parentRect; }

    // Anchor presets, as (min, max).
    static constexpr Vec2 Center{0.5f, 0.5f};
    static constexpr Vec2 BottomLeft{0, 0};
    static constexpr Vec2 TopLeft{0, 1};
    static constexpr Vec2 TopRight{1, 1};
    static constexpr Vec2 BottomRight{1, 0};

    // The rect this node would have under a parent rect (no side effects).
    UiRect RectIn(const UiRect& parentRect) const;

private:
    Vec2 M_AnchorReference(const UiRect& parentRect) const;
    // Marks the node for the next layout pass (nothing to mark before the component is attached).
    void M_changed();
    void M_setReference(Vec2 reference, const Node* parent);

    Vec2 m_anchorMin{0.5f, 0.5f};
    Vec2 m_anchorMax{0.5f, 0.5f};
    Vec2 m_pivot{0.5f, 0.5f};
    Vec2 m_sizeDelta{100, 100};
    // Where the anchors' reference point was when the local position was last valid for it.
    Vec2 m_lastReference{0, 0};
    const Node* m_lastParent = nullptr;
    bool m_referenceValid = false;
    UiRect m_lastParentRect{};
    bool m_laidOut = false;
};
} // namespace atelier
