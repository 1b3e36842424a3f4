#pragma once
// A half-line in world space. The direction need not be normalised; queries normalise it.
#include "engine/core/Math.hpp"

namespace atelier {
struct Ray {
    Vec3 origin{0};
    Vec3 direction{0, 0, 1};
    Vec3 GetPoint(float distance) const { return origin + glm::normalize(direction) * distance; }
};
} // namespace atelier
