#pragma once
// How event fields look in the automation trace: floats in their shortest decimal form (0.3, not
// 0.30000001192092896, so that scripts can match them), points as [x, y, z], an absent point as null.
#include "engine/core/Math.hpp"

#include <charconv>
#include <nlohmann/json.hpp>
#include <optional>

namespace atelier {
inline double FloatJson(float v) {
    char text[32];
    auto written = std::to_chars(text, text + sizeof text, v); // shortest text that reads back as v
    double shown = v;
    if (written.ec == std::errc()) std::from_chars(text, written.ptr, shown);
    return shown;
}

inline nlohmann::json VectorJson(const Vec3& v) {
    return nlohmann::json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}

inline nlohmann::json VectorJson(const std::optional<Vec3>& v) {
    return v ? VectorJson(*v) : nlohmann::json(nullptr);
}
} // namespace atelier
