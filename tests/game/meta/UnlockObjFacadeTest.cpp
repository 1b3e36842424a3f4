/*
 * Checks the three routes on which objects are unlocked: the progress bar, the salesman and the
 * lottery. Each route keeps two things in the save, a status string with one character per object
 * and the position on offer, counted from 1, with -1 once nothing is left. Getting an object marks
 * it, adds its id to the list of its category and moves the offer on, while losing it only moves
 * the offer on. The bar also has a percentage, whose pace is set when M_GetUnlockPercentInfo is
 * called and then used by M_AddUnlockPercent. Tests of behaviour common to the routes run once per
 * route through a table of accessors.
 */
#include "game/meta/UnlockObjFacade.hpp"

#include "UnlockTestKit.hpp"

#include <functional>
#include <gtest/gtest.h>
#include <regex>

namespace atelier {
namespace {
using unlock_test::UnlockKit;

// --- The progress bar's pace ---------------------------------------------------------------------
struct PaceCase {
    int level;
    int savedPercent;
    int start, end, growth;
};

class UnlockObjFacadePace : public ::testing::TestWithParam<PaceCase> {};

// Level 1 ignores the saved percent and runs from 0 to 100. Levels 2 to 15 add 50, and from level
// 16 on the step is 25, so 50 saved at level 16 ends at 75.
TEST_P(UnlockObjFacadePace, BarRunsFromTheSavedPercentAtThePaceOfTheLevel) {
    const PaceCase c = GetParam();
    UnlockKit kit;
    kit.save->Level() = c.level;
    kit.save->M_NowUnlockPercent() = c.savedPercent;
    // Has to come before LevelEndGrowth below, because this call sets the pace for the current
    // level.
    std::optional<UnlockPercentInfo> info = kit.facade.M_GetUnlockPercentInfo();
    ASSERT_TRUE(info);
    EXPECT_EQ(info->m_StartPercent, c.start);
    EXPECT_EQ(info->m_EndPercent, c.end);
    EXPECT_EQ(kit.facade.LevelEndGrowth(), c.growth);
}

INSTANTIATE_TEST_SUITE_P(Levels, UnlockObjFacadePace,
                         ::testing::Values(PaceCase{1, 100, 0, 100, 25},  // a new player reaches the first object
                                           PaceCase{1, 50, 0, 100, 25},   // whatever was saved
                                           PaceCase{2, 0, 0, 50, 50},     //
                                           PaceCase{3, 50, 50, 100, 50},  //
                                           PaceCase{15, 50, 50, 100, 50}, // the last level of the fast pace
                                           PaceCase{16, 50, 50, 75, 25},  //
                                           PaceCase{40, 75, 75, 100, 25}));

TEST(UnlockObjFacade, NewPlayerReachesAnObjectEverySecondLevelThenEveryFourth) {
    // The kit's first list is the progress bar's.
    UnlockKit kit({"5_1", "5_2", "5_3", "5_4", "5_5", "5_6", "5_7", "5_8", "5_9", "6_1", "6_2"});
    std::vector<int> reached;
    std::vector<std::pair<int, int>> bars;
    for (int level = 1; level <= 24; ++level) {
        kit.save->Level() = level;
        std::optional<UnlockPercentInfo> info = kit.facade.M_GetUnlockPercentInfo();
        ASSERT_TRUE(info) << "level " << level;
        // Three levels are enough to show the special first bar and the first full round of two
        // halves.
        if (level <= 3) bars.emplace_back(info->m_StartPercent, info->m_EndPercent);
        if (info->m_EndPercent >= 100) reached.push_back(level);
        // Saves the progress that the next pass starts from. Level 2 leaves 50, level 3 then
        // reaches 100 and the bar falls back to 0.
        kit.facade.M_AddUnlockPercent();
    }
    EXPECT_EQ(bars, (std::vector<std::pair<int, int>>{{0, 100}, {0, 50}, {50, 100}}));
    // After level 15 the bar stands at 0 and grows by 25, so it fills at level 19 and again at 23.
    EXPECT_EQ(reached, (std::vector<int>{1, 3, 5, 7, 9, 11, 13, 15, 19, 23}));
}

TEST(UnlockObjFacade, AddingRestartsTheBarAtZeroWithoutCarryOver) {
    UnlockKit kit;
    // Nobody asked yet: the default pace of 25 applies, so a new player's 100 wraps to 0.
    kit.facade.M_AddUnlockPercent();
    EXPECT_EQ(kit.save->M_NowUnlockPercent().Value(), 0);
    kit.save->Level() = 5;
    kit.save->M_NowUnlockPercent() = 75;
    kit.facade.M_GetUnlockPercentInfo(); // pace 50
    kit.facade.M_AddUnlockPercent();
    EXPECT_EQ(kit.save->M_NowUnlockPercent().Value(), 0) << "75 + 50 must not carry 25 over";
    kit.facade.M_AddUnlockPercent();
    // The pace of 50 set by the earlier question still applies: 0 + 50.
    EXPECT_EQ(kit.save->M_NowUnlockPercent().Value(), 50);
}

TEST(UnlockObjFacade, ExhaustedBarShowsNothingButStillSetsThePace) {
    UnlockKit kit;
    kit.save->Level() = 5;
    kit.save->M_IndexOfUnlockObjWithProgressBar() = -1;
    // No record comes back for a used-up route, yet level 5 must still set the pace of 50 that the
    // next line reads.
    EXPECT_FALSE(kit.facade.M_GetUnlockPercentInfo());
    EXPECT_EQ(kit.facade.LevelEndGrowth(), 50);
    EXPECT_FALSE(kit.facade.M_CouldShowWithProgressBar());
}

// --- Unlocking and passing by, the same on every route --------------------------------------------
struct RouteCase {
    const char* name;
    // Returns a reference into the save, because the tests assign through it as well as read it.
    std::function<Observable<int>&(Module_DataSave&)> index;
    std::function<Observable<std::string>&(Module_DataSave&)> status;
    std::function<std::string(UnlockObjFacade&)> id;
    std::function<bool(UnlockObjFacade&)> couldShow;
    std::function<void(UnlockObjFacade&)> get, lose;
    std::vector<std::string> ids; // the route's list in the kit
};

// The accessor lambdas spell out their reference return types. Without that a lambda returns by
// value, and the tests would not be writing to the save itself.
std::vector<RouteCase> Routes() {
    return {
        {"ProgressBar", [](Module_DataSave& s) -> Observable<int>& { return s.M_IndexOfUnlockObjWithProgressBar(); },
         [](Module_DataSave& s) -> Observable<std::string>& { return s.M_ListOfUnlockStatusWithProgressBar(); },
         [](UnlockObjFacade& f) { return f.M_GetNowUnlockObjsWithProgressBarId(); },
         [](UnlockObjFacade& f) { return f.M_CouldShowWithProgressBar(); }, [](UnlockObjFacade& f) { f.M_GetObjWithProgressBar(); },
         [](UnlockObjFacade& f) { f.M_LoseObjWithProgressBar(); }, unlock_test::DefaultProgressBar},
        {"ModelsTake", [](Module_DataSave& s) -> Observable<int>& { return s.M_IndexOfUnlockObjWithModelsTake(); },
         [](Module_DataSave& s) -> Observable<std::string>& { return s.M_ListOfUnlockStatusWithModelsTake(); },
         [](UnlockObjFacade& f) { return f.M_GetNowUnlockObjsWithModelsTakeId(); },
         [](UnlockObjFacade& f) { return f.M_CouldShowWithModelsTake(); }, [](UnlockObjFacade& f) { f.M_GetObjWithModelsTake(); },
         [](UnlockObjFacade& f) { f.M_LoseObjWithModelsTake(); }, unlock_test::DefaultModelsTake},
        {"OneOf3", [](Module_DataSave& s) -> Observable<int>& { return s.M_IndexOfUnlockObjWith1Of3(); },
         [](Module_DataSave& s) -> Observable<std::string>& { return s.M_ListOfUnlockStatusWith1Of3(); },
         [](UnlockObjFacade& f) { return f.M_GetNowUnlockObjsWith1Of3Id(); },
         [](UnlockObjFacade& f) { return f.M_CouldShowWith1Of3(); }, [](UnlockObjFacade& f) { f.M_GetObjWith1Of3(); },
         [](UnlockObjFacade& f) { f.M_LoseObjWith1Of3(); }, unlock_test::DefaultOneOf3},
    };
}

// Each test gets a fresh kit, so changes to the save do not carry over between tests or routes.
class UnlockObjFacadeRoute : public ::testing::TestWithParam<RouteCase> {
protected:
    // Every owned list at once, to see which one an unlock touched.
    std::vector<std::string> OwnedLists() {
        Module_DataSave& s = *kit.save;
        return {s.M_ListOfUnlockObjOfTools().Value(), s.M_ListOfUnlockObjOfPaintColor().Value(),
                s.M_ListOfUnlockObjOfBrushTexture().Value(), s.M_ListOfUnlockObjOfPearl().Value(),
                s.M_ListOfUnlockObjOfNailTexture().Value()};
    }
    UnlockKit kit;
    // GetParam returns a reference to the parameter of the running test, which outlives the
    // fixture's use of it.
    const RouteCase& route = GetParam();
};

TEST_P(UnlockObjFacadeRoute, NewPlayerIsOfferedTheFirstObjectOnAPaddedStatus) {
    // The route has four objects, so the status has four characters, each 0 for locked.
    EXPECT_EQ(route.status(*kit.save).Value(), "0000");
    EXPECT_EQ(route.id(kit.facade), route.ids[0]);
    EXPECT_TRUE(route.couldShow(kit.facade));
}

TEST_P(UnlockObjFacadeRoute, PassingByMovesOnAndUnlockingWrapsToTheFirstLockedObject) {
    // Positions 1 to 4, 2 already unlocked, 3 on offer.
    route.status(*kit.save) = "0100";
    route.index(*kit.save) = 3;
    const std::vector<std::string> owned = OwnedLists();
    // The search for the next offer starts after position 3 and finds 4 still locked.
    route.lose(kit.facade);
    EXPECT_EQ(route.index(*kit.save).Value(), 4);
    EXPECT_EQ(route.status(*kit.save).Value(), "0100");
    EXPECT_EQ(OwnedLists(), owned) << "passing by owns nothing";

    route.get(kit.facade);
    // Only the fourth character changes, from 0100 to 0101.
    EXPECT_EQ(route.status(*kit.save).Value(), "0101");
    // Behind position 4 the search wraps to the start, where the first object is still locked.
    EXPECT_EQ(route.index(*kit.save).Value(), 1);
    EXPECT_EQ(route.id(kit.facade), route.ids[0]);
    EXPECT_NE(OwnedLists(), owned) << "unlocking " << route.ids[3] << " owns it";
}

TEST_P(UnlockObjFacadeRoute, PassingByTheOnlyLockedObjectOffersItAgain) {
    // Only position 3 is locked. The search passes 4, 1 and 2 and must come back to 3, not report
    // the route as used up.
    route.status(*kit.save) = "1101";
    route.index(*kit.save) = 3;
    route.lose(kit.facade);
    EXPECT_EQ(route.index(*kit.save).Value(), 3);
}

TEST_P(UnlockObjFacadeRoute, UnlockingTheWholeRouteExhaustsItForGood) {
    // No position is set by hand: each unlock moves the offer on, so the ids must come up in the
    // order of the list.
    for (std::size_t i = 0; i < route.ids.size(); ++i) {
        ASSERT_EQ(route.id(kit.facade), route.ids[i]);
        route.get(kit.facade);
    }
    EXPECT_EQ(route.status(*kit.save).Value(), "1111");
    EXPECT_EQ(route.index(*kit.save).Value(), -1);
    // Position -1 has no object behind it, and the id is then an empty string.
    EXPECT_EQ(route.id(kit.facade), "");
    EXPECT_FALSE(route.couldShow(kit.facade));

    // A stray call on the exhausted route changes nothing (and writes nowhere outside the string).
    const std::vector<std::string> owned = OwnedLists();
    route.get(kit.facade);
    route.lose(kit.facade);
    EXPECT_EQ(route.index(*kit.save).Value(), -1);
    EXPECT_EQ(route.status(*kit.save).Value(), "1111");
    EXPECT_EQ(OwnedLists(), owned);
}

TEST_P(UnlockObjFacadeRoute, ObjectsAddedAfterTheRouteWasExhaustedAreNeverOffered) {
    route.status(*kit.save) = "1111";
    route.index(*kit.save) = -1;
    std::vector<std::string> lists[3] = {unlock_test::DefaultProgressBar, unlock_test::DefaultModelsTake,
                                         unlock_test::DefaultOneOf3};
    const std::string name = route.name;
    // Only the list of the route under test grows by a fifth object. The other two keep their
    // defaults.
    lists[name == "ProgressBar" ? 0 : name == "ModelsTake" ? 1 : 2].push_back("6_9");
    kit.configRead.Adopt(unlock_test::ProgressBarList(lists[0]), unlock_test::ModelsTakeList(lists[1]),
                         unlock_test::OneOf3List(lists[2]));
    // Pads the status to the new length but leaves the position at -1, so the new object is locked
    // and still not offered.
    kit.facade.InitSaveData();
    EXPECT_EQ(route.status(*kit.save).Value(), "11110");
    EXPECT_FALSE(route.couldShow(kit.facade));
}

TEST_P(UnlockObjFacadeRoute, CharactersBeyondTheListAreNeverRead) {
    // The list shrank to four objects; the fifth character is left over and must not keep the
    // route alive at an index with nothing behind it.
    route.status(*kit.save) = "11100";
    route.index(*kit.save) = 4;
    route.get(kit.facade);
    // The fourth character was set and the leftover fifth is neither changed nor cut off.
    EXPECT_EQ(route.status(*kit.save).Value(), "11110");
    EXPECT_EQ(route.index(*kit.save).Value(), -1);
}

// Uses the route's name as the suffix of the test name, so a failure shows its route. GoogleTest
// allows no spaces or punctuation in such names.
INSTANTIATE_TEST_SUITE_P(Routes, UnlockObjFacadeRoute, ::testing::ValuesIn(Routes()),
                         [](const ::testing::TestParamInfo<RouteCase>& info) { return std::string(info.param.name); });

// --- Owned lists by category ---------------------------------------------------------------------
TEST(UnlockObjFacade, UnlockingAppendsToTheListOfItsCategory) {
    struct Case {
        std::string id;
        std::function<Observable<std::string>&(Module_DataSave&)> list;
        std::string before, after;
    };
    const std::vector<Case> cases = {
        {"4_2_2", [](Module_DataSave& s) -> Observable<std::string>& { return s.M_ListOfUnlockObjOfTools(); }, "4_1_1", "4_1_1+4_2_2"},
        {"5_7", [](Module_DataSave& s) -> Observable<std::string>& { return s.M_ListOfUnlockObjOfPaintColor(); }, "5_2", "5_2+5_7"},
        {"6_3", [](Module_DataSave& s) -> Observable<std::string>& { return s.M_ListOfUnlockObjOfBrushTexture(); }, "", "6_3"},
        {"7_3", [](Module_DataSave& s) -> Observable<std::string>& { return s.M_ListOfUnlockObjOfPearl(); }, "7_1+7_2", "7_1+7_2+7_3"},
        // Already owned: recorded again, as the store counts what was gained.
        {"8_2", [](Module_DataSave& s) -> Observable<std::string>& { return s.M_ListOfUnlockObjOfNailTexture(); }, "8_1+8_2", "8_1+8_2+8_2"},
    };
    for (const Case& c : cases) {
        // The id is the only object on the progress bar route and so is on offer at once.
        UnlockKit kit({c.id});
        c.list(*kit.save) = c.before;
        kit.facade.M_GetObjWithProgressBar();
        EXPECT_EQ(c.list(*kit.save).Value(), c.after) << c.id;
    }
}

TEST(UnlockObjFacade, AnUnknownCategoryIsRecordedInTheStatusStringOnly) {
    UnlockKit kit({"9_1", "5_3"});
    MemoryKeyValueStore& store = kit.store;
    // A copy, not a reference, so it keeps the values from before the unlock.
    const auto before = store.Entries();
    kit.facade.M_GetObjWithProgressBar();
    // The first of two objects is marked and the offer moves on to the second, just as with a
    // known category.
    EXPECT_EQ(kit.save->M_ListOfUnlockStatusWithProgressBar().Value(), "10");
    EXPECT_EQ(kit.save->M_IndexOfUnlockObjWithProgressBar().Value(), 2);
    for (const auto& [key, value] : store.Entries()) {
        // These two entries are meant to change. For the others found in the store, the value must
        // equal the one in the copy.
        if (key == "ListOfUnlockStatusWithProgressBar" || key == "IndexOfUnlockObjWithProgressBar") continue;
        auto it = std::find_if(before.begin(), before.end(), [&](const auto& e) { return e.first == key; });
        ASSERT_NE(it, before.end()) << key;
        EXPECT_EQ(it->second, value) << key << " changed";
    }
}

// --- Padding at start-up -------------------------------------------------------------------------
TEST(UnlockObjFacade, StartUpPadsShortStatusStringsAndKeepsLongerOnes) {
    // The lists hold 7, 1 and 2 objects, against which the three status strings below are too
    // short, too long and empty.
    UnlockKit kit({"5_1", "5_2", "5_3", "5_4", "5_5", "5_6", "5_7"}, {"5_8"}, {"6_1", "6_2"});
    kit.save->M_ListOfUnlockStatusWithProgressBar() = "10110"; // the list grew from 5 to 7
    kit.save->M_ListOfUnlockStatusWithModelsTake() = "101";    // the list shrank
    kit.save->M_ListOfUnlockStatusWith1Of3() = "";
    kit.facade.Initialize();
    // The two missing characters are added as locked at the end, and what was already there stays.
    EXPECT_EQ(kit.save->M_ListOfUnlockStatusWithProgressBar().Value(), "1011000");
    EXPECT_EQ(kit.save->M_ListOfUnlockStatusWithModelsTake().Value(), "101");
    EXPECT_EQ(kit.save->M_ListOfUnlockStatusWith1Of3().Value(), "00");
    // Reads the underlying store rather than the observable, to prove that the padded string was
    // written through.
    EXPECT_EQ(kit.store.GetString("ListOfUnlockStatusWithProgressBar", "?"), "1011000") << "the repair is saved";
}

// --- Offer records -------------------------------------------------------------------------------
TEST(UnlockObjFacade, OfferRecordsNameTheObjectsPictures) {
    UnlockKit kit({"4_2_3"}, {"5_4"}, {"7_4"});
    kit.save->Level() = 4;
    std::optional<UnlockPercentInfo> bar = kit.facade.M_GetUnlockPercentInfo();
    ASSERT_TRUE(bar);
    // In 4_2_3 the 2 picks the tool's name and the 3 is its variant. The shadow picture has the
    // same name with a prefix.
    EXPECT_EQ(bar->m_NormalImageName, "工具_喷漆罐_3");
    EXPECT_EQ(bar->m_ShadowImageName, "Shadow_工具_喷漆罐_3");
    EXPECT_EQ(bar->m_Id, "4_2_3");

    std::optional<UnlockModelsTakeInfo> take = kit.facade.M_GetUnlockInfoWithModelsTake();
    ASSERT_TRUE(take);
    EXPECT_EQ(take->m_TargetImageName, "PaintColor_4");
    EXPECT_EQ(take->m_Id, "5_4");
    // The other two pictures must be items 1 to 9 of the target's category. Which ones they are is
    // left open.
    const std::regex decoy("PaintColor_[1-9]");
    EXPECT_TRUE(std::regex_match(take->m_OtherImageName1, decoy)) << take->m_OtherImageName1;
    EXPECT_TRUE(std::regex_match(take->m_OtherImageName2, decoy)) << take->m_OtherImageName2;

    // Taken before the call, so that a log line written earlier cannot satisfy the check below.
    const std::size_t lines = kit.logger.Lines().size();
    std::optional<UnlockInfo> lottery = kit.facade.M_GetUnlockInfoWith1Of3();
    ASSERT_TRUE(lottery);
    EXPECT_EQ(*lottery, (UnlockInfo{"Pearl_4", "7_4"}));
    ASSERT_GT(kit.logger.Lines().size(), lines);
    EXPECT_NE(kit.logger.Lines().back().find("7_4"), std::string::npos) << "the id on offer is logged";

    EXPECT_EQ(kit.facade.M_Get3dResName("4_2_3"), "Paint_-3");
    // A pearl has no such resource name, which comes back as an empty optional and not as an empty
    // string.
    EXPECT_EQ(kit.facade.M_Get3dResName("7_4"), std::nullopt);
}

TEST(UnlockObjFacade, OfferRecordsAreNoneWhenTheRouteIsExhausted) {
    UnlockKit kit;
    kit.save->M_IndexOfUnlockObjWithModelsTake() = -1;
    kit.save->M_IndexOfUnlockObjWith1Of3() = 5; // past the four objects: nothing there either
    // A position that is too large gives the same result as -1: no record and nothing to show.
    EXPECT_FALSE(kit.facade.M_GetUnlockInfoWithModelsTake());
    EXPECT_FALSE(kit.facade.M_GetUnlockInfoWith1Of3());
    EXPECT_FALSE(kit.facade.M_CouldShowWith1Of3());
}

TEST(UnlockObjFacade, ConfigurationEntryOnOfferCarriesItsPlacement) {
    UnlockKit kit;
    // Positions count from 1, so this is the third object of the kit's progress bar list.
    kit.save->M_IndexOfUnlockObjWithProgressBar() = 3;
    const SingleUnlockObjWithTransform& entry = kit.facade.M_GetSingleUnlockObjWithProgressBar();
    EXPECT_EQ(entry.m_Id, "6_3");
    EXPECT_FLOAT_EQ(entry.m_PosOnUI.x, 0.2f);
    kit.save->M_IndexOfUnlockObjWithProgressBar() = -1;
    // The offer records come back empty on a used-up route, but this call throws, so callers must
    // make sure that something is on offer first.
    EXPECT_THROW(kit.facade.M_GetSingleUnlockObjWithProgressBar(), std::logic_error);
}
} // namespace
} // namespace atelier
