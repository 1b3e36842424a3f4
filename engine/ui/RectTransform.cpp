/*
 * Turns anchors, pivot and size delta into a rect and keeps the node's local position in step with
 * its parent's rect. The anchored position is not stored: it is the local position minus a cached
 * anchor reference point. Setters refresh that cache through M_setReference, and the layout pass
 * does so in ApplyParentRect.
 */
#include "engine/ui/RectTransform.hpp"

#include "engine/scene/Node.hpp"

namespace atelier {
void RectTransform::M_changed() {
    if (HasNode()) GetNode().MarkLayoutDirty();
}

void RectTransform::M_setReference(Vec2 reference, const Node* parent) {
    // Compared before the fields below are overwritten.
    if (!m_referenceValid || reference != m_lastReference || parent != m_lastParent) M_changed();
    m_lastReference = reference;
    m_lastParent = parent;
    m_referenceValid = true;
}

RectTransform* RectTransform::ParentRectTransform() const {
    Node* parent = GetNode().Parent();
    return parent ? parent->GetComponent<RectTransform>() : nullptr;
}

// Recurses upwards through Rect until a node has no parent rect; there the zero rect leaves the
// size delta as the whole size.
UiRect RectTransform::ParentRect() const {
    const RectTransform* p = ParentRectTransform();
    return p ? p->Rect() : UiRect{};
}

UiRect RectTransform::RectIn(const UiRect& parentRect) const {
    // Anchors 0 to 1 in a parent 800 wide with delta -20 give width 780, and pivot 0.5 puts the
    // left edge at -390.
    const Vec2 size = (m_anchorMax - m_anchorMin) * parentRect.Size() + m_sizeDelta;
    return {-m_pivot.x * size.x, -m_pivot.y * size.y, size.x, size.y};
}

UiRect RectTransform::Rect() const { return RectIn(ParentRect()); }

Vec2 RectTransform::M_AnchorReference(const UiRect& parentRect) const {
    // With spread anchors the reference point slides between them with the pivot, so a stretched
    // rect with zero offsets sits at anchored position 0.
    const Vec2 anchor = m_anchorMin + (m_anchorMax - m_anchorMin) * m_pivot;
    return parentRect.Min() + anchor * parentRect.Size();
}

Vec2 RectTransform::AnchoredPosition() const {
    const Node& node = GetNode();
    // The cached point is the one the local position was set against. If the parent has resized
    // but not been laid out, a fresh point would show a shift that never happened.
    const bool valid = m_referenceValid && m_lastParent == node.Parent();
    const Vec2 ref = valid ? m_lastReference : M_AnchorReference(ParentRect());
    return Vec2(node.LocalPosition()) - ref;
}

void RectTransform::SetAnchoredPosition(Vec2 position) {
    Node& node = GetNode();
    const Vec2 ref = M_AnchorReference(ParentRect());
    node.SetLocalPosition(Vec3(ref + position, node.LocalPosition().z));
    M_setReference(ref, node.Parent());
}

void RectTransform::SetAnchors(Vec2 anchorMin, Vec2 anchorMax) {
    // Read before the anchors change, then reapplied against the new ones.
    const Vec2 ap = AnchoredPosition();
    // Marked here because the reference point may not move: going from 0..1 to 0.5..0.5 with pivot
    // 0.5 changes only the size.
    if (anchorMin != m_anchorMin || anchorMax != m_anchorMax) M_changed();
    m_anchorMin = anchorMin;
    m_anchorMax = anchorMax;
    SetAnchoredPosition(ap);
}

void RectTransform::SetSizeWithCurrentAnchors(UiAxis axis, float size) {
    const int i = axis == UiAxis::Horizontal ? 0 : 1;
    const UiRect parent = ParentRect();
    const float parentSize = i == 0 ? parent.width : parent.height;
    // Inverse of RectIn: width 300 under anchors 0 to 1 in an 800 parent stores -500.
    const float delta = size - (m_anchorMax[i] - m_anchorMin[i]) * parentSize;
    if (delta != m_sizeDelta[i]) M_changed();
    m_sizeDelta[i] = delta;
}

void RectTransform::SetOffsets(Vec2 offsetMin, Vec2 offsetMax) {
    // offsetMin = lower-left corner minus the lower-left anchor point, offsetMax likewise.
    SetSizeDelta(offsetMax - offsetMin);
    // Uses the size delta just set. Horizontal offsets 10 and -30 give delta -40, and with pivot
    // 0.5 position 10 - 20 = -10.
    SetAnchoredPosition(offsetMin + m_sizeDelta * m_pivot);
}

UiRect RectTransform::ApplyParentRect(const UiRect& parentRect) {
    Node& node = GetNode();
    const Vec2 ref = M_AnchorReference(parentRect);
    // A first pass or a new parent only records the point. Otherwise the node shifts with it:
    // reference 400 to 500 takes a node from 380 to 480, still at anchored -20.
    if (m_referenceValid && m_lastParent == node.Parent() && ref != m_lastReference) {
        const Vec3 p = node.LocalPosition();
        node.SetLocalPosition(Vec3(Vec2(p) + ref - m_lastReference, p.z));
    }
    m_lastReference = ref;
    m_lastParent = node.Parent();
    m_referenceValid = true;
    // The whole rect is kept, as a parent can resize without moving the reference point.
    m_lastParentRect = parentRect;
    m_laidOut = true;
    return RectIn(parentRect);
}
} // namespace atelier
