// The event records as the trace and the scripts see them: their names and their fields.
#include "game/types/events/Events.hpp"

#include "engine/core/TypeName.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/ui/Slider.hpp"

#include <gtest/gtest.h>
#include <string>
#include <type_traits>
#include <vector>

namespace atelier {
namespace {
// Every record of the catalogue, so that a record missing from Events.hpp, misnamed, or unable to
// reach the trace with its fields fails here.
#define ATELIER_EVENT_RECORDS(X)                                                                              \
    X(Event_GameStateChange) X(Event_ChangeSceneWithLoading) X(Event_AnalyseLevel) X(Event_GameProcessNext)    \
    X(Event_Res_CreateModel) X(Event_Res_CreatePreModelEnter) X(Event_Res_DisuseModelView)                     \
    X(Event_ModelAnimatorChange) X(Event_CameraChange) X(Event_ShowStartButton) X(Event_RemoveVip)              \
    X(Event_RemoveVipDataChange) X(Event_SalesmanEnter) X(Event_SalesmanOut) X(Event_ModelsTakePanel)          \
    X(Event_ChangeTitle) X(Event_ChooseButtonClick) X(Event_ChooseGroupState) X(Event_ChooseGroupClickState)   \
    X(Event_PromptState) X(Event_SetChooseNailPolish) X(Event_OpenTutorialsPanel) X(Event_CloseTutorialsPanel) \
    X(Event_TimelineSpeedChange) X(Event_TimeLineSingleEnd) X(Event_TimeLineEnd) X(Event_TimelineCutOffsetMin) \
    X(Event_TimelineCutOffsetMax) X(Event_AddCoverFur) X(Event_Animator_GlueChange) X(Event_Animator_GlueBlend) \
    X(Event_CollectCoin) X(Event_UnlockObjScreen) X(Event_BigLevelEnd) X(Event_1Of3) X(Event_OpenGiftBox)       \
    X(Event_Effect_Unlock) X(Event_UI_OpenStorePanel) X(Event_UI_OpenSettingsPanel)                            \
    X(Event_UI_OpenFurniturePanel) X(Event_UI_ClsoeFurniturePanel) X(Event_UpgradeFurnitureLevel)              \
    X(Event_SDK_OpenRewardAd) X(Event_SDK_OpenInterstitialAd) X(Event_SDK_JudgeRewardAdState)                  \
    X(Event_SDK_StopJudgeRewardAdState) X(Event_SDK_MissionCustom) X(Event_SDK_MissionBegin)                   \
    X(Event_SDK_MissionCompleted) X(Event_SDK_MissionFailed) X(Event_PlayVibration)

// Checked while compiling: the JSON type can be built from a record only if a conversion for that
// record is visible here. A record lacking one stops the build with its own name in the message.
// The semicolon belongs to the macro because the list places its entries side by side with nothing
// between them.
#define ATELIER_TRACEABLE(T)                                                                                 \
    static_assert(std::is_constructible_v<nlohmann::json, const T&>,                                         \
                  #T " must reach the trace with its fields");
// Expands to one assertion per listed record, so a new record is covered as soon as it is added to
// the list.
ATELIER_EVENT_RECORDS(ATELIER_TRACEABLE)

TEST(EventRecords, TypeNamesAreTheRecordNamesWithoutNamespace) {
    struct Case {
        std::string_view typeName;
        std::string_view expected;
    };
// Pairs the name computed by TypeName with the type's spelling in the list. The comma at the end
// separates the array elements, and the one after the last element is allowed in an initialiser.
#define ATELIER_NAME_CASE(T) Case{TypeName<T>(), #T},
    const Case cases[] = {ATELIER_EVENT_RECORDS(ATELIER_NAME_CASE)};
    // The fixed number catches a record dropped from the list, which the loop below could not
    // notice. Adding or removing a record means changing it as well.
    EXPECT_EQ(std::size(cases), 51u);
    for (const Case& c : cases)
        EXPECT_EQ(c.typeName, c.expected);
}

// Each row converts one record to JSON while the table is built and sets it beside a handwritten
// value. Enumerations appear by name, while callbacks, sliders and sprites appear only as true or
// false for present or absent. Rows with a default-constructed record also pin the defaults, such
// as the scale 1.3 of a store request, so changing a default in a record fails here.
TEST(EventRecords, FieldsAsTheTraceShowsThem) {
    // Only its address goes into the record, and the trace shows that as true. It is declared
    // before the table so that the pointer stays valid throughout.
    Slider loadingSlider;
    const struct Case {
        const char* what;
        // Floats have to arrive in their shortest decimal form: 0.3f widened directly to double is
        // about 0.300000012 and would not equal the 0.3 expected below. Whole numbers need no such
        // care, because the library compares integers and floating-point numbers by value, so 1
        // matches 1.0.
        nlohmann::json actual;
        // The library reads a braced list as an object when every item is a pair starting with a
        // string, and otherwise as an array. That is why the points below come out as arrays, and
        // why a record without fields is compared with json::object(): empty braces would give
        // null.
        nlohmann::json expected;
    } cases[] = {
        {"state by name",
         Event_GameStateChange{GameStateChange::InitMainScene},
         {{"_GameStateChange", "InitMainScene"}}},
        {"camera by name, float in shortest form",
         Event_CameraChange{CameraType::Game_FurDefault, 0.3f},
         {{"_CameraType", "Game_FurDefault"}, {"_Time", 0.3}}},
        {"a new camera change asks for nothing",
         Event_CameraChange{},
         {{"_CameraType", "Null"}, {"_Time", 0}}},
        {"start point as an array",
         Event_CollectCoin{260, Vec3{1.0f, 2.5f, -3.0f}},
         {{"m_GetCoin", 260}, {"m_StartPos", {1, 2.5, -3}}}},
        {"no start point is null",
         Event_CollectCoin{40, std::nullopt},
         {{"m_GetCoin", 40}, {"m_StartPos", nullptr}}},
        {"two world points",
         Event_OpenTutorialsPanel{Vec3{0.2f, 1.29f, 0.0f}, Vec3{0.2f, 0.62f, 0.0f}},
         {{"m_StartPointWorld", {0.2, 1.29, 0}}, {"m_EndPointWorld", {0.2, 0.62, 0}}}},
        {"field named like its enumeration",
         Event_ModelAnimatorChange{ModelAnimatorStates::Pose, 1.0f},
         {{"ModelAnimatorStates", "Pose"}, {"FloatValue", 1}}},
        {"a new prompt is the cutting hint", Event_PromptState{}, {{"_show", false}, {"m_Type", 1}}},
        {"model description as an object",
         Event_Res_CreateModel{ModelIndex{1, 1, 2, 2, 3, 4, -12, 0, false}},
         {{"m_ModelIndex",
           {{"m_KindIndex", 1},
            {"m_HeadIndex", 1},
            {"m_BodySkinIndex", 2},
            {"m_FaceSkinIndex", 2},
            {"m_HairIndex", 3},
            {"m_EyesIndex", 4},
            {"m_ClothIndex", -12},
            {"m_Target", 0},
            {"m_Undone", false}}}}},
        {"advert place by name, callback as present",
         Event_SDK_OpenRewardAd{RewardAdName::RewardAd_UpgradeFurniture_, AdsEventInfo{7, "Left__LEVEL_2"},
                                [](AdState) {}},
         {{"m_Name", "RewardAd_UpgradeFurniture_"},
          {"m_Info", {{"m_Level", 7}, {"m_Item", "Left__LEVEL_2"}}},
          {"m_Callback", true}}},
        {"interstitial place by name, no callback",
         Event_SDK_OpenInterstitialAd{},
         {{"m_Name", "InterstitialAd_LevelEnd_"},
          {"m_Info", {{"m_Level", 0}, {"m_Item", ""}}},
          {"m_Callback", false}}},
        {"watch without callback", Event_SDK_JudgeRewardAdState{}, {{"m_callback", false}}},
        {"a new store request shows nothing in particular",
         Event_UI_OpenStorePanel{},
         {{"m_single",
           {{"m_UnlockId", ""},
            {"m_Is3d", false},
            {"m_3d", false},
            {"m_2d", false},
            {"m_Scale", 1.3},
            {"m_StorePanelClose", false}}}}},
        {"progress bar as present",
         Event_ChangeSceneWithLoading{1, &loadingSlider},
         {{"_SceneIndex", 1}, {"_Slider", true}}},
        {"no sprite", Event_UnlockObjScreen{}, {{"m_Sprite", false}}},
        {"analytics parameters as an object",
         Event_SDK_MissionCustom{"LevelStart", {{"Level", "0007"}}},
         {{"_Name", "LevelStart"}, {"_Parameters", {{"Level", "0007"}}}}},
        {"furniture location by name",
         Event_UpgradeFurnitureLevel{FurnitureLocation::Right},
         {{"m_Location", "Right"}}},
        {"glue state by name", Event_Animator_GlueChange{GlueAnimatorStates::Tip}, {{"m_State", "Tip"}}},
        {"haptic kind by name",
         Event_PlayVibration{HapticTypes::HeavyImpact},
         {{"m_HapticTypes", "HeavyImpact"}}},
        {"a signal is an empty object", Event_AnalyseLevel{}, nlohmann::json::object()},
    };
    // The label and the actual JSON go into the failure message, since all rows share this one
    // expectation.
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.what << ": " << c.actual.dump();
}

// Nothing subscribes to the bus here, so the test also shows that the observer hears a publish
// that has no receivers.
TEST(EventRecords, PublishedRecordsReachTheTraceByNameWithFields) {
    EventBus bus;
    std::vector<std::pair<std::string, nlohmann::json>> seen;
    // The name arrives as a view and is copied into a string, so the collected entries do not
    // depend on how long the publisher's text lives.
    bus.SetPublishObserver(
        [&](std::string_view type, const nlohmann::json& fields) { seen.emplace_back(type, fields); });

    bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart2});
    bus.Publish(Event_UI_ClsoeFurniturePanel{});

    // Stops the test when the count is wrong, since the lines below index both entries.
    ASSERT_EQ(seen.size(), 2u);
    EXPECT_EQ(seen[0].first, "Event_GameStateChange");
    EXPECT_EQ(seen[0].second, (nlohmann::json{{"_GameStateChange", "NextLevelPart2"}}));
    // The trace carries the type's exact spelling, so renaming a record changes what readers of
    // the trace have to look for.
    EXPECT_EQ(seen[1].first, "Event_UI_ClsoeFurniturePanel");
    // A record without fields still yields an empty object rather than null, so a reader of the
    // trace can treat fields as an object in both cases.
    EXPECT_EQ(seen[1].second, nlohmann::json::object());
}
} // namespace
} // namespace atelier
