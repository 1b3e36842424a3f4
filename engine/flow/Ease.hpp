#pragma once
// Easing functions over normalised time: f(0) = 0, f(1) = 1; back and elastic eases overshoot.
// The forms are the usual Penner ones (back overshoot 1.70158, elastic period 0.3, in-out 0.45).
#include <string_view>

namespace atelier {
enum class Ease {
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
};

// t outside [0, 1] is clamped.
float EvaluateEase(Ease ease, float t);
std::string_view EaseName(Ease ease);
} // namespace atelier
