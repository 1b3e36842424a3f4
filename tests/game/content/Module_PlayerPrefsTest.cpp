/*
 * Checks values bound to a key of the store: binding takes the stored value or else the default,
 * and later changes are written through. A bool is kept as the integer 1 or 0. The in-memory store
 * counts its writes, so the tests see how often something was saved as well as what.
 */
#include "game/content/Module_PlayerPrefs.hpp"

#include "engine/storage/MemoryKeyValueStore.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace atelier {
namespace {
class Module_PlayerPrefsTest : public ::testing::Test {
protected:
    // Must stay above prefs, which is built on it.
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
};

TEST_F(Module_PlayerPrefsTest, AbsentKeyStartsWithDefaultAndIsWrittenOnceAtBinding) {
    auto coin = prefs.Int("Coin", 100);
    auto name = prefs.String("Name", "abc");
    auto on = prefs.Bool("On", true);
    EXPECT_EQ(coin->Value(), 100);
    EXPECT_EQ(name->Value(), "abc");
    EXPECT_TRUE(on->Value());
    // One write for each of the three bindings, made without any SetValue.
    EXPECT_EQ(store.WriteCount(), 3);
    EXPECT_EQ(store.GetInt("Coin", -1), 100);
    EXPECT_EQ(store.GetString("Name", ""), "abc");
    EXPECT_EQ(store.GetInt("On", -1), 1);
}

TEST_F(Module_PlayerPrefsTest, StoredValueWinsOverDefault) {
    store.SetInt("Coin", 7);
    // An empty string is a stored value, so it has to win over "abc".
    store.SetString("Name", "");
    store.SetInt("On", 0);
    EXPECT_EQ(prefs.Int("Coin", 100)->Value(), 7);
    EXPECT_EQ(prefs.String("Name", "abc")->Value(), "");
    EXPECT_FALSE(prefs.Bool("On", true)->Value());
}

TEST_F(Module_PlayerPrefsTest, OnlyAStoredOneReadsTrue) {
    const struct {
        std::int64_t stored;
        bool expected;
    } cases[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
    // The default is true, so the false rows prove that the stored number was used. Binding again
    // in each round picks up the number just stored.
    for (const auto& c : cases) {
        store.SetInt("VibrationOn", c.stored);
        EXPECT_EQ(prefs.Bool("VibrationOn", true)->Value(), c.expected) << "stored " << c.stored;
    }
}

TEST_F(Module_PlayerPrefsTest, WritesOnlyRealChanges) {
    auto coin = prefs.Int("Coin", 100);
    auto on = prefs.Bool("On", false);
    const int afterBinding = store.WriteCount();
    coin->SetValue(100);
    on->SetValue(false);
    EXPECT_EQ(store.WriteCount(), afterBinding);
    coin->SetValue(250);
    on->SetValue(true);
    // Exactly one write for each changed value.
    EXPECT_EQ(store.WriteCount(), afterBinding + 2);
    EXPECT_EQ(store.GetInt("Coin", -1), 250);
    EXPECT_EQ(store.GetInt("On", -1), 1);
}

TEST_F(Module_PlayerPrefsTest, ValueOfAnotherKindFallsBackToDefault) {
    store.SetString("Level", "seven");
    auto level = prefs.Int("Level", 1);
    EXPECT_EQ(level->Value(), 1);
    EXPECT_EQ(store.GetInt("Level", -1), 1); // the binding rewrites the key in the right kind
}

TEST_F(Module_PlayerPrefsTest, OutOfRangeIntegerIsClamped) {
    // 2^40 does not fit an int and has to end at the maximum. Keeping just the low 32 bits would
    // give 0.
    store.SetInt("Coin", std::int64_t{1} << 40);
    EXPECT_EQ(prefs.Int("Coin", 0)->Value(), std::numeric_limits<int>::max());
}

TEST_F(Module_PlayerPrefsTest, WriteIntBypassesBoundValue) {
    auto level = prefs.Int("Level", 3);
    // Goes to the store alone, so the bound value still says 3 until the key is bound again.
    prefs.WriteInt("Level", 4);
    EXPECT_EQ(level->Value(), 3);
    EXPECT_EQ(store.GetInt("Level", -1), 4);
}

TEST_F(Module_PlayerPrefsTest, EmptyKeyIsRejected) {
    EXPECT_THROW(prefs.Int("", 0), std::invalid_argument);
}
} // namespace
} // namespace atelier
