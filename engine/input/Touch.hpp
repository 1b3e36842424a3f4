#pragma once
// One finger on the screen in one frame. Positions are pixels of the 720 × 1280 reference screen
// with the origin at the bottom left and y going up (the game's screen space).
#include "engine/core/Math.hpp"

#include <string_view>

namespace atelier {
enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
    int fingerId = 0;
    Vec2 position{0.0f, 0.0f};
    Vec2 deltaPosition{0.0f, 0.0f}; // since the previous frame; zero in the frame it began
    TouchPhase phase = TouchPhase::Began;

    bool IsDown() const { return phase == TouchPhase::Began || phase == TouchPhase::Moved || phase == TouchPhase::Stationary; }
};

constexpr std::string_view ToString(TouchPhase phase) {
    switch (phase) {
    case TouchPhase::Began: return "Began";
    case TouchPhase::Moved: return "Moved";
    case TouchPhase::Stationary: return "Stationary";
    case TouchPhase::Ended: return "Ended";
    case TouchPhase::Canceled: return "Canceled";
    }
    return "?";
}
} // namespace atelier
