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
