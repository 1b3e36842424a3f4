#include "game/content/Module_AtlasLoader.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetError.hpp"
#include "engine/ui/SpriteAtlas.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
class Module_AtlasLoaderTest : public ::testing::Test {
protected:
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    // Nothing released is kept, so an atlas lives exactly as long as somebody holds it.
    AssetCache cache{db, nullptr, 0};
    SpriteAtlasRequests requests;
    Module_AtlasLoader loader{requests, cache};
};

TEST_F(Module_AtlasLoaderTest, AnswersRequestsAtOnceFromItsOwnLoader) {
    EXPECT_FALSE(requests.HasHandler());
    loader.Initialize();
    ASSERT_TRUE(requests.HasHandler());
    std::shared_ptr<const SpriteAtlas> atlas;
    requests.Request("SpriteAtlas_UI", [&atlas](std::shared_ptr<const SpriteAtlas> a) { atlas = std::move(a); });
    ASSERT_NE(atlas, nullptr); // handed over before Request returns
    EXPECT_EQ(atlas->Name(), "SpriteAtlas_UI");
    EXPECT_TRUE(atlas->Contains("小手-1"));
    EXPECT_EQ(loader.HeldCount(), 1u);
    EXPECT_EQ(requests.RequestNow("SpriteAtlas_UI"), atlas); // the same atlas, held once more
    EXPECT_THROW(requests.RequestNow("SpriteAtlas_Missing"), AssetError);
}

TEST_F(Module_AtlasLoaderTest, DisposedItUnregistersAndGivesItsAtlasesBack) {
    loader.Initialize();
    std::weak_ptr<const SpriteAtlas> served = requests.RequestNow("SpriteAtlas_UI");
    EXPECT_FALSE(served.expired()); // kept by the loader after the requester let go
    loader.Dispose();
    EXPECT_FALSE(requests.HasHandler());
    EXPECT_EQ(loader.HeldCount(), 0u);
    EXPECT_THROW(requests.RequestNow("SpriteAtlas_UI"), std::logic_error);
    EXPECT_TRUE(served.expired()); // the loader held it; released, it is gone
}
} // namespace
} // namespace atelier
