#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/AssetError.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/ui/SpriteAtlas.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
std::shared_ptr<const Texture> FakePage(const std::string& name) { return std::make_shared<Texture>(name, 64, 32); }

TEST(SpriteAtlas, ReadsItsDescriptionAndRefusesBrokenEntries) {
    const auto atlas = SpriteAtlas::FromJson(
        R"({"name":"A","pages":["A_0"],"sprites":{"btn":{"page":0,"x":16,"y":8,"w":32,"h":16,"border":[4,5,6,7]}}})", "A",
        FakePage);
    const Sprite& s = atlas->Get("btn");
    EXPECT_EQ(s.texture->Name(), "A_0");
    // Uv holds the left, top, right and bottom edges as fractions of the 64 by 32 page: 16/64,
    // 8/32, (16+32)/64 and (8+16)/32.
    EXPECT_EQ(s.Uv(), Vec4(0.25f, 0.25f, 0.75f, 0.75f));
    EXPECT_EQ(s.border, Vec4(4, 5, 6, 7));
    // Find reports a missing name with null, while Get throws, so callers of Get need no null
    // check.
    EXPECT_EQ(atlas->Find("nope"), nullptr);
    EXPECT_THROW(atlas->Get("nope"), std::out_of_range);

    EXPECT_THROW(SpriteAtlas::FromJson(R"({"pages":["A_0"],"sprites":{"x":{"page":1,"x":0,"y":0,"w":4,"h":4}}})", "A", FakePage),
                 AssetError); // no such page
    // The sprite starts inside the page but ends at 60 + 8 = 68, past the width of 64.
    EXPECT_THROW(SpriteAtlas::FromJson(R"({"pages":["A_0"],"sprites":{"x":{"page":0,"x":60,"y":0,"w":8,"h":4}}})", "A", FakePage),
                 AssetError); // outside the page
    EXPECT_THROW(SpriteAtlas::FromJson(R"({"pages":["A_0"],"sprites":{"x":{"page":0}}})", "A", FakePage), AssetError);
    EXPECT_THROW(SpriteAtlas::FromJson("{not json", "A", FakePage), AssetError);
}

TEST(SpriteAtlas, EveryRefusalNamesTheAtlasTheKeyAndTheLineInItsOwnWords) {
    struct Case {
        const char* json;
        const char* fragment;
    } cases[] = {
        {R"({"pages":["A_0"],"sprites":{"x":{"page":"0","x":0,"y":0,"w":4,"h":4}}})", "sprites.x.page"},
        {R"({"pages":["A_0"],"sprites":{"x":{"page":0,"x":0.5,"y":0,"w":4,"h":4}}})", "sprites.x.x"},
        {R"({"pages":["A_0"],"sprites":{"x":{"page":0,"x":0,"y":0,"w":4,"h":4,"border":[1,2]}}})", "sprites.x.border"},
        {R"({"pages":["A_0"],"sprites":{"x":{"page":0,"x":2147483647,"y":0,"w":4,"h":4}}})", "rectangle outside"},
        {R"({"pages":[3],"sprites":{}})", "pages.0"},
        {R"({"pages":["A_0"],"sprites":{"x":{"page":0,"x":0,"y":0,"w":4,"h":4},"x":{}}})", "duplicate key"},
    };
    // The case with x at 2147483647 guards the bounds check itself: adding the width of 4 in a
    // 32-bit int would overflow, yet the rectangle must still be refused as outside.
    for (const Case& c : cases) {
        try {
            SpriteAtlas::FromJson(c.json, "SpriteAtlas_UI", FakePage);
            ADD_FAILURE() << "accepted: " << c.json;
        } catch (const AssetError& e) {
            const std::string m = e.what();
            EXPECT_TRUE(m.starts_with("SpriteAtlas_UI")) << m;
            EXPECT_NE(m.find(c.fragment), std::string::npos) << m;
            // Each description is a single line of JSON, so the reported line is 1 in every case.
            EXPECT_NE(m.find("line 1"), std::string::npos) << m;
            // This text marks the JSON library's own exception messages, which must not leak into
            // the refusal.
            EXPECT_EQ(m.find("json.exception"), std::string::npos) << m;
        }
    }
}

TEST(SpriteAtlas, TheShippedUiAtlasLoadsThroughAResourceLoader) {
    AssetDatabase db(ATELIER_SOURCE_ASSET_DIR);
    AssetCache cache(db);
    // The cache has to know the atlas kind before the loader asks it for one.
    SpriteAtlas::EnsureAssetKind(cache);
    ResourceLoader loader(cache);
    auto atlas = loader.Load<SpriteAtlas>(SpriteAtlas::UiAtlasPath);
    ASSERT_GE(atlas->Pages().size(), 1u);
    const Sprite& hand = atlas->Get("小手-1");
    // RGBA8 keeps alpha in the fourth byte, which the pixel checks below read as index 3.
    EXPECT_EQ(hand.texture->Format(), TextureFormat::RGBA8);
    // The picture is drawn, not an empty box: some pixels are opaque, the corners are clear.
    int opaque = 0;
    for (int y = 0; y < hand.rect.h; ++y)
        for (int x = 0; x < hand.rect.w; ++x) opaque += hand.texture->PixelAt(hand.rect.x + x, hand.rect.y + y)[3] > 200;
    EXPECT_GT(opaque, hand.rect.w * hand.rect.h / 6);
    EXPECT_EQ(hand.texture->PixelAt(hand.rect.x, hand.rect.y)[3], 0);
    EXPECT_TRUE(atlas->Get("Btn_Pink").HasBorder());
}
} // namespace
} // namespace atelier
