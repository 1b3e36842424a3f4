/*
 * Checks the furniture prefabs as the game would load them: the fixture registers them in an asset
 * cache, and each test loads one by its resource name and instantiates it into a scene. The tests
 * then inspect the resulting nodes: the slot layout of the base, the parts of each piece and the
 * particle effect of an upgrade. The furniture configuration is read from the real asset folder,
 * so a change to that content alone can make a test fail.
 */
#include "game/rooms/furniture/FurnitureAssets.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/meta/furniture/FurnitureConfigRead.hpp"
#include "game/meta/furniture/FurnitureCreate.hpp"

#include <cmath>

#include <gtest/gtest.h>

namespace atelier {
namespace {
// The members are declared in the order they depend on each other: the cache takes the database
// and the loader takes the cache. The constructor's body runs after all of them exist, so the
// prefabs are registered before any test loads one.
class FurnitureAssetsTest : public ::testing::Test {
protected:
    FurnitureAssetsTest() { RegisterFurnitureAssets(cache); }
    Node& Make(const std::string& name) { return loader.Load<Prefab>("resources://" + name)->Instantiate(scene); }

    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db};
    ResourceLoader loader{cache};
    Scene scene{"Test", 0};
};

TEST_F(FurnitureAssetsTest, TheBaseHasThreeGroupsOfFourEmptySlotsFacingTheRoom) {
    Node& base = Make("Furniture_Base");
    // The counts are asserted, not merely expected, because the loops below index the children and
    // would reach past the end if one were absent.
    ASSERT_EQ(base.ChildCount(), 3u);
    const char* names[] = {"Left", "Middle", "Right"};
    for (std::size_t g = 0; g < 3; ++g) {
        Node& group = *base.Child(g);
        EXPECT_EQ(group.Name(), names[g]);
        ASSERT_EQ(group.ChildCount(), 4u);
        for (std::size_t s = 0; s < 4; ++s) {
            EXPECT_EQ(group.Child(s)->ChildCount(), 0u);
            const Vec3 p = group.Child(s)->Position();
            // Between the doorways' lane (|z| < 0.5) and the back wall (z = 3.4), inside the side walls.
            EXPECT_GT(p.z, 0.5f) << names[g] << " slot " << s;
            EXPECT_LT(p.z, 3.0f) << names[g] << " slot " << s;
            // The side walls close in towards the back, so the allowed |x| depends on z, less a
            // margin of 0.3. At z = 0.5 the limit is 2.8 + 2.9 * 3.7 / 6.9 - 0.3, about 4.06; at z
            // = 3.0 it is about 2.71.
            EXPECT_LT(std::abs(p.x), 2.8f + (3.4f - p.z) * 3.7f / 6.9f - 0.3f) << names[g] << " slot " << s;
        }
    }
    // The side groups mirror each other.
    EXPECT_FLOAT_EQ(base.Child(0)->Position().x, -base.Child(2)->Position().x);
}

TEST_F(FurnitureAssetsTest, EveryConfiguredPieceIsRegisteredAndMadeOfVisiblePartsAtScaleOne) {
    // The configuration refers to prefabs by plain name, so a misspelt entry would surface only
    // when that level is loaded. Here each entry of the three lists is looked up in the cache, and
    // the message gives its group and level.
    const FurnitureConfig config = FurnitureConfigRead::Parse(loader.LoadText("resources://FurnitureConfig")->text);
    for (FurnitureLocation g : {FurnitureLocation::Left, FurnitureLocation::Middle, FurnitureLocation::Right})
        for (const auto& [level, entry] : config.ListOf(g))
            EXPECT_TRUE(cache.HasBuilt<Prefab>(entry.m_ResName)) << ToString(g) << " level " << level << ": " << entry.m_ResName;
    // This second pass walks the list of piece names rather than the configuration, so a piece no
    // level uses is still built and checked.
    for (std::string_view name : FurniturePieceNames()) {
        Node& piece = Make(std::string(name));
        EXPECT_EQ(piece.Name(), name);
        ASSERT_GE(piece.ChildCount(), 1u) << name;
        for (const auto& part : piece.Children()) {
            // The upgrade grows every part to scale 1.
            EXPECT_EQ(part->LocalScale(), Vec3(1)) << name << "/" << part->Name();
            EXPECT_NE(part->GetComponentInChildren<MeshRenderer>(), nullptr) << name << "/" << part->Name();
        }
    }
}

TEST_F(FurnitureAssetsTest, TheUpgradeSparkleIsABurstThatFadesBeforeItIsRemoved) {
    Node& effect = Make("Effect_Upgrade");
    auto* ps = effect.GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_FALSE(ps->Main().looping);
    ASSERT_FALSE(ps->Emission().bursts.empty());
    EXPECT_GT(ps->Emission().bursts[0].count, 0);
    // A particle born at the very end of the duration can live for the longest start lifetime, so
    // the sum of the two is when the last one fades. Were it not below EffectLife, the removal
    // would cut off sparkles still in view. The sum is a bound only because the system does not
    // loop.
    EXPECT_LT(ps->Main().duration + ps->Main().startLifetime.max, FurnitureCreate::EffectLife);
}
} // namespace
} // namespace atelier
