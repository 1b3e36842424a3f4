/*
 * Maps normalised time to eased progress with closed-form curves, and gives each ease its display
 * name. Both functions are stateless switches over the same enumerators, so a new ease needs a
 * case in each. Results can leave 0..1 for the back and elastic eases, though the input cannot.
 */
#include "engine/flow/Ease.hpp"
#include "engine/core/Math.hpp"

#include <cmath>

namespace atelier {
namespace {
constexpr float kBack = 1.70158f;
// The in-out form halves its result, so the larger constant keeps the dip near 0.1, as in InBack.
constexpr float kBackInOut = kBack * 1.525f;
constexpr float kElastic = 2 * kPi / 3;         // period 0.3
constexpr float kElasticInOut = 2 * kPi / 4.5f; // period 0.45 over the doubled half
} // namespace

float EvaluateEase(Ease ease, float t) {
    // Time past either end holds the end value: 1.2 is evaluated as 1.
    t = t < 0 ? 0 : (t > 1 ? 1 : t);
    switch (ease) {
    case Ease::Linear:
        return t;
    case Ease::InSine:
        return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
        return std::sin(t * kPi / 2);
    case Ease::InOutSine:
        return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
        return t * t;
    case Ease::OutQuad:
        return 1 - (1 - t) * (1 - t);
    case Ease::InOutQuad:
        // The second half mirrors the first, and both meet at 0.5: t = 0.25 gives 0.125, 0.75
        // gives 0.875.
        return t < 0.5f ? 2 * t * t : 1 - std::pow(-2 * t + 2, 2.0f) / 2;
    case Ease::InCubic:
        return t * t * t;
    case Ease::OutCubic:
        return 1 - std::pow(1 - t, 3.0f);
    case Ease::InOutCubic:
        return t < 0.5f ? 4 * t * t * t : 1 - std::pow(-2 * t + 2, 3.0f) / 2;
    case Ease::InBack:
        return (kBack + 1) * t * t * t - kBack * t * t;
    case Ease::OutBack: {
        // u runs from -1 to 0, which turns InBack around so the overshoot comes near the end.
        const float u = t - 1;
        return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case Ease::InOutBack:
        return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((kBackInOut + 1) * 2 * t - kBackInOut)) / 2
                        : (std::pow(2 * t - 2, 2.0f) * ((kBackInOut + 1) * (t * 2 - 2) + kBackInOut) + 2) / 2;
    case Ease::InElastic:
        // The formula misses the ends slightly (about -0.0005 at t = 0), so they are returned
        // exactly.
        if (t == 0 || t == 1) return t;
        return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * kElastic);
    case Ease::OutElastic:
        if (t == 0 || t == 1) return t;
        return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * kElastic) + 1;
    case Ease::InOutElastic:
        if (t == 0 || t == 1) return t;
        return t < 0.5f
                   ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2
                   : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * kElasticInOut)) / 2 + 1;
    }
    // Reached only by a value outside the enumerators, which then eases linearly.
    return t;
}

// The views point at string literals, so they stay valid for the whole run.
std::string_view EaseName(Ease ease) {
    switch (ease) {
    case Ease::Linear:
        return "Linear";
    case Ease::InSine:
        return "InSine";
    case Ease::OutSine:
        return "OutSine";
    case Ease::InOutSine:
        return "InOutSine";
    case Ease::InQuad:
        return "InQuad";
    case Ease::OutQuad:
        return "OutQuad";
    case Ease::InOutQuad:
        return "InOutQuad";
    case Ease::InCubic:
        return "InCubic";
    case Ease::OutCubic:
        return "OutCubic";
    case Ease::InOutCubic:
        return "InOutCubic";
    case Ease::InBack:
        return "InBack";
    case Ease::OutBack:
        return "OutBack";
    case Ease::InOutBack:
        return "InOutBack";
    case Ease::InElastic:
        return "InElastic";
    case Ease::OutElastic:
        return "OutElastic";
    case Ease::InOutElastic:
        return "InOutElastic";
    }
    return "?";
}
} // namespace atelier
