#pragma once
// The game is laid out for a 720 × 1280 portrait reference screen. A window of another aspect
// shows that screen letterboxed (bars left/right or top/bottom); screen points the game sees are
// always in reference pixels, origin at the top-left corner, y down.
#include "engine/core/Math.hpp"
#include "engine/render/Texture.hpp"

namespace atelier {
struct ScreenLayout {
    static constexpr int ReferenceWidth = 720;
    static constexpr int ReferenceHeight = 1280;
    static Vec2 ReferenceSize() {
        return {static_cast<float>(ReferenceWidth), static_cast<float>(ReferenceHeight)};
    }

    // The largest centred rectangle of the reference aspect inside a drawable of w × h pixels.
    static PixelRect Letterbox(int w, int h) {
        if (w <= 0 || h <= 0) return {};
        const double aspect = static_cast<double>(ReferenceWidth) / ReferenceHeight;
        int vw = w, vh = static_cast<int>(w / aspect + 0.5);
        if (vh > h) {
            vh = h;
            vw = static_cast<int>(h * aspect + 0.5);
        }
        return {(w - vw) / 2, (h - vh) / 2, vw, vh};
    }

    // A point in drawable pixels (top-left origin) to reference pixels; points on the bars map
    // outside 0..720 × 0..1280.
    static Vec2 DrawableToReference(Vec2 p, int w, int h) {
        const PixelRect box = Letterbox(w, h);
        if (box.Empty()) return p;
        return {(p.x - box.x) * ReferenceWidth / static_cast<float>(box.w),
                (p.y - box.y) * ReferenceHeight / static_cast<float>(box.h)};
    }
};
} // namespace atelier
