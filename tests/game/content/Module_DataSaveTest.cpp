/*
 * Checks what the save module writes to and reads from the key-value store: the defaults of a
 * first run, values carried into a second run, repairs of damaged values, and when a change causes
 * a write. StartRun stands for starting the game, building a new save module over the fixture's
 * store, so whatever one run leaves there is what the next one finds. Most checks compare the
 * value seen through the module with the raw entry in the store. Damaged lists are handled apart,
 * by the SaveRepairs functions.
 */
#include "game/content/Module_DataSave.hpp"

#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/SaveRepairs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
namespace {
// The value carries its type, so a number saved as text fails the comparison as well.
struct ExpectedKey {
    const char* key;
    StoredValue value;
};

// Every saved key in binding order with what a first run stores (InitialCoin set to 150 so that the
// coin default visibly comes from the settings record).
const std::vector<ExpectedKey>& FirstRunKeys() {
    // The names are the ones existing saves use, uneven spelling included: the middle furniture
    // level has no "Of", unlike left and right. Under a changed name the old value would no longer
    // be found and the player would get the default.
    static const std::vector<ExpectedKey> keys = {
        {"Level", std::int64_t{1}},
        {"ShowLevel", std::int64_t{1}},
        {"Coin", std::int64_t{150}},
        {"SoundOn", std::int64_t{1}},
        {"MusicOn", std::int64_t{1}},
        {"VibrationOn", std::int64_t{1}},
        {"VipLevel", std::int64_t{0}},
        {"FurnitureLevelOfLeft", std::int64_t{1}},
        {"FurnitureLevelMiddle", std::int64_t{1}},
        {"FurnitureLevelOfRight", std::int64_t{1}},
        {"ListOfFurnitureShowOfLeft", std::string("")},
        {"ListOfFurnitureShowOfMiddle", std::string("")},
        {"ListOfFurnitureShowOfRight", std::string("")},
        {"NowUnlockPercent", std::int64_t{100}},
        {"IndexOfUnlockObjWithProgressBar", std::int64_t{1}},
        {"IndexOfUnlockObjWithModelsTake", std::int64_t{1}},
        {"IndexOfUnlockObjWith1Of3", std::int64_t{1}},
        {"ListOfUnlockStatusWithProgressBar", std::string("")},
        {"ListOfUnlockStatusWithModelsTake", std::string("")},
        {"ListOfUnlockStatusWith1Of3", std::string("")},
        {"ListOfUnlockObjOfTools", std::string("4_1_1")},
        {"ListOfUnlockObjOfPaintColor", std::string("5_2")},
        {"ListOfUnlockObjOfBrushTexture", std::string("6_1+6_2")},
        {"ListOfUnlockObjOfPearl", std::string("7_1+7_2")},
        {"ListOfUnlockObjOfNailTexture", std::string("8_1+8_2+8_3")},
    };
    return keys;
}

class Module_DataSaveTest : public ::testing::Test {
protected:
    // Set before any StartRun, since the first run stores this amount as the starting coins.
    Module_DataSaveTest() { readOnly.InitialCoin = 150; }

