#pragma once
// An axis-aligned rectangle in UI units: x, y is the lower-left corner in a y-up space (a rect
// transform's local space or the canvas), or the upper-left corner in screen pixels (y down).
#include "engine/core/Math.hpp"

#include <algorithm>

namespace atelier {
struct UiRect {
    float x = 0, y = 0, width = 0, height = 0;

    Vec2 Min() const { return {x, y}; }
    Vec2 Max() const { return {x + width, y + height}; }
    Vec2 Size() const { return {width, height}; }
    Vec2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    bool Empty() const { return width <= 0 || height <= 0; }
    bool Contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x <= x + width && p.y <= y + height; }
    UiRect Intersect(const UiRect& o) const {
        const float x0 = std::max(x, o.x), y0 = std::max(y, o.y);
        const float x1 = std::min(x + width, o.x + o.width), y1 = std::min(y + height, o.y + o.height);
        return {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    static UiRect FromMinMax(Vec2 mn, Vec2 mx) { return {mn.x, mn.y, mx.x - mn.x, mx.y - mn.y}; }
    bool operator==(const UiRect&) const = default;
};
} // namespace atelier
