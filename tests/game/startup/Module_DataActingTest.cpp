/*
 * Publishes events to Module_DataActing and checks what it does to the saved counters, the VIP
 * flag, the coin total and the store. The fixture joins the module to a real save module over an
 * in-memory store; value subscriptions, the store's write observer and the unlock recorder all
 * append to one journal, so a single comparison proves the order across them. A typical test calls
 * Prepare for a starting point, publishes, then compares the journal, the live values and the
 * stored ones. Live and stored level are read separately because they differ by one while a VIP
 * level is running.
 */
#include "game/startup/Module_DataActing.hpp"

#include "engine/assets/AssetCache.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/meta/IUnlockProgress.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_AnalyseLevel.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_RemoveVipDataChange.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
namespace {
// The configuration is adopted ready-made; the reader only needs some asset folder to exist.
std::filesystem::path SaveAssetFolder() {
    auto dir = std::filesystem::path(::testing::TempDir()) / "atelier_save_no_assets";
    // Succeeds without change when the folder is already there, so each fixture can call this with
    // the same fixed name.
    std::filesystem::create_directories(dir);
    return dir;
}

// Records every share added, into the same journal as the data changes, to check their order.
class RecordingUnlockProgress final : public IUnlockProgress {
public:
    explicit RecordingUnlockProgress(std::vector<std::string>& journal) : m_journal(journal) {}
    void M_AddUnlockPercent() override {
        ++Calls;
        m_journal.push_back("unlock share");
    }
    int Calls = 0;

private:
    // Refers to the fixture's journal, which is declared before this object and therefore outlives
    // it.
    std::vector<std::string>& m_journal;
};

// Normal levels carry 1 to 5 as their second value and VIP levels 101 to 103, so the two sets
// cannot be confused. The three VIP entries are what makes the VIP counter wrap from 3 back to 1
// in the rotation test.
GameConfig ThreeVipConfig() {
    GameConfig config;
    config.Characters = {{1, "1_1_1"}};
    for (int key = 1; key <= 5; ++key) config.Levels[key] = SingleLevel{1, key};
    for (int key = 1; key <= 3; ++key) config.VipLevels[key] = SingleLevel{1, 100 + key};
    return config;
}

class Module_DataActingTest : public ::testing::Test {
protected:
    Module_DataActingTest() {
        save->Initialize();
        configRead.Adopt(ThreeVipConfig());
        acting.Initialize();
        // Journal the changes that matter, after the deliveries at subscription.
        journalSubs += save->Level().Subscribe([this](const int& v) { Note("Level " + std::to_string(v)); });
        journalSubs += save->ShowLevel().Subscribe([this](const int& v) { Note("ShowLevel " + std::to_string(v)); });
        journalSubs += save->VipLevel().Subscribe([this](const int& v) { Note("VipLevel " + std::to_string(v)); });
        journalSubs += inGame.IsVip().Subscribe([this](const bool& v) { Note(v ? "IsVip true" : "IsVip false"); });
        journalSubs += bus.Subscribe<Event_AnalyseLevel>([this](const Event_AnalyseLevel&) {
            ++analyseCount;
            Note("AnalyseLevel");
        });
        // Reports writes to the store apart from changes of the live value, because a VIP level
        // writes Level without touching the live counter. Other keys are left out, so the expected
        // journals need no lines for them.
        store.SetWriteObserver([this](std::string_view key, const StoredValue& value) {
            if (key == "Level") Note("stored Level " + std::to_string(std::get<std::int64_t>(value)));
        });
        journal.clear();
    }

    void Note(std::string line) { journal.push_back(std::move(line)); }
    void Publish(GameStateChange state) { bus.Publish(Event_GameStateChange{state}); }
    // The assignments reach the journalling handlers too, so the journal and both counts are reset
    // after them, not before. VipLevel is not set here and starts at 0.
    void Prepare(int level, int showLevel, bool isVip) {
        save->Level() = level;
        save->ShowLevel() = showLevel;
        inGame.IsVip() = isVip;
        journal.clear();
        analyseCount = 0;
        unlock.Calls = 0;
    }