    // A new run over the same store: fresh services, as after restarting the game.
    std::unique_ptr<Module_DataSave> StartRun() {
        auto save = std::make_unique<Module_DataSave>(prefs, readOnly, logger);
        save->Initialize();
        return save;
    }

    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger logger;
};

TEST_F(Module_DataSaveTest, FirstRunWritesEveryKeyWithItsDefaultInBindingOrder) {
    std::vector<std::string> written;
    // The observer has to be in place before StartRun, because the defaults are written while the
    // save initializes.
    store.SetWriteObserver([&](std::string_view key, const StoredValue&) { written.emplace_back(key); });
    auto save = StartRun();

    // Stops the test on a wrong count, so the loop below cannot index past the expected list.
    ASSERT_EQ(written.size(), FirstRunKeys().size());
    for (std::size_t i = 0; i < written.size(); ++i) {
        const auto& expected = FirstRunKeys()[i];
        EXPECT_EQ(written[i], expected.key) << "binding #" << i;
        // Ends the test when the key is absent, so the iterator found below can be dereferenced.
        ASSERT_TRUE(store.HasKey(expected.key)) << expected.key;
        const auto entries = store.Entries();
        auto it = std::find_if(entries.begin(), entries.end(), [&](auto& e) { return e.first == expected.key; });
        EXPECT_EQ(it->second, expected.value) << expected.key;
    }
    // As many entries in the store as expected keys means that no key was added without being
    // listed.
    EXPECT_EQ(store.Entries().size(), FirstRunKeys().size());
    ASSERT_FALSE(logger.Lines().empty());
    EXPECT_EQ(logger.Lines().front(), "读取数据");
}

TEST_F(Module_DataSaveTest, FirstRunSlotListsBecomeFourEmptySlotsAfterRepair) {
    auto save = StartRun();
    // The repair works on the live saved value, so its result goes through to the store: the empty
    // text of a first run becomes four slots of -1.
    SaveRepairs::RepairFurnitureSlotList(save->M_ListOfFurnitureShowOfLeft());
    SaveRepairs::RepairFurnitureSlotList(save->M_ListOfFurnitureShowOfMiddle());
    SaveRepairs::RepairFurnitureSlotList(save->M_ListOfFurnitureShowOfRight());
    for (const char* key : {"ListOfFurnitureShowOfLeft", "ListOfFurnitureShowOfMiddle", "ListOfFurnitureShowOfRight"})
        EXPECT_EQ(store.GetString(key, "absent"), "-1_-1_-1_-1") << key;
}

TEST_F(Module_DataSaveTest, SecondRunReadsBackWhatTheFirstChanged) {
    {
        // The inner block destroys the first run's save before the second starts, so the values
        // can come back only through the store.
        auto save = StartRun();
        save->Level() = 9;
        save->ShowLevel() = 8;
        save->Coin() = 420;
        save->SoundOn() = false;
        save->VibrationOn() = false;
        save->VipLevel() = 2;
        save->M_FurnitureLevelOfMiddle() = 3;
        save->M_ListOfFurnitureShowOfRight() = "1_2_-1_-1";
        save->M_NowUnlockPercent() = 50;
        // -1 is a valid value for this index and must survive the restart, where a lower one would
        // be raised to -1.
        save->M_IndexOfUnlockObjWith1Of3() = -1;
        save->M_ListOfUnlockStatusWithModelsTake() = "0110";
        save->M_ListOfUnlockObjOfPaintColor() = "5_2+5_7";
    }
    auto save = StartRun();
    EXPECT_EQ(save->Level().Value(), 9);
    EXPECT_EQ(save->ShowLevel().Value(), 8);
    EXPECT_EQ(save->Coin().Value(), 420);
    EXPECT_FALSE(save->SoundOn().Value());
    // Music was not touched in the first run; it shows that a stored default is read back beside
    // the changed values.
    EXPECT_TRUE(save->MusicOn().Value());
    EXPECT_FALSE(save->VibrationOn().Value());
    EXPECT_EQ(save->VipLevel().Value(), 2);
    EXPECT_EQ(save->M_FurnitureLevelOfLeft().Value(), 1);
    EXPECT_EQ(save->M_FurnitureLevelOfMiddle().Value(), 3);
    EXPECT_EQ(save->M_ListOfFurnitureShowOfRight().Value(), "1_2_-1_-1");
    EXPECT_EQ(save->M_NowUnlockPercent().Value(), 50);
    EXPECT_EQ(save->M_IndexOfUnlockObjWith1Of3().Value(), -1);
    EXPECT_EQ(save->M_ListOfUnlockStatusWithModelsTake().Value(), "0110");
    EXPECT_EQ(save->M_ListOfUnlockObjOfPaintColor().Value(), "5_2+5_7");
    EXPECT_EQ(save->M_ListOfUnlockObjOfTools().Value(), "4_1_1");
}

TEST_F(Module_DataSaveTest, BoolKeyHoldingTwoReadsFalse) {
    // A switch is on only for the value its binding accepts, not for any number other than zero: 2
    // reads as off, and the store then holds 0.
    store.SetInt("SoundOn", 2);
    auto save = StartRun();
    EXPECT_FALSE(save->SoundOn().Value());
    EXPECT_EQ(store.GetInt("SoundOn", -1), 0); // the binding writes the value it read
}

TEST_F(Module_DataSaveTest, SettingCoinToItsValueWritesNothing) {
    auto save = StartRun();
    // Counted after the start, so the writes of the defaults stay out of the comparison.
    const int writes = store.WriteCount();
    // 150 is already the value, from InitialCoin, so this assignment must not reach the store; 151
    // then costs exactly one write.
    save->Coin() = 150;
    EXPECT_EQ(store.WriteCount(), writes);
    save->Coin() = 151;
    EXPECT_EQ(store.WriteCount(), writes + 1);
}

TEST_F(Module_DataSaveTest, PreSaveLevelWritesAheadAndLeavesTheValue) {
    auto save = StartRun();
    save->Level() = 14;
    int notifications = 0;
    auto sub = save->Level().Subscribe([&](const int&) { ++notifications; });
    // The store moves on to 15 while the running game stays at 14, so a restart from here would
    // begin at level 15 without the current level having changed under its subscribers.
    save->M_PreSaveLevel();
    EXPECT_EQ(save->Level().Value(), 14);
    EXPECT_EQ(store.GetInt("Level", -1), 15);
    EXPECT_EQ(notifications, 1); // only the delivery at subscription
}

TEST_F(Module_DataSaveTest, ValueUsedBeforeInitializeNamesIt) {
    // Built directly and not through StartRun, which would call Initialize.
    Module_DataSave save(prefs, readOnly, logger);
    try {
        save.Coin();
        FAIL() << "expected an error";
    } catch (const std::logic_error& e) {
        EXPECT_NE(std::string(e.what()).find("Coin"), std::string::npos) << e.what();
    }
}
} // namespace
} // namespace atelier

