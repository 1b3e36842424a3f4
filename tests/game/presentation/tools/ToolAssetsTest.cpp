/*
 * Checks the models of the tools that can be unlocked. The fixture registers the templates of the
 * cutting, nail, gluing and general tool sets in one cache, and the tests either ask the cache for
 * a template by name or build one and measure it. Measuring gathers size, mesh soundness and
 * colours in the space of the model's root, which is the point where the tool is held.
 */
#include "game/presentation/tools/ToolAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/render/Material.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"
#include "game/play/cut/CutAssets.hpp"
#include "game/play/dyenails/DyeNailsAssets.hpp"
#include "game/play/sticky/StickyAssets.hpp"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <set>

namespace atelier {
namespace {
struct Built {
    // The box starts inside out, so the first vertex replaces both corners. A model without
    // vertices keeps a hugely negative size and fails the size test.
    Vec3 min{1e9f}, max{-1e9f};
    int renderers = 0;
    bool finite = true;
    // Colours as text with two decimals, so shades that differ by less than the rounding count as
    // one: 0.501 and 0.502 both become 0.50.
    std::set<std::string> colours;
};

Built Measure(Node& root) {
    Built b;
    std::vector<MeshRenderer*> renderers;
    root.GetComponentsInChildren<MeshRenderer>(renderers, true);
    // Undoes the root's own transform, so the box is measured from the grip and does not depend on
    // where the instance stands.
    const Mat4 toRoot = glm::inverse(root.LocalToWorld());
    for (MeshRenderer* r : renderers) {
        ++b.renderers;
        const Mat4 m = toRoot * r->GetNode().LocalToWorld();
        const Mesh* mesh = r->DrawnMesh();
        // A renderer without a mesh is still counted above, but adds no size and no colour.
        if (!mesh) continue;
        for (const Vec3& p : mesh->positions) {
            const Vec3 q(m * Vec4(p, 1));
            b.finite = b.finite && std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z);
            b.min = glm::min(b.min, q);
            b.max = glm::max(b.max, q);
        }
        // Normals must have length 1 within 0.001. They are checked as stored in the mesh, before
        // any node transform.
        for (const Vec3& n : mesh->normals) b.finite = b.finite && std::abs(glm::length(n) - 1) < 1e-3f;
        EXPECT_EQ(mesh->indices.size() % 3, 0u) << mesh->name;
        for (auto i : mesh->indices) EXPECT_LT(i, mesh->positions.size()) << mesh->name;
        if (const Material* mat = r->GetMaterial()) {
            const Color c = mat->GetColor("_Color");
            b.colours.insert(fmt::format("{:.2f},{:.2f},{:.2f}", c.r, c.g, c.b));
        }
    }
    return b;
}

class ToolAssetsTest : public ::testing::Test {
protected:
    ToolAssetsTest() {
        RegisterCutAssets(cache);
        RegisterDyeNailsAssets(cache);
        RegisterStickyAssets(cache); // the glue gun "Sticky_1" is the gluing step's own
        RegisterToolAssets(cache);
    }
    // Instances stay in the scene until the fixture goes, so the returned reference is good for
    // the whole test.
    Node& Build(const std::string& name) { return loader.Load<Prefab>("resources://" + name)->Instantiate(scene); }

    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db};
    ResourceLoader loader{cache};
    Scene scene{"ToolAssetsTest", 0};
    Logger log;
    Random random{3};
    Module_IdConvertResName names{random};
};

TEST_F(ToolAssetsTest, EveryToolOfTheShippedUnlockListsHasItsTemplate) {
    UnlockObjConfigRead read{cache, log};
    read.Initialize();
    // A set, because the same id may stand in more than one list and should be counted once.
    std::set<std::string> ids;
    for (const auto& [pos, e] : read.M_ListOfSingleUnlockObjsWithProgressBar()) ids.insert(e.m_Id);
    for (const auto& [pos, e] : read.M_ListOfSingleUnlockObjsWithModelsTake()) ids.insert(e.m_Id);
    for (const auto& [pos, e] : read.M_ListOfSingleUnlockObjsWith1Of3()) ids.insert(e.m_Id);
    int tools = 0;
    for (const std::string& id : ids) {
        const auto model = names.M_GetModelName(id);
        // Ids without a model name are not tools and need no template.
        if (!model) continue;
        ++tools;
        EXPECT_TRUE(cache.HasBuilt<Prefab>(*model)) << id << " -> " << *model;
    }
    // Keeps the test from passing on nothing, should the lists come back empty or the names stop
    // resolving.
    EXPECT_GT(tools, 10);
}

TEST_F(ToolAssetsTest, EachTemplateIsAToolSizedModelGrippedNearItsMiddle) {
    for (const std::string& name : ToolTemplateNames()) {
        SCOPED_TRACE(name);
        Node& root = Build(name);
        EXPECT_EQ(root.Name(), name);
        const Built b = Measure(root);
        EXPECT_GE(b.renderers, 3);
        EXPECT_TRUE(b.finite);
        const Vec3 size = b.max - b.min;
        const float longest = std::max({size.x, size.y, size.z});
        EXPECT_GT(longest, 0.12f);
        EXPECT_LE(longest, ToolTemplateLength + 0.01f);
        // The grip (the root) lies inside the model, not off at one end of nowhere.
        for (int k = 0; k < 3; ++k) {
            // The root is the origin here, so on each axis the box must reach from zero or below
            // to zero or above, with 0.005 to spare. A model whose lowest point lies at 0.02 would
            // float beside the hand and fail.
            EXPECT_LE(b.min[k], 0.005f);
            EXPECT_GE(b.max[k], -0.005f);
        }
    }
}

TEST_F(ToolAssetsTest, TheVariantsOfAKindDifferInColour) {
    // Some template names carry a dash before the number, so the prefixes end differently:
    // "Paint_-" makes "Paint_-1", "Iron_" makes "Iron_1".
    const char* prefixes[] = {"Scissor_", "Paint_-", "Brush_-", "JewelryRack_", "Erase_", "NailClean_", "Sticky_", "Shave_-", "Iron_"};
    for (const char* prefix : prefixes) {
        // A set of palettes: two variants with exactly the same colours collapse into one entry
        // and leave 2 instead of 3. One differing colour is enough to tell variants apart.
        std::set<std::set<std::string>> looks;
        for (int v = 1; v <= 3; ++v) looks.insert(Measure(Build(prefix + std::to_string(v))).colours);
        EXPECT_EQ(looks.size(), 3u) << prefix;
    }
}
} // namespace
} // namespace atelier