    std::vector<std::string> journal;
    int analyseCount = 0;
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Logger logger;
    // Held by pointer so that a test can end the save module while the store beneath it lives on.
    // The modules below are built from *save, so acting has to be disposed before the pointer is
    // reset.
    std::unique_ptr<Module_DataSave> save = std::make_unique<Module_DataSave>(prefs, readOnly, logger);
    Module_DataInGame inGame{*save};
    AssetDatabase database{SaveAssetFolder()};
    AssetCache cache{database};
    GameConfigRead configRead{cache, logger};
    LevelFacade facade{*save, inGame, configRead};
    EventBus bus;
    RecordingUnlockProgress unlock{journal};
    Module_DataActing acting{bus, *save, inGame, unlock, facade};
    // Declared last and so destroyed first, ahead of the bus, the values and the journal that its
    // handlers use.
    DisposableBag journalSubs;
};

// From 5 and 4 the counters go to 6 and 5. The analysis comes last, so whoever handles it already
// finds both new counters and the added unlock share.
TEST_F(Module_DataActingTest, NextLevelAdvancesBothCountersThenTheUnlockShareThenAnalyses) {
    Prepare(5, 4, false);
    Publish(GameStateChange::NextLevelPart1);
    EXPECT_EQ(journal, (std::vector<std::string>{"stored Level 6", "Level 6", "ShowLevel 5", "unlock share",
                                                 "AnalyseLevel"}));
    EXPECT_EQ(unlock.Calls, 1);
    EXPECT_EQ(analyseCount, 1);
}

TEST_F(Module_DataActingTest, OtherGameStatesLeaveTheDataAlone) {
    Prepare(5, 4, false);
    for (auto state : {GameStateChange::InitLoadingScene, GameStateChange::InitMainScene, GameStateChange::Start,
                       GameStateChange::Success, GameStateChange::NextLevelPart2, GameStateChange::Over,
                       GameStateChange::Restart})
        Publish(state);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty journal.
    EXPECT_TRUE(journal.empty()) << journal.front();
    EXPECT_EQ(unlock.Calls, 0);
}

// While IsVip stays true, NextLevelPart1 moves only the VIP counter: 0 to 1, 2, 3 and back to 1.
// The stored level is the live level plus one, so four rounds still leave 15 in the store and 14
// live, and it does not climb with each round.
TEST_F(Module_DataActingTest, VipNextLevelRotatesTheVipCounterAndWritesTheLevelAhead) {
    Prepare(14, 12, true);
    std::vector<int> vipLevels;
    for (int i = 0; i < 4; ++i) {
        Publish(GameStateChange::NextLevelPart1);
        vipLevels.push_back(save->VipLevel().Value());
    }
    EXPECT_EQ(vipLevels, (std::vector<int>{1, 2, 3, 1}));
    EXPECT_EQ(save->Level().Value(), 14);
    EXPECT_EQ(store.GetInt("Level", -1), 15);
    EXPECT_EQ(save->ShowLevel().Value(), 12);
    EXPECT_EQ(unlock.Calls, 0);
    EXPECT_EQ(analyseCount, 4);
    // The VIP entry is chosen before the level is analysed; the level is written ahead after it.
    EXPECT_EQ(std::vector<std::string>(journal.begin(), journal.begin() + 3),
              (std::vector<std::string>{"VipLevel 1", "AnalyseLevel", "stored Level 15"}));
}

// Declining moves Level from 14 to 15 and adds the unlock share, yet ShowLevel stays at 12. IsVip
// turns false before the analysis, which therefore no longer sees a VIP level.
TEST_F(Module_DataActingTest, DecliningTheVipLevelSkipsItWithoutAdvancingTheShownLevel) {
    Prepare(14, 12, true);
    bus.Publish(Event_RemoveVipDataChange{});
    EXPECT_EQ(journal, (std::vector<std::string>{"stored Level 15", "Level 15", "unlock share", "IsVip false",
                                                 "AnalyseLevel"}));
    EXPECT_EQ(save->ShowLevel().Value(), 12);
    EXPECT_EQ(save->VipLevel().Value(), 0);
}

// The offer stores 15 but leaves the live level at 14. With IsVip false, the second event takes
// the normal path from 14 to 15 and so meets the number already stored instead of passing it;
// ShowLevel goes from 12 to 13 with one unlock share.
TEST_F(Module_DataActingTest, FinishingTheVipLevelAdvancesBothCountersOnce) {
    Prepare(14, 12, true);
    Publish(GameStateChange::NextLevelPart1); // VIP level offered and accepted
    inGame.IsVip() = false;                   // the success panel ends the VIP level
    Publish(GameStateChange::NextLevelPart1);
    EXPECT_EQ(save->Level().Value(), 15);
    EXPECT_EQ(store.GetInt("Level", -1), 15);
    EXPECT_EQ(save->ShowLevel().Value(), 13);
    EXPECT_EQ(unlock.Calls, 1);
}

TEST_F(Module_DataActingTest, QuittingDuringAVipLevelResumesAtTheNextNormalLevel) {
    Prepare(14, 12, true);
    Publish(GameStateChange::NextLevelPart1);
    // The handlers and the module must let go of the save module's values before it is destroyed.
    journalSubs.Clear();
    acting.Dispose();
    save.reset(); // the run ends inside the VIP level

    // A second save module over the same prefs plays the next start of the game. It finds level 15
    // only because that number was written ahead when the VIP level was offered.
    Module_DataSave restarted(prefs, readOnly, logger);
    restarted.Initialize();
    EXPECT_EQ(restarted.Level().Value(), 15);
    EXPECT_EQ(restarted.ShowLevel().Value(), 12);
    EXPECT_EQ(restarted.VipLevel().Value(), 1);
}

TEST_F(Module_DataActingTest, CollectedCoinsAreAdded) {
    save->Coin() = 100;
    bus.Publish(Event_CollectCoin{260, Vec3{1.0f, 2.0f, 3.0f}});
    EXPECT_EQ(save->Coin().Value(), 360);
    bus.Publish(Event_CollectCoin{40, std::nullopt}); // no start point: still paid
    EXPECT_EQ(save->Coin().Value(), 400);
    EXPECT_EQ(store.GetInt("Coin", -1), 400);
}

// The sum is clamped at both ends: MaxCoin - 5 + 10 stops at MaxCoin, and 5 - 10 gives 0, not -5.
TEST_F(Module_DataActingTest, CoinTotalStaysWithinTheSavedRange) {
    save->Coin() = Module_DataSave::MaxCoin - 5;
    bus.Publish(Event_CollectCoin{10, std::nullopt});
    EXPECT_EQ(save->Coin().Value(), Module_DataSave::MaxCoin);
    save->Coin() = 5;
    bus.Publish(Event_CollectCoin{-10, std::nullopt});
    EXPECT_EQ(save->Coin().Value(), 0);
}

TEST_F(Module_DataActingTest, DisposeEndsEveryReaction) {
    Prepare(5, 4, false);
    acting.Dispose();
    Publish(GameStateChange::NextLevelPart1);
    bus.Publish(Event_CollectCoin{10, std::nullopt});
    bus.Publish(Event_RemoveVipDataChange{});
    EXPECT_EQ(save->Level().Value(), 5);
    // Prepare does not set coins, so 100 is the total a fresh save starts with; the 10 published
    // above were not added.
    EXPECT_EQ(save->Coin().Value(), 100);
    EXPECT_EQ(unlock.Calls, 0);
}
} // namespace
} // namespace atelier