namespace atelier {
namespace {
TEST_F(Module_DataSaveTest, SavedValuesOutsideTheirRangeAreLoggedAndRepairedToTheNearestValidOne) {
    struct Case {
        const char* key;
        // Wider than int on purpose: 100000000000 has to be cut down to MaxCoin, where a plain
        // conversion to int would give some unrelated number.
        std::int64_t stored;
        int repaired;
    } cases[] = {
        {"Level", -3, 1},
        {"Level", 2147483647, Module_DataSave::MaxLevel},
        {"Level", 100000, Module_DataSave::MaxLevel}, // would pay 1,000,120 coins a level
        {"ShowLevel", 0, 1},
        {"Coin", -50, 0},
        {"Coin", 100000000000LL, Module_DataSave::MaxCoin},
        {"NowUnlockPercent", 130, 100},
        {"IndexOfUnlockObjWith1Of3", -7, -1},
        {"FurnitureLevelOfLeft", 0, 1},
    };
    for (const Case& c : cases) {
        // A store for each case, because several cases damage the same key and a repaired value
        // must not carry over into the next.
        MemoryKeyValueStore fresh;
        fresh.SetInt(c.key, c.stored);
        Module_PlayerPrefs p{fresh};
        Logger log;
        Module_DataSave save{p, readOnly, log};
        save.Initialize();
        EXPECT_EQ(fresh.GetInt(c.key, 12345), c.repaired) << c.key << " " << c.stored;
        const auto& lines = log.Lines();
        EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const std::string& l) {
            // Key and "repaired" must stand in the same line, so a message about another key does
            // not count.
            return l.find(c.key) != std::string::npos && l.find("repaired") != std::string::npos;
        })) << c.key;
    }
}

TEST_F(Module_DataSaveTest, DamagedListsAreRepairedNotUsed) {
    // None of the three parts is a number and the fourth is missing, so all four slots become -1.
    EXPECT_EQ(SaveRepairs::RepairedFurnitureSlotList("a_b_c"), "-1_-1_-1_-1");
    // Only the unreadable slot is replaced; 2 and 3 keep their places.
    EXPECT_EQ(SaveRepairs::RepairedFurnitureSlotList("2_x_-1_3"), "2_-1_-1_3");
    // The "x" counts as 0 and one more 0 fills the text up to four places: "1x0" becomes "1000".
    EXPECT_EQ(SaveRepairs::PaddedUnlockStatus("1x0", 4), "1000");
}
} // namespace
} // namespace atelier
