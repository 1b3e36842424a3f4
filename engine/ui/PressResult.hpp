#pragma once
// The outcome of looking for a button that a finger could press right now (the automation's
// `press NAME`): the button, or why it cannot be pressed.
#include "engine/core/Math.hpp"

#include <string>
#include <string_view>

namespace atelier {
class Button;
class Panel;

enum class PressFailure {
    None,
    Absent,          // no open panel has a button of that name
    Hidden,          // inactive, zero-sized, off screen or fully transparent
    NotInteractable, // switched off, or a fade group above refuses input
    NotTouchable,    // nothing of it catches touches (no ray-cast target, or touches pass through)
    Covered,         // something drawn above it catches the touch first
};

constexpr std::string_view ToString(PressFailure f) {
    switch (f) {
    case PressFailure::None: return "ok";
    case PressFailure::Absent: return "absent";
    case PressFailure::Hidden: return "hidden";
    case PressFailure::NotInteractable: return "not interactable";
    case PressFailure::NotTouchable: return "not touchable";
    case PressFailure::Covered: return "covered";
    }
    return "?";
}

struct PressResult {
    Button* button = nullptr;   // set when found, even if it cannot be pressed
    const Panel* panel = nullptr;
    PressFailure reason = PressFailure::Absent;
    std::string message;        // "press Btn_Start: covered by UIBlackMaskPanel/Rmg_Bg"
    Vec2 point{0};              // the screen point a finger would press

    bool Ok() const { return reason == PressFailure::None; }
    explicit operator bool() const { return Ok(); }
};
} // namespace atelier
