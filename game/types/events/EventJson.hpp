#pragma once
// How event fields look in the automation trace: floats in their shortest decimal form (0.3, not
// 0.30000001192092896, so that scripts can match them), points as [x, y, z], an absent point as null.
#include "engine/core/Math.hpp"
#include "engine/core/ShortestDecimal.hpp"

#include <nlohmann/json.hpp>
#include <optional>

namespace atelier {
inline double FloatJson(float v) { return ShortestDecimal(v); }

inline nlohmann::json VectorJson(const Vec3& v) {
    return nlohmann::json::array({FloatJson(v.x), FloatJson(v.y), FloatJson(v.z)});
}

inline nlohmann::json VectorJson(const std::optional<Vec3>& v) {
    return v ? VectorJson(*v) : nlohmann::json(nullptr);
}
} // namespace atelier
