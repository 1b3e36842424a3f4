/*
 * Fits the reference screen into a window and converts points both ways. Fit builds the rectangle,
 * and the conversions read its x, y, width and height, so a Letterbox must be fitted again after
 * the window changes size.
 */
#include "engine/input/Letterbox.hpp"

#include <algorithm>
#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
Letterbox Letterbox::Fit(float windowWidth, float windowHeight) {
    // Written as a negated test so that NaN sizes are rejected too.
    if (!(windowWidth > 0.0f && windowHeight > 0.0f))
        throw std::invalid_argument(fmt::format("input: window size {} x {} is not positive", windowWidth, windowHeight));
    Letterbox box;
    box.windowWidth = windowWidth;
    box.windowHeight = windowHeight;
    // The smaller ratio keeps both sides inside the window. For 1920 x 1080 the ratios are 2.667
    // and 0.84375, so the rectangle is 607.5 x 1080 at x = 656.25, y = 0.
    const float scale = std::min(windowWidth / kReferenceWidth, windowHeight / kReferenceHeight);
    box.width = kReferenceWidth * scale;
    box.height = kReferenceHeight * scale;
    box.x = (windowWidth - box.width) * 0.5f;
    box.y = (windowHeight - box.height) * 0.5f;
    return box;
}

bool Letterbox::Contains(Vec2 window) const {
    return window.x >= x && window.x <= x + width && window.y >= y && window.y <= y + height;
}

Vec2 Letterbox::WindowToReference(Vec2 window) const {
    // Measuring from the bottom edge, y + height, flips the y axis.
    return {(window.x - x) * kReferenceWidth / width, (y + height - window.y) * kReferenceHeight / height};
}

Vec2 Letterbox::ReferenceToWindow(Vec2 reference) const {
    return {x + reference.x * width / kReferenceWidth, y + height - reference.y * height / kReferenceHeight};
}

Vec2 Letterbox::ClampToReference(Vec2 reference) {
    return {std::clamp(reference.x, 0.0f, kReferenceWidth), std::clamp(reference.y, 0.0f, kReferenceHeight)};
}
} // namespace atelier
