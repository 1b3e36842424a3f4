/*
 * Checks how loaders share, hold and give back assets through one cache that reads from a folder
 * of temporary files. A loader keeps what it loaded until it is released or destroyed; the cache
 * then drops the asset or retains it within limits of count and bytes. Asynchronous requests queue
 * in the cache and complete in a pump of a later frame, so the clock must advance between request
 * and delivery. Failures surface as asset errors that carry the asset's name.
 */
#include "engine/assets/ResourceLoader.hpp"
#include "engine/assets/JsonDocument.hpp"
#include "tests/engine/assets/TempFolder.hpp"

#include <gtest/gtest.h>
#include <optional>

using namespace atelier;
using atelier::test::TempFolder;

namespace {
// A minimal asset kind. The string records what it was made from, so a test can tell file data
// from an asset built by code.
struct Mesh {
    std::string source;
};

class ResourceLoaderTest : public ::testing::Test {
protected:
    TempFolder tmp{"loader"};
    // Optional so that SetUp can write the files first: the database indexes the folder when it is
    // constructed. The cache refers to the database, so it comes after it and is destroyed first.
    std::optional<AssetDatabase> db;
    std::optional<AssetCache> cache;
    Time time;

    void SetUp() override {
        tmp.Write("GameConfig.json", "{\n  \"Levels\": {\"1\": {\"CharacterIndex\": 1}}\n}");
        // The value after StepStr is missing on purpose; the JSON test expects the error at the
        // brace that follows.
        tmp.Write("Broken.json", "{\n  \"Levels\": {\"1\": {\"StepStr\": }}\n}");
        tmp.Write("text/Room_1.txt", "room one");
        tmp.Write("text/Room_2.txt", "room two");
        tmp.Write("text/Room_3.txt", "room three");
        tmp.Write("meshes/Rope.mesh", "rope data");
        db.emplace(tmp.Path());
        cache.emplace(*db, &time, 0); // nothing retained once released, unless a test says so
    }
    // One frame as the asynchronous tests need it. The clock moves first, because the pump holds
    // back requests made in the current frame; pumping before advancing would leave the last
    // request waiting for another round.
    void Frame() {
        time.BeginFrame(1.0f / 60);
        cache->PumpAsync();
    }
};
} // namespace

TEST_F(ResourceLoaderTest, LoadTextSharesOneCopyBetweenLoadersUntilTheLastRelease) {
    // Held by pointer so that it can be destroyed in the middle of the test.
    auto first = std::make_unique<ResourceLoader>(*cache);
    ResourceLoader second(*cache);
    auto a = first->LoadText("resources://Room_1");
    auto b = second.LoadText("resources://Room_1");
    EXPECT_EQ(a->name, "Room_1");
    EXPECT_EQ(a->text, "room one");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(cache->DecodeCount(), 1u);
    // The test's own handles go first, so from here on just the two loaders keep the asset in use.
    a.reset();
    b.reset();

    first.reset(); // the destructor gives its copy back
    EXPECT_TRUE(cache->IsCached<TextAsset>("Room_1")) << "the second loader still holds it";
    EXPECT_EQ(second.HeldCount(), 1u);
    second.Release();
    EXPECT_EQ(second.HeldCount(), 0u);
    // The fixture's cache retains nothing, so the last release evicts the asset at once and the
    // next load has to decode again.
    EXPECT_FALSE(cache->IsCached<TextAsset>("Room_1"));
    second.LoadText("resources://Room_1");
    EXPECT_EQ(cache->DecodeCount(), 2u) << "a loader can load again after releasing";
}

// Three assets are released in order into a list of two, so Room_1, the oldest, falls out. Loading
// Room_2 again leaves the decode count at the 3 first loads.
TEST_F(ResourceLoaderTest, ReleasedAssetsStayInASmallMostRecentlyUsedList) {
    AssetCache keepTwo(*db, &time, 2);
    ResourceLoader loader(keepTwo);
    for (const char* path : {"resources://Room_1", "resources://Room_2", "resources://Room_3"}) {
        loader.LoadText(path);
        loader.Release();
    }
    EXPECT_FALSE(keepTwo.IsCached<TextAsset>("Room_1"));
    EXPECT_TRUE(keepTwo.IsCached<TextAsset>("Room_2"));
    EXPECT_TRUE(keepTwo.IsCached<TextAsset>("Room_3"));
    loader.LoadText("resources://Room_2");
    EXPECT_EQ(keepTwo.DecodeCount(), 3u) << "a retained asset is served without decoding";
}

