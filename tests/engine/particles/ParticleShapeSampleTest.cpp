/*
 * Tests the start position and direction that ParticleShapeSample::Draw picks for a particle. A
 * table pairs each shape with a rule that all its samples must meet; the loop draws 2000 of them
 * and also checks their spread, which the rule alone would not show. A second test covers the
 * shape's own offset and rotation.
 */
#include "engine/core/Random.hpp"
#include "engine/particles/ParticleShapeSample.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

using namespace atelier;

namespace {
struct ShapeCase {
    const char* name;
    ParticleShapeModule shape;
    // Holds for every sample.
    std::function<bool(const ParticleShapeSample&)> valid;
};

// Sets what the cases vary and leaves the rest, such as the cone's angle, at the module's
// defaults.
ParticleShapeModule Make(ParticleShapeType type, float radius, float thickness, Vec3 box = Vec3(1)) {
    ParticleShapeModule s;
    s.type = type;
    s.radius = radius;
    s.radiusThickness = thickness;
    s.boxSize = box;
    return s;
}

TEST(ParticleShapeSample, SamplesStayInTheirShapeAndSpreadOverIt) {
    const ShapeCase cases[] = {
        {"sphere volume", Make(ParticleShapeType::Sphere, 2, 1),
         [](const ParticleShapeSample& s) {
             return glm::length(s.position) <= 2.0f + 1e-4f &&
                    glm::dot(glm::normalize(s.position), s.direction) > 0.999f; // flies outwards
         }},
        {"sphere shell", Make(ParticleShapeType::Sphere, 2, 0),
         [](const ParticleShapeSample& s) { return std::abs(glm::length(s.position) - 2.0f) < 1e-4f; }},
        {"cone rim", Make(ParticleShapeType::Cone, 0.5f, 0),
         [](const ParticleShapeSample& s) {
             // On the rim at z = 0; the tilt from +z is the module's default angle of 25°, as Make
             // sets none.
             return std::abs(glm::length(Vec2(s.position)) - 0.5f) < 1e-4f && s.position.z == 0.0f &&
                    std::abs(glm::degrees(std::acos(s.direction.z)) - 25.0f) < 0.01f;
         }},
        {"box", Make(ParticleShapeType::Box, 1, 1, Vec3(2, 0, 4)),
         [](const ParticleShapeSample& s) {
             // Sizes are full widths: 2 gives ±1, 4 gives ±2, and 0 flattens the box to a plane.
             return std::abs(s.position.x) <= 1 && s.position.y == 0 && std::abs(s.position.z) <= 2 && s.direction == Vec3(0, 0, 1);
         }},
    };
    for (const ShapeCase& c : cases) {
        // A fresh fixed seed makes a case repeatable and independent of those before it.
        Random random(5);
        Vec3 lo(1e9f), hi(-1e9f), meanDir(0);
        for (int i = 0; i < 2000; ++i) {
            const ParticleShapeSample s = ParticleShapeSample::Draw(c.shape, random);
            ASSERT_TRUE(c.valid(s)) << c.name << " sample " << i;
            ASSERT_NEAR(glm::length(s.direction), 1.0f, 1e-4f) << c.name;
            lo = glm::min(lo, s.position);
            hi = glm::max(hi, s.position);
            meanDir += s.direction / 2000.0f;
        }
        // For the spheres of radius 2 the samples must span more than 3.6 of the 4 units in x.
        EXPECT_GT(hi.x - lo.x, 0.9f * (c.shape.type == ParticleShapeType::Box ? c.shape.boxSize.x : 2 * c.shape.radius))
            << c.name << " spreads across its width";
        // Outward directions cancel out over a sphere; the cone and box favour +z, so their mean
        // stays long.
        if (c.shape.type == ParticleShapeType::Sphere) {
            EXPECT_LT(glm::length(meanDir), 0.1f) << c.name << " flies every way";
        }
    }
}

TEST(ParticleShapeSample, TheShapeOffsetMovesAndTurnsSamples) {
    ParticleShapeModule s = Make(ParticleShapeType::Cone, 0, 1);
    // With radius and angle 0 the samples start at the origin and fly along +z, so the outcome
    // rests on the offset alone: a 90° turn about y takes +z to +x.
    s.angle = 0;
    s.position = Vec3(1, 2, 3);
    s.rotation = EulerDegrees(0, 90, 0);
    Random random(1);
    const ParticleShapeSample sample = ParticleShapeSample::Draw(s, random);
    EXPECT_NEAR(glm::distance(sample.position, Vec3(1, 2, 3)), 0.0f, 1e-5f);
    EXPECT_NEAR(glm::distance(sample.direction, Vec3(1, 0, 0)), 0.0f, 1e-5f);
}
} // namespace
