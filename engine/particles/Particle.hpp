#pragma once
// One live particle, in the system's simulation space (the emitter's space for local simulation,
// world space otherwise).
#include "engine/core/Math.hpp"

#include <cstdint>

namespace atelier {
struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    Color startColor{1, 1, 1, 1};
    Color color{1, 1, 1, 1}; // start colour times the colour over lifetime
    float startSize = 1;
    float size = 1;     // start size times the size over lifetime
    float rotation = 0; // radians
    float rotationSpeed = 0; // radians per second
    float age = 0;
    float lifetime = 1;
    std::uint32_t id = 0;             // unique within its system
    std::uint32_t insideTriggers = 0; // bit i: inside trigger collider i after the last step
};
} // namespace atelier
