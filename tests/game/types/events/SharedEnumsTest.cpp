// The shared enumerations carried by the event records: their numbers are fixed (saved data, step
// tables and scripts use them) and the trace shows them by name.
#include "game/types/FurnitureLocation.hpp"
#include "game/types/PlayProcessStates.hpp"
#include "game/types/GlueAnimatorStates.hpp"
#include "game/types/CameraType.hpp"
#include "game/types/HapticTypes.hpp"
#include "game/types/ModelAnimatorStates.hpp"
#include "game/types/AdState.hpp"
#include "game/types/InterstitialAdName.hpp"
#include "game/types/RewardAdName.hpp"
#include "game/types/GameStateChange.hpp"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace atelier {
namespace {
// Pins each listed enumeration to literal numbers and spellings, so that a renumbered, renamed or
// newly appended value fails a test. Each test writes its enumeration out as a table of rows like
// this one and hands it to ExpectEnum, which walks the rows and then probes one number past the
// last. The tables repeat the numbers by hand instead of deriving them from the enumerators, since
// a derived number would follow a change and hide it. The tests share no state and can run in any
// order.
template <class E> struct EnumCase {
    E value;
    int number;
    const char* name;
};

// Checks the number and the name of every value, and that the value after the last one is refused
// with a message naming the enumeration and the value (so the table covers the whole enumeration).
template <class E> void ExpectEnum(const char* enumName, std::vector<EnumCase<E>> cases) {
    // The expectations in this loop don't stop the test on a mismatch, so one run reports every
    // wrong row. The enumeration and row name are streamed in because the bare numbers wouldn't
    // tell which table failed.
    for (const auto& c : cases) {
        EXPECT_EQ(static_cast<int>(c.value), c.number) << enumName << "::" << c.name;
        EXPECT_EQ(ToString(c.value), c.name) << enumName;
        // By default nlohmann::json stores an enum as its integer. This line therefore holds only
        // while the enumeration has its own conversion that writes the name, which is separate
        // from the ToString check above.
        EXPECT_EQ(nlohmann::json(c.value), c.name) << enumName;
    }
    // Takes the last row as the highest value, so a table must be non-empty and end with its
    // largest number. For GameStateChange the last row is 7 and the probe is 8. A value 8 added to
    // the enumeration with a name but no row here would be accepted by ToString, and the test
    // would fail until the row is added.
    const int past = cases.back().number + 1;
    try {
        (void)ToString(static_cast<E>(past));
        // Reached only when ToString returned normally. ADD_FAILURE records the failure without
        // throwing, so the handler below doesn't run for it.
        ADD_FAILURE() << enumName << " accepted the impossible value " << past;
    } catch (const std::logic_error& e) {
        // Compares the whole message, so its wording is fixed too: for the probe above it is
        // "GameStateChange: value 8 not implemented". An exception not derived from
        // std::logic_error isn't caught here and fails the test through the framework.
        EXPECT_EQ(std::string(e.what()),
                  std::string(enumName) + ": value " + std::to_string(past) + " not implemented");
    }
}

// Eight values, 0 to 7, with 8 as the refused probe. NextLevelPart1 and NextLevelPart2 are
// separate values, so inserting a step between them would shift Over and Restart.
TEST(SharedEnums, GameStateChange) {
    using G = GameStateChange;
    // The template argument has to be spelled out, here and in the other tests, because the
    // compiler can't deduce E from a nested braced list.
    ExpectEnum<G>("GameStateChange", {{G::InitLoadingScene, 0, "InitLoadingScene"},
                                      {G::InitMainScene, 1, "InitMainScene"},
                                      {G::Start, 2, "Start"},
                                      {G::Success, 3, "Success"},
                                      {G::NextLevelPart1, 4, "NextLevelPart1"},
                                      {G::NextLevelPart2, 5, "NextLevelPart2"},
                                      {G::Over, 6, "Over"},
                                      {G::Restart, 7, "Restart"}});
}

// Four values, so the probe is 4.
TEST(SharedEnums, ModelAnimatorStates) {
    using M = ModelAnimatorStates;
    ExpectEnum<M>("ModelAnimatorStates",
                  {{M::Idle, 0, "Idle"}, {M::Pose, 1, "Pose"}, {M::Walk, 2, "Walk"}, {M::Happy, 3, "Happy"}});
}

// The one table here that starts below zero: Null is -1, so the first real camera stays 0 and a
// number can't be taken as an unsigned index without checking for Null first. The probe is 11.
TEST(SharedEnums, CameraType) {
    using C = CameraType;
    // The part before the underscore belongs to the enumerator's name and is compared with it, so
    // ToString must return "UI_Furniture" and not "Furniture".
    ExpectEnum<C>("CameraType", {{C::Null, -1, "Null"},
                                 {C::Idle_MainDefault, 0, "Idle_MainDefault"},
                                 {C::Idle_MainChange, 1, "Idle_MainChange"},
                                 {C::Game_FocusWomanDefault, 2, "Game_FocusWomanDefault"},
                                 {C::Game_FocusWomanHold, 3, "Game_FocusWomanHold"},
                                 {C::Game_MakeNecklaceDefault, 4, "Game_MakeNecklaceDefault"},
                                 {C::Game_PuzzleDefault, 5, "Game_PuzzleDefault"},
                                 {C::Game_PuzzleSuccess, 6, "Game_PuzzleSuccess"},
                                 {C::Game_DyeNailsDefault, 7, "Game_DyeNailsDefault"},
                                 {C::Game_FurDefault, 8, "Game_FurDefault"},
                                 {C::Game_CatwalkDefault, 9, "Game_CatwalkDefault"},
                                 {C::UI_Furniture, 10, "UI_Furniture"}});
}

// Three values, so the probe is 3.
TEST(SharedEnums, GlueAnimatorStates) {
    using S = GlueAnimatorStates;
    ExpectEnum<S>("GlueAnimatorStates", {{S::Idle, 0, "Idle"}, {S::Tip, 1, "Tip"}, {S::Play, 2, "Play"}});
}

// The numbers run from left to right, 0 to 2, and the probe is 3.
TEST(SharedEnums, FurnitureLocation) {
    using F = FurnitureLocation;
    ExpectEnum<F>("FurnitureLocation",
                  {{F::Left, 0, "Left"}, {F::Middle, 1, "Middle"}, {F::Right, 2, "Right"}});
}

// Selection holds 0, so a zero-initialised value of this type is a valid haptic and not a "none"
// marker. The probe is 7.
TEST(SharedEnums, HapticTypes) {
    using H = HapticTypes;
    ExpectEnum<H>("HapticTypes", {{H::Selection, 0, "Selection"},
                                  {H::Success, 1, "Success"},
                                  {H::Warning, 2, "Warning"},
                                  {H::Failure, 3, "Failure"},
                                  {H::LightImpact, 4, "LightImpact"},
                                  {H::MediumImpact, 5, "MediumImpact"},
                                  {H::HeavyImpact, 6, "HeavyImpact"}});
}

// Three enumerations share this test. A mismatch in one doesn't keep the following ones from being
// checked, and the enumeration name in the message tells them apart.
TEST(SharedEnums, AdvertisingPlacesAndOutcomes) {
    using R = RewardAdName;
    // The trailing underscore is part of each name, so trimming it in ToString would fail every
    // row.
    ExpectEnum<R>("RewardAdName", {{R::RewardAd_EnterVipLevel_, 0, "RewardAd_EnterVipLevel_"},
                                   {R::RewardAd_GetDoubleCoin_, 1, "RewardAd_GetDoubleCoin_"},
                                   {R::RewardAd_GetDayCompleteCoin_, 2, "RewardAd_GetDayCompleteCoin_"},
                                   {R::RewardAd_UnlockNewObject_, 3, "RewardAd_UnlockNewObject_"},
                                   {R::RewardAd_UpgradeFurniture_, 4, "RewardAd_UpgradeFurniture_"},
                                   {R::RewardAd_UnlockWith1Of3_, 5, "RewardAd_UnlockWith1Of3_"},
                                   {R::RewardAd_UnlockWithModelsTake_, 6, "RewardAd_UnlockWithModelsTake_"}});
    using I = InterstitialAdName;
    // The numbers don't line up with RewardAdName, so a cast between the two is wrong:
    // EnterVipLevel is 0 there and 1 here, and UnlockNewObject is 3 there and 4 here. They agree
    // again from UnlockWith1Of3, which is 5 in both, because RewardAdName has UpgradeFurniture at
    // 4 and this list has no such entry.
    ExpectEnum<I>("InterstitialAdName",
                  {{I::InterstitialAd_LevelEnd_, 0, "InterstitialAd_LevelEnd_"},
                   {I::InterstitialAd_EnterVipLevel_NO, 1, "InterstitialAd_EnterVipLevel_NO"},
                   {I::InterstitialAd_GetDoubleCoin_NO, 2, "InterstitialAd_GetDoubleCoin_NO"},
                   {I::InterstitialAd_GetDayCompleteCoin_NO, 3, "InterstitialAd_GetDayCompleteCoin_NO"},
                   {I::InterstitialAd_UnlockNewObject_NO, 4, "InterstitialAd_UnlockNewObject_NO"},
                   {I::InterstitialAd_UnlockWith1Of3_NO, 5, "InterstitialAd_UnlockWith1Of3_NO"},
                   {I::InterstitialAd_UnlockWithModelsTake_NO, 6, "InterstitialAd_UnlockWithModelsTake_NO"}});
    using A = AdState;
    // LoadFailed is 0, so a zero-initialised state reads as a failed load and not as a completed
    // one.
    ExpectEnum<A>("AdState", {{A::LoadFailed, 0, "LoadFailed"},
                              {A::CloseEarly, 1, "CloseEarly"},
                              {A::PlayComplete, 2, "PlayComplete"}});
}

// The numbers aren't the order of play: Start is 7 and End is 8, with further steps on both sides.
// Code can't test for the first or last step by comparing numbers.
TEST(SharedEnums, PlayProcessStates) {
    using P = PlayProcessStates;
    // A new step can be added after Catwalk as 21 without moving a number already in use. Until it
    // has a row here, the probe of 21 makes this test fail.
    ExpectEnum<P>("PlayProcessStates", {{P::Cut, 0, "Cut"},
                                        {P::NewCut, 1, "NewCut"},
                                        {P::Paint, 2, "Paint"},
                                        {P::Brush, 3, "Brush"},
                                        {P::Pendant, 4, "Pendant"},
                                        {P::Makeup, 5, "Makeup"},
                                        {P::Show, 6, "Show"},
                                        {P::Start, 7, "Start"},
                                        {P::End, 8, "End"},
                                        {P::Changing, 9, "Changing"},
                                        {P::MakeNecklace, 10, "MakeNecklace"},
                                        {P::Decal, 11, "Decal"},
                                        {P::PaintWithMask, 12, "PaintWithMask"},
                                        {P::Puzzle, 13, "Puzzle"},
                                        {P::Erase, 14, "Erase"},
                                        {P::DyeNails, 15, "DyeNails"},
                                        {P::Sticky, 16, "Sticky"},
                                        {P::Shave, 17, "Shave"},
                                        {P::Iron, 18, "Iron"},
                                        {P::Band, 19, "Band"},
                                        {P::Catwalk, 20, "Catwalk"}});
}
} // namespace
} // namespace atelier
