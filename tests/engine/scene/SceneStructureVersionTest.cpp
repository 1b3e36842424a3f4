#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace atelier {
namespace {
struct Plain final : Component {};

// Searches that run every frame keep their answer while the scene's structure version holds, so
// every change a search could see must move it, and what no search reads must not.
TEST(SceneStructureVersion, MovesWithEveryChangeASearchCouldSee) {
    Scene scene("s", 0);
    Scene other("o", 1);
    Node& a = scene.CreateNode("a");
    Node& b = scene.CreateNode("b", &a);
    Node& c = scene.CreateNode("c", &a);
    Plain& comp = b.AddComponent<Plain>();
    const std::vector<std::pair<std::string, std::function<void()>>> changes = {
        {"node created", [&] { scene.CreateNode("d", &a); }},
        {"component added", [&] { c.AddComponent<Plain>(); }},
        {"deactivated", [&] { b.SetActive(false); }},
        {"activated", [&] { b.SetActive(true); }},
        {"component disabled", [&] { comp.SetEnabled(false); }},
        {"renamed", [&] { c.SetName("c2"); }},
        {"reordered", [&] { c.SetSiblingIndex(0); }},
        {"reparented", [&] { c.SetParent(nullptr); }},
        {"component destroy queued", [&] { b.DestroyComponent(comp); }},
        {"component destroyed", [&] { scene.FlushDestroyed(); }},
        {"node destroy queued", [&] { scene.Destroy(b); }},
        {"node destroyed", [&] { scene.FlushDestroyed(); }},
    };
    std::vector<std::uint64_t> seen{scene.StructureVersion()};
    for (const auto& [name, change] : changes) {
        const std::uint64_t before = scene.StructureVersion();
        change();
        EXPECT_NE(scene.StructureVersion(), before) << name;
        seen.push_back(scene.StructureVersion());
    }
    // Moving a node to another scene changes both.
    const std::uint64_t here = scene.StructureVersion(), there = other.StructureVersion();
    Node& target = other.CreateNode("target");
    c.SetParent(&target);
    EXPECT_NE(scene.StructureVersion(), here);
    EXPECT_NE(other.StructureVersion(), there);
    // Versions never repeat across scenes, so (scene, version) names one state.
    EXPECT_NE(scene.StructureVersion(), other.StructureVersion());
    // Transforms and unchanged flags are not structure.
    const std::uint64_t still = scene.StructureVersion();
    a.SetLocalPosition({1, 2, 3});
    a.SetActive(true);
    EXPECT_EQ(scene.StructureVersion(), still);
}
} // namespace
} // namespace atelier

namespace atelier {
namespace {
struct Counter final : Component {
    int starts = 0, updates = 0, lates = 0;
    void Start() override { ++starts; }
    void Update(float) override { ++updates; }
    void LateUpdate(float) override { ++lates; }
};
struct StartOnly final : Component {
    int starts = 0;
    void Start() override { ++starts; }
};
// Adds a counter to another node from its first update.
struct Adder final : Component {
    Node* target = nullptr;
    Counter* added = nullptr;
    void Update(float) override {
        if (!added) added = &target->AddComponent<Counter>();
    }
};

// The frame's walks pass by subtrees with nothing to start or update; whatever arrives there must
// still be started and updated exactly when a full walk would.
TEST(SceneIdleSubtrees, WhatArrivesInAQuietSubtreeIsUpdatedAtOnce) {
    Scene scene("s", 0);
    Node& quiet = scene.CreateNode("quiet");
    Node& leaf = scene.CreateNode("leaf", &quiet);
    leaf.AddComponent<StartOnly>();
    Node& late = scene.CreateNode("late");
    for (int i = 0; i < 3; ++i) {
        scene.Update(0.016f);
        scene.LateUpdate(0.016f);
    }
    EXPECT_EQ(leaf.GetComponent<StartOnly>()->starts, 1);

    // A component added from outside the walk: started and updated on the next frame.
    Counter& c = leaf.AddComponent<Counter>();
    scene.Update(0.016f);
    scene.LateUpdate(0.016f);
    EXPECT_EQ(c.starts, 1);
    EXPECT_EQ(c.updates, 1);
    EXPECT_EQ(c.lates, 1);

    // Switched off and on again, enabled and disabled: updated exactly while on.
    quiet.SetActive(false);
    scene.Update(0.016f);
    EXPECT_EQ(c.updates, 1);
    quiet.SetActive(true);
    c.SetEnabled(false);
    scene.Update(0.016f);
    EXPECT_EQ(c.updates, 1);
    c.SetEnabled(true);
    scene.Update(0.016f);
    EXPECT_EQ(c.updates, 2);

    // Added during the walk to a quiet node further on: a full walk reaches it in the same frame.
    Node& first = scene.CreateNode("first");
    first.SetSiblingIndex(0);
    Adder& adder = first.AddComponent<Adder>();
    adder.target = &late;
    scene.Update(0.016f); // the adder adds; "late" comes after it in this same walk
    ASSERT_NE(adder.added, nullptr);
    EXPECT_EQ(adder.added->starts, 1);
    EXPECT_EQ(adder.added->updates, 1);
    scene.Update(0.016f);
    EXPECT_EQ(adder.added->updates, 2);
}
} // namespace
} // namespace atelier
