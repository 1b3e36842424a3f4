/*
 * Keeps a weak life token beside each raw rect pointer, so a rect whose token has expired reads as
 * null, and turns the normalized value into anchors.
 */
#include "engine/ui/Slider.hpp"

#include "engine/ui/RectTransform.hpp"

namespace atelier {
void Slider::SetFillRect(RectTransform* fill) {
    m_fill = fill;
    m_fillToken = fill ? fill->LifeToken() : std::weak_ptr<const void>{};
}

void Slider::SetHandleRect(RectTransform* handle) {
    m_handle = handle;
    m_handleToken = handle ? handle->LifeToken() : std::weak_ptr<const void>{};
}

void Slider::UpdateVisuals() {
    const float t = NormalizedValue();
    if (RectTransform* fill = FillRect()) {
        // Matching anchors skip the work; at t = 0.25 the fill spans a quarter of its parent plus
        // its size delta.
        if (fill->AnchorMin() != Vec2(0, 0) || fill->AnchorMax() != Vec2(t, 1)) {
            fill->SetAnchors(Vec2(0, 0), Vec2(t, 1));
            // With the pivot on the left edge, position 0 pins that edge to the parent's left.
            fill->SetPivot(Vec2(0, 0.5f));
            fill->SetAnchoredPosition(Vec2(0, 0));
        }
    }
    if (RectTransform* handle = HandleRect()) {
        if (handle->AnchorMin() != Vec2(t, 0) || handle->AnchorMax() != Vec2(t, 1)) {
            handle->SetAnchors(Vec2(t, 0), Vec2(t, 1));
            handle->SetAnchoredPosition(Vec2(0, 0));
        }
    }
}
} // namespace atelier
