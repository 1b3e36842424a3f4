#pragma once
// Vector operations the steps share.
#include "engine/core/Math.hpp"

namespace atelier {
class VectorExtensions {
public:
    // `source` turned by `angleDegrees` about `axis` (right-handed about the axis as given).
    static Vec3 Rotate(const Vec3& source, const Vec3& axis, float angleDegrees) {
        const float len = glm::length(axis);
        if (len <= 0.0f) return source;
        return glm::angleAxis(glm::radians(angleDegrees), axis / len) * source;
    }
};
} // namespace atelier
