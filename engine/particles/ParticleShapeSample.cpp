#include "engine/particles/ParticleShapeSample.hpp"

#include "engine/core/Random.hpp"

#include <algorithm>
#include <cmath>
#include <glm/gtc/constants.hpp>

namespace atelier {
namespace {
Vec3 RandomDirection(Random& random) {
    const float z = random.Range(-1.0f, 1.0f);
    const float phi = random.Range(0.0f, glm::two_pi<float>());
    const float r = std::sqrt(std::max(0.0f, 1.0f - z * z));
    return {r * std::cos(phi), r * std::sin(phi), z};
}

// Radial share (0..1) of a point spread evenly over the outer `thickness` of a disc (power 2) or
// a ball (power 3).
float RadialShare(float thickness, float power, Random& random) {
    const float inner = 1.0f - Clamp01(thickness);
    const float lo = std::pow(inner, power);
    return std::pow(random.Range(lo, 1.0f), 1.0f / power);
}
} // namespace

ParticleShapeSample ParticleShapeSample::Draw(const ParticleShapeModule& shape, Random& random) {
    ParticleShapeSample s;
    if (!shape.enabled) return s;
    switch (shape.type) {
    case ParticleShapeType::Cone: {
        // The tilt grows with the distance from the axis, so the rim flies out at the full angle
        // even when the base is a point.
        const float rho = RadialShare(shape.radiusThickness, 2.0f, random);
        const float phi = random.Range(0.0f, glm::two_pi<float>());
        const float tilt = rho * glm::radians(std::clamp(shape.angle, 0.0f, 90.0f));
        const float c = std::cos(phi), sn = std::sin(phi);
        const float radius = std::max(0.0f, shape.radius);
        s.position = {rho * radius * c, rho * radius * sn, 0.0f};
        s.direction = {std::sin(tilt) * c, std::sin(tilt) * sn, std::cos(tilt)};
        break;
    }
    case ParticleShapeType::Sphere: {
        s.direction = RandomDirection(random);
        s.position = s.direction * (RadialShare(shape.radiusThickness, 3.0f, random) * std::max(0.0f, shape.radius));
        break;
    }
    case ParticleShapeType::Box: {
        const Vec3 size = glm::abs(shape.boxSize);
        s.position = {random.Range(-0.5f, 0.5f) * size.x, random.Range(-0.5f, 0.5f) * size.y,
                      random.Range(-0.5f, 0.5f) * size.z};
        break;
    }
    }
    if (shape.randomizeDirection > 0) {
        const Vec3 mixed = glm::mix(s.direction, RandomDirection(random), Clamp01(shape.randomizeDirection));
        const float len = glm::length(mixed);
        if (len > 1e-6f) s.direction = mixed / len;
    }
    s.position = shape.rotation * s.position + shape.position;
    s.direction = shape.rotation * s.direction;
    return s;
}
} // namespace atelier
