#pragma once
// Where the 720 × 1280 reference screen sits in the window, and the conversion of window points
// (SDL's window coordinates: origin top left, y down) to reference pixels (origin bottom left,
// y up). The window may be any shape; the reference screen is the largest centred 9:16 rectangle.
#include "engine/core/Math.hpp"

namespace atelier {
struct Letterbox {
    static constexpr float kReferenceWidth = 720.0f;
    static constexpr float kReferenceHeight = 1280.0f;

    // Window size and the reference screen's rectangle in it, all in window coordinates.
    float windowWidth = kReferenceWidth;
    float windowHeight = kReferenceHeight;
    float x = 0.0f;
    float y = 0.0f;
    float width = kReferenceWidth;
    float height = kReferenceHeight;

    // Throws std::invalid_argument naming the size when a side is not positive.
    static Letterbox Fit(float windowWidth, float windowHeight);

    bool Contains(Vec2 window) const;
    Vec2 WindowToReference(Vec2 window) const;
    Vec2 ReferenceToWindow(Vec2 reference) const;
    // Onto the reference screen's edges (a finger that slides off the screen stays at its edge).
    static Vec2 ClampToReference(Vec2 reference);
};
} // namespace atelier