// Released assets are bounded by bytes as well as by count where their kind says their size: the
// most recent that fit the budget stay; one too big for it goes while older small ones stay.
TEST_F(ResourceLoaderTest, ReleasedAssetsAreBoundedByBytesWhereTheirKindSaysTheSize) {
    // Five assets stay below the count limit of 8, so evictions here come from the byte budget
    // alone.
    AssetCache cache(*db, &time, 8);
    cache.SetRetainBytes(100);
    cache.SetSizeOf<TextAsset>([](const TextAsset& t) { return t.name == "Big" ? std::size_t{120} : std::size_t{30}; });
    for (const char* name : {"Small_1", "Small_2", "Big", "Small_3", "Small_4"})
        cache.RegisterBuilt<TextAsset>(name, [name] { return std::make_shared<TextAsset>(TextAsset{name, "x"}); });
    ResourceLoader loader(cache);
    // Loads an asset and gives it back at once, which makes it the most recently released one.
    const auto cycle = [&](const char* path) {
        loader.Load<TextAsset>(path);
        loader.Release();
    };
    // Big at 120 exceeds the budget of 100 by itself and is dropped without pushing out the
    // others; the three small ones then add up to 90 and stay.
    for (const char* path : {"resources://Small_1", "resources://Small_2", "resources://Big", "resources://Small_3"}) cycle(path);
    EXPECT_FALSE(cache.IsCached<TextAsset>("Big"));
    for (const char* name : {"Small_1", "Small_2", "Small_3"}) EXPECT_TRUE(cache.IsCached<TextAsset>(name)) << name;
    cycle("resources://Small_4"); // 4 x 30 passes 100: the oldest goes
    EXPECT_FALSE(cache.IsCached<TextAsset>("Small_1"));
    EXPECT_TRUE(cache.IsCached<TextAsset>("Small_4"));
    // Held assets are not the budget's business.
    auto held = loader.Load<TextAsset>("resources://Big");
    loader.Load<TextAsset>("resources://Small_1");
    EXPECT_TRUE(cache.IsCached<TextAsset>("Big"));
}

