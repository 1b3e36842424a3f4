#pragma once
// What the desktop (or the browser page) tells the game each frame. Pointer positions are in reference pixels of the
// 720 × 1280 screen (origin top-left, y down; points on the letterbox bars fall outside it).
#include "engine/core/Math.hpp"

namespace atelier {
enum class PlatformKey { Other, Escape, F11, F12 };

struct PlatformEvent {
    enum class Type { Quit, Resized, KeyDown, PointerDown, PointerMove, PointerUp, FocusLost, FocusGained };
    Type type = Type::Quit;
    PlatformKey key = PlatformKey::Other; // KeyDown
    Vec2 position{0};                     // Pointer*
    // Pointer*: which finger, the lowest number free when it went down (the mouse is one finger).
    int finger = 0;
};
} // namespace atelier
