#pragma once
// Shared set-up for the particle tests: a scene and a physics world advanced in the frame loop's
// order (update, physics, late update where particle systems step, deferred destroys).
#include "engine/app/FrameLoop.hpp"
#include "engine/core/Time.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/render/ParticleRenderer.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

namespace atelier::particles_test {
inline constexpr float kFrame = 1.0f / 60.0f;

class ParticleFixture : public ::testing::Test {
protected:
    PhysicsWorld world;
    Scene scene{"particles", 0};
    Time time;
    FrameLoop loop{{.time = time, .scene = &scene, .physics = &world}};

    void Frame(float dt = kFrame) { loop.Frame(dt); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) Frame();
    }

    // A system that emits nothing by itself, flies straight along +z and lives long.
    ParticleSystem& Emitter(const std::string& name = "emitter", const Vec3& at = Vec3(0)) {
        Node& n = scene.CreateNode(name);
        n.SetLocalPosition(at);
        n.AddComponent<ParticleRenderer>();
        auto& ps = n.AddComponent<ParticleSystem>(world, std::uint64_t{7});
        ps.Main().startLifetime = 10.0f;
        ps.Main().startSpeed = 5.0f;
        ps.Main().duration = 10.0f;
        ps.Emission().rateOverTime = 0;
        ps.Shape().enabled = false;
        return ps;
    }

    Node& Box(const std::string& name, const Vec3& at, const Vec3& size, int layer) {
        Node& n = scene.CreateNode(name);
        n.SetLayer(layer);
        n.SetLocalPosition(at);
        n.AddComponent<BoxCollider>(world, size);
        return n;
    }
};

// Counts the particle hits its node's colliders receive, per particle.
class HitCounter : public Component, public ParticleCollisionListener {
public:
    std::map<std::uint32_t, int> perParticle;
    int total = 0;
    std::function<void(HitCounter&)> onHit;

    void OnParticleCollision(ParticleSystem&, const ParticleHit& hit) override {
        ++perParticle[hit.particleId];
        ++total;
        if (onHit) onHit(*this);
    }
};
} // namespace atelier::particles_test
