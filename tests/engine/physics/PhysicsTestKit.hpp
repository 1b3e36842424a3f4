/*
 * Gives physics tests a scene and a world that one frame loop advances, plus a component that logs
 * what the physics reports. Tests build nodes with the box helpers, step time with Frame, Frames
 * or Seconds, then read body positions or the recorder's log.
 */
#pragma once
// Shared set-up for the physics tests: a world and a scene advanced together in fixed frames, and
// builders for the usual bodies.
#include "engine/app/FrameLoop.hpp"
#include "engine/core/Time.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/physics/PhysicsListener.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/physics/Rigidbody.hpp"
#include "engine/physics/SphereCollider.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace atelier::physics_test {
inline constexpr float kFrame = 1.0f / 60.0f;

class PhysicsFixture : public ::testing::Test {
protected:
    // Declared before the scene and so destroyed after it: the scene's colliders and bodies are
    // built with this world.
    PhysicsWorld world;
    Scene scene{"physics", 0};
    Time time;
    FrameLoop loop{{.time = time, .scene = &scene, .physics = &world}};

    // One frame of the game loop.
    void Frame(float dt = kFrame) { loop.Frame(dt); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i) Frame(dt);
    }
    // Adding 0.5 rounds to the nearest frame, so a product just under a whole number loses none: 2
    // s gives 120 frames.
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }

    Node& StaticBox(const std::string& name, const Vec3& pos, const Vec3& size, int layer = 0) {
        Node& n = scene.CreateNode(name);
        n.SetLayer(layer);
        n.SetLocalPosition(pos);
        n.AddComponent<BoxCollider>(world, size);
        return n;
    }
    // A static box becomes dynamic by gaining a Rigidbody; its collider is already there when the
    // body is added.
    Rigidbody& DynamicBox(const std::string& name, const Vec3& pos, const Vec3& size, float mass = 1, int layer = 0) {
        Node& n = StaticBox(name, pos, size, layer);
        auto& b = n.AddComponent<Rigidbody>(world);
        b.SetMass(mass);
        return b;
    }
};

// Records every notification its node receives, as "Kind:otherNodeName".
class Recorder : public Component, public PhysicsListener {
public:
    std::vector<std::string> log;
    // Holds enter events only; stay and exit leave just a log entry.
    std::vector<Collision> collisions;
    std::vector<JointBreak> breaks;
    // Optional. Runs after the entry is stored, so a callback already finds it in the log.
    std::function<void(const std::string&)> onEvent;

    void OnTriggerEnter(Collider& o) override { Note("TriggerEnter", o); }
    void OnTriggerStay(Collider& o) override { Note("TriggerStay", o); }
    void OnTriggerExit(Collider& o) override { Note("TriggerExit", o); }
    void OnCollisionEnter(const Collision& c) override {
        collisions.push_back(c);
        Note("CollisionEnter", *c.collider);
    }
    void OnCollisionStay(const Collision& c) override { Note("CollisionStay", *c.collider); }
    void OnCollisionExit(const Collision& c) override { Note("CollisionExit", *c.collider); }
    void OnJointBreak(const JointBreak& b) override {
        breaks.push_back(b);
        // Logged without a node name, so Count needs plain "JointBreak".
        log.push_back("JointBreak");
        if (onEvent) onEvent("JointBreak");
    }
    // Matches whole entries: "TriggerEnter:a" does not count "TriggerEnter:ab".
    int Count(const std::string& entry) const {
        int n = 0;
        for (auto& e : log) n += e == entry ? 1 : 0;
        return n;
    }

private:
    void Note(const char* kind, Collider& other) {
        std::string entry = std::string(kind) + ":" + other.GetNode().Name();
        log.push_back(entry);
        if (onEvent) onEvent(entry);
    }
};
} // namespace atelier::physics_test
