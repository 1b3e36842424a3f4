/*
 * Checks how LevelFacade turns the saved level number, the VIP level and the VIP flag into a level
 * entry and a character's looks. The fixture puts the real save, in-game and configuration modules
 * over an in-memory store and adopts a configuration of three normal and three VIP entries. The
 * tests set levels through the facade and the flag through the in-game data, then read the entries
 * back, looking into the raw store where the saved number itself matters.
 */
#include "game/content/LevelFacade.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetError.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_DataInGame.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace atelier {
namespace {
// The configuration is adopted ready-made; the reader only needs some asset folder to exist.
std::filesystem::path NoAssetFolder() {
    auto dir = std::filesystem::path(::testing::TempDir()) / "atelier_save_no_assets";
    std::filesystem::create_directories(dir);
    return dir;
}

SingleLevel Entry(int character, int cloth) {
    SingleLevel level;
    level.CharacterIndex = character;
    level.ClothIndex = cloth;
    return level;
}

// Three normal levels (cloth 1..3), three VIP levels (cloth 101..103); the ClothIndex tells entries apart.
GameConfig SmallGameConfig() {
    GameConfig config;
    config.Characters = {{1, "1_2_3"}, {2, "4_5_6"}, {3, "7_8_9"}};
    // The third cloth is negative, so expecting GarmentNumber 3 for it shows that the sign is
    // dropped, while ClothIndex still gives -3.
    config.Levels = {{1, Entry(1, 1)}, {2, Entry(2, 2)}, {3, Entry(3, -3)}};
    // The characters run backwards here (3, 2, 1), so taking the looks from the normal entry of
    // the same number would show for entries 1 and 3.
    config.VipLevels = {{1, Entry(3, 101)}, {2, Entry(2, 102)}, {3, Entry(1, 103)}};
    return config;
}

class LevelFacadeTest : public ::testing::Test {
protected:
    LevelFacadeTest() {
        // The saved values throw when used before Initialize, so this comes ahead of any test
        // body.
        save.Initialize();
        configRead.Adopt(SmallGameConfig());
    }

    // The members take references to the ones above them, so the declaration order is also the
    // construction order and must stay.
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger logger;
    Module_DataSave save{prefs, readOnly, logger};
    Module_DataInGame inGame{save};
    AssetDatabase database{NoAssetFolder()};
    AssetCache cache{database};
    GameConfigRead configRead{cache, logger};
    LevelFacade facade{save, inGame, configRead};
};

TEST_F(LevelFacadeTest, LevelsRunThroughTheEntriesAndStartAgain) {
    // With three entries, level 4 is back at key 1, level 6 ends the second round at key 3, and
    // level 7 opens the third.
    const struct {
        int level;
        int key;
    } cases[] = {{1, 1}, {2, 2}, {3, 3}, {4, 1}, {6, 3}, {7, 1}};
    for (const auto& c : cases) {
        facade.SetLevel(c.level);
        EXPECT_EQ(facade.LevelReal(), c.key) << "level " << c.level;
        EXPECT_EQ(facade.NowLevelConfig().GarmentNumber(), c.key) << "level " << c.level;
        EXPECT_EQ(facade.NowCharacterConfig(), SmallGameConfig().Characters.at(c.key)) << "level " << c.level;
    }
    // The store holds the plain 7 of the last case, not the key 1 it maps to.
    EXPECT_EQ(store.GetInt("Level", -1), 7); // the level setter is the saved value
}

TEST_F(LevelFacadeTest, VipLevelSelectsTheVipEntryWhileIsVip) {
    facade.SetLevel(2);
    facade.SetVipLevel(1);
    inGame.IsVip() = true;
    EXPECT_TRUE(facade.m_IsVipLevel());
    EXPECT_EQ(facade.NowLevelConfig().ClothIndex, 101);
    EXPECT_EQ(facade.NowCharacterConfig(), "7_8_9");
    inGame.IsVip() = false;
    // Level 2 was kept all along; clearing the flag is enough to get its entry back.
    EXPECT_EQ(facade.NowLevelConfig().ClothIndex, 2);
}

TEST_F(LevelFacadeTest, AddVipLevelUsesTheVipEntriesInTurn) {
    ASSERT_EQ(facade.m_VipLevelCount(), 3);
    ASSERT_EQ(facade.VipLevel(), 0);
    std::vector<int> seen;
    for (int i = 0; i < 5; ++i) {
        facade.M_AddVipLevel();
        seen.push_back(facade.VipLevel());
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 3, 1, 2}));
    EXPECT_EQ(store.GetInt("VipLevel", -1), 2);
}

TEST_F(LevelFacadeTest, OffsetLookUpsCountFromLevelOrTakeTheVipEntry) {
    facade.SetLevel(3);
    facade.SetVipLevel(2);
    EXPECT_EQ(facade.M_LevelConfigUseLevelOffset(0, false).ClothIndex, -3);
    EXPECT_EQ(facade.M_LevelConfigUseLevelOffset(1, false).ClothIndex, 1); // wraps to entry 1
    // For a VIP look-up the offset of 1 plays no part: VipLevel 2 gives cloth 102, not 103.
    EXPECT_EQ(facade.M_LevelConfigUseLevelOffset(1, true).ClothIndex, 102);
    EXPECT_EQ(facade.M_CharacterConfigUseLevelOffset(0, false), (CharacterLooks{7, 8, 9}));
    EXPECT_EQ(facade.M_CharacterConfigUseLevelOffset(0, true), (CharacterLooks{4, 5, 6}));
    EXPECT_EQ(facade.M_CharacterConfigUseCharacterIndex(1), (CharacterLooks{1, 2, 3}));
    // Counted from the first level, not from the current level 3: level 5 of three entries is key
    // 2.
    EXPECT_EQ(facade.M_LevelConfigUseLevel(5).ClothIndex, 2);
    EXPECT_EQ(facade.M_CharacterConfigUseLevel(5), "4_5_6");
}

TEST_F(LevelFacadeTest, MissingConfigurationNamesTheKey) {
    auto config = SmallGameConfig();
    config.Levels[2].CharacterIndex = 9;
    configRead.Adopt(config);
    facade.SetLevel(2);
    try {
        (void)facade.NowCharacterConfig();
        FAIL() << "expected an error for character 9";
    } catch (const AssetError& e) {
        EXPECT_NE(std::string(e.what()).find('9'), std::string::npos) << e.what();
    }
    // A VIP level before any VIP entry was chosen (VipLevel 0) has no entry either.
    inGame.IsVip() = true;
    facade.SetVipLevel(0);
    // VipLevel 0 is not wrapped round to an existing entry; the look-up throws.
    EXPECT_THROW((void)facade.NowLevelConfig(), AssetError);
}

TEST_F(LevelFacadeTest, NowStepWritesTheInGameStep) {
    std::vector<int> steps;
    auto sub = inGame.SubscribeStep([&](const int& s) { steps.push_back(s); });
    facade.SetNowStep(1);
    facade.SetNowStep(1);
    facade.SetNowStep(2);
    EXPECT_EQ(facade.NowStep(), 2);
    EXPECT_EQ(inGame.Step(), 2);
    // The 0 is the current value delivered on subscribing; setting 1 a second time notifies
    // nobody.
    EXPECT_EQ(steps, (std::vector<int>{0, 1, 2}));
}
} // namespace
} // namespace atelier
