#pragma once
// Where a new particle starts and which way it flies, drawn from the shape module in the
// emitter's space.
#include "engine/core/Math.hpp"
#include "engine/particles/ParticleModules.hpp"

namespace atelier {
class Random;

struct ParticleShapeSample {
    Vec3 position{0};
    Vec3 direction{0, 0, 1}; // unit

    static ParticleShapeSample Draw(const ParticleShapeModule& shape, Random& random);
};
} // namespace atelier