// Three separate failures: a valid name with no file, a name that would leave the folder, and a
// string without the resource prefix. A failed load must add nothing to what the loader holds.
TEST_F(ResourceLoaderTest, RefusedOrMissingAssetsAreErrorsNamingThem) {
    ResourceLoader loader(*cache);
    struct Case {
        const char* path;
        const char* message;
    } cases[] = {
        {"resources://Nope", "asset not found: Nope"},
        {"resources://../GameConfig", "assets: refused asset name \"../GameConfig\": it contains a path separator"},
        {"GameConfig", "assets: \"GameConfig\" is not a resource path (\"resources://NAME\")"},
    };
    for (const auto& c : cases) {
        try {
            loader.LoadText(c.path);
            ADD_FAILURE() << c.path << " loaded";
        } catch (const AssetError& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    EXPECT_EQ(loader.HeldCount(), 0u);
}

// The request is made in frame 1, so the extra pump in that frame delivers nothing and the
// callback sees frame count 2. The next frame must not deliver it a second time.
TEST_F(ResourceLoaderTest, AsyncLoadCompletesAtTheNextFramesPump) {
    ResourceLoader loader(*cache);
    Frame();
    std::vector<std::string> got;
    std::vector<std::int64_t> frames;
    loader.LoadTextAsync("resources://Room_2", [&](std::shared_ptr<const TextAsset> t) {
        got.push_back(t->text);
        frames.push_back(time.FrameCount());
    });
    cache->PumpAsync(); // a second pump in the frame of the request
    EXPECT_TRUE(got.empty());
    Frame();
    EXPECT_EQ(got, std::vector<std::string>{"room two"});
    EXPECT_EQ(frames, std::vector<std::int64_t>{2});
    EXPECT_EQ(loader.HeldCount(), 1u) << "the loader holds what it loaded asynchronously";
    Frame();
    EXPECT_EQ(got.size(), 1u);

    // Requested before the frame's pump: still not in the same frame.
    time.BeginFrame(1.0f / 60);
    loader.LoadTextAsync("resources://Room_3", [&](std::shared_ptr<const TextAsset> t) { got.push_back(t->text); });
    cache->PumpAsync();
    EXPECT_EQ(got.size(), 1u);
    Frame();
    EXPECT_EQ(got.back(), "room three");
}

// The first failure goes to its handler and the pump carries on. The second has no handler, so its
// error leaves the pump before the third request is reached.
TEST_F(ResourceLoaderTest, AsyncErrorsGoToOnErrorOrOutOfThePump) {
    ResourceLoader loader(*cache);
    std::string error;
    loader.LoadTextAsync("resources://Nope", [](auto) { ADD_FAILURE() << "done called"; },
                         [&](const AssetError& e) { error = e.what(); });
    loader.LoadTextAsync("resources://a/b", [](auto) { ADD_FAILURE() << "done called"; });
    bool laterRan = false;
    loader.LoadTextAsync("resources://Room_1", [&](auto) { laterRan = true; });
    // Advances the clock without the fixture's helper, because the pump has to run inside the
    // throw check.
    time.BeginFrame(1.0f / 60);
    EXPECT_THROW(cache->PumpAsync(), AssetError);
    EXPECT_EQ(error, "asset not found: Nope");
    EXPECT_FALSE(laterRan);
    EXPECT_EQ(cache->PendingCount(), 1u) << "the load after the failing one is kept";
    // No new frame is needed: the remaining request dates from an earlier frame and is already
    // due.
    cache->PumpAsync();
    EXPECT_TRUE(laterRan) << "and still due at the next pump";
}

// Dropping a request silences both callbacks, including the error one for a missing asset. The
// lambdas capture locals of their caller, so a late call could reach objects that are gone.
TEST_F(ResourceLoaderTest, NoCallbackAfterTheLoaderIsDestroyedOrReleased) {
    int calls = 0;
    {
        ResourceLoader gone(*cache);
        gone.LoadTextAsync("resources://Room_1", [&](auto) { ++calls; }, [&](const AssetError&) { ++calls; });
        gone.LoadTextAsync("resources://Nope", [&](auto) { ++calls; }, [&](const AssetError&) { ++calls; });
    }
    ResourceLoader released(*cache);
    released.LoadTextAsync("resources://Room_1", [&](auto) { ++calls; });
    released.Release();
    Frame();
    EXPECT_EQ(calls, 0);
    EXPECT_EQ(cache->DecodeCount(), 0u) << "a dropped request loads nothing";

    // A callback may destroy its own loader; a request it makes waits for the next frame.
    auto owner = std::make_unique<ResourceLoader>(*cache);
    ResourceLoader other(*cache);
    owner->LoadTextAsync("resources://Room_1", [&](auto) {
        // Destroys the loader whose callback is running. The next line still uses the lambda's
        // captures, so the pump has to keep the callback alive until it returns.
        owner.reset();
        other.LoadTextAsync("resources://Room_2", [&](auto) { ++calls; });
    });
    Frame();
    EXPECT_EQ(owner, nullptr);
    // The second request was made inside the pump of this frame and therefore waits; it counts in
    // the following one.
    EXPECT_EQ(calls, 0);
    Frame();
    EXPECT_EQ(calls, 1);
}

TEST_F(ResourceLoaderTest, TypedKindsAreDecodedOnceAndDecodeFailuresNameTheAsset) {
    int decodes = 0;
    cache->RegisterKind<Mesh>([&](const AssetDatabase& d, std::string_view name) {
        ++decodes;
        std::string text = d.ReadText(name);
        // A plain exception from a decoder reaches the caller as an asset error that adds the
        // asset and kind names.
        if (text.empty()) throw std::runtime_error("empty mesh");
        return std::make_shared<Mesh>(Mesh{text});
    });
    tmp.Write("meshes/Rope.mesh", ""); // replaced after indexing: decoding sees it empty
    ResourceLoader loader(*cache);
    try {
        loader.Load<Mesh>("resources://Rope");
        ADD_FAILURE() << "empty mesh loaded";
    } catch (const AssetError& e) {
        EXPECT_STREQ(e.what(), "Rope: cannot decode as Mesh: empty mesh");
    }
    tmp.Write("meshes/Rope.mesh", "rope data");
    auto a = loader.Load<Mesh>("resources://Rope");
    auto b = loader.Load<Mesh>("resources://Rope");
    EXPECT_EQ(a->source, "rope data");
    EXPECT_EQ(a.get(), b.get());
    // One failed and one successful decode. The failure was not cached, so the second attempt ran
    // the decoder again, and the third load was served from the cache.
    EXPECT_EQ(decodes, 2);
    EXPECT_TRUE(cache->IsCached<Mesh>("Rope"));
    EXPECT_FALSE(cache->IsCached<TextAsset>("Rope")) << "kinds are cached apart";

    struct Unknown {};
    // A kind with no registered decoder is refused even though the name exists in the folder.
    EXPECT_THROW(loader.Load<Unknown>("resources://Rope"), AssetError);
}

// Positions must survive the trip through the loader: on the second line of the file the value 1
// stands at column 38. Messages use the asset name without its extension.
TEST_F(ResourceLoaderTest, LoadJsonNamesTheAssetNotItsFile) {
    ResourceLoader loader(*cache);
    JsonDocument doc = LoadJson(loader, "resources://GameConfig");
    EXPECT_EQ(doc.AssetName(), "GameConfig");
    EXPECT_EQ(doc.Describe(JsonDocument::Pointer("/Levels/1/CharacterIndex"), "no such character"),
              "GameConfig: Levels.1.CharacterIndex (line 2, column 38): no such character");
    try {
        LoadJson(loader, "resources://Broken");
        ADD_FAILURE() << "broken JSON parsed";
    } catch (const AssetError& e) {
        std::string message = e.what();
        EXPECT_TRUE(message.starts_with("Broken: line 2, column 31, at Levels.1.StepStr: ")) << message;
        EXPECT_EQ(message.find(".json"), std::string::npos) << message;
    }
}

TEST_F(ResourceLoaderTest, BuiltAssetsAreMadeOnceByCodeAndNeedNoFileOrDecoder) {
    int made = 0;
    cache->RegisterBuilt<Mesh>("Hair_1", [&made] {
        ++made;
        return std::make_shared<Mesh>(Mesh{"code"});
    });
    // Registering does not run the maker, so the exception appears at the load further down.
    cache->RegisterBuilt<Mesh>("Broken_1", []() -> std::shared_ptr<Mesh> { throw std::runtime_error("no bones"); });
    ResourceLoader loader(*cache);
    auto a = loader.Load<Mesh>("resources://Hair_1");
    auto b = loader.Load<Mesh>("resources://Hair_1");
    EXPECT_EQ(a->source, "code");
    EXPECT_EQ(a.get(), b.get());
    EXPECT_EQ(made, 1);
    EXPECT_TRUE(cache->HasBuilt<Mesh>("Hair_1"));
    EXPECT_FALSE(cache->HasBuilt<TextAsset>("Hair_1"));
    // The names come back sorted, not in the order of registration.
    EXPECT_EQ(cache->BuiltNames<Mesh>(), (std::vector<std::string>{"Broken_1", "Hair_1"}));
    // A built name of one kind does not answer for another, and a failing maker names the asset.
    EXPECT_THROW(loader.LoadText("resources://Hair_1"), AssetError);
    try {
        loader.Load<Mesh>("resources://Broken_1");
        FAIL() << "a failing maker must throw";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find("Broken_1"), std::string::npos);
        EXPECT_NE(std::string(e.what()).find("no bones"), std::string::npos);
    }
    // The name is checked at registration, before a load could ask for it.
    EXPECT_THROW(cache->RegisterBuilt<Mesh>("../Hair_2", [] { return std::make_shared<Mesh>(); }), AssetError);
}
