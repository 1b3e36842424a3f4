// The trace's view of every event record (declared beside each record).
#include "game/types/events/EventJson.hpp"

#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_AddCoverFur.hpp"
#include "game/types/events/Event_AnalyseLevel.hpp"
#include "game/types/events/Event_Animator_GlueBlend.hpp"
#include "game/types/events/Event_Animator_GlueChange.hpp"
#include "game/types/events/Event_BigLevelEnd.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_ChangeSceneWithLoading.hpp"
#include "game/types/events/Event_ChangeTitle.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_ChooseGroupClickState.hpp"
#include "game/types/events/Event_ChooseGroupState.hpp"
#include "game/types/events/Event_CloseTutorialsPanel.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_Effect_Unlock.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"
#include "game/types/events/Event_ModelsTakePanel.hpp"
#include "game/types/events/Event_OpenGiftBox.hpp"
#include "game/types/events/Event_OpenTutorialsPanel.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_PromptState.hpp"
#include "game/types/events/Event_RemoveVip.hpp"
#include "game/types/events/Event_RemoveVipDataChange.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_Res_CreatePreModelEnter.hpp"
#include "game/types/events/Event_Res_DisuseModelView.hpp"
#include "game/types/events/Event_SDK_JudgeRewardAdState.hpp"
#include "game/types/events/Event_SDK_MissionBegin.hpp"
#include "game/types/events/Event_SDK_MissionCompleted.hpp"
#include "game/types/events/Event_SDK_MissionCustom.hpp"
#include "game/types/events/Event_SDK_MissionFailed.hpp"
#include "game/types/events/Event_SDK_OpenInterstitialAd.hpp"
#include "game/types/events/Event_SDK_OpenRewardAd.hpp"
#include "game/types/events/Event_SDK_StopJudgeRewardAdState.hpp"
#include "game/types/events/Event_SalesmanEnter.hpp"
#include "game/types/events/Event_SalesmanOut.hpp"
#include "game/types/events/Event_SetChooseNailPolish.hpp"
#include "game/types/events/Event_ShowStartButton.hpp"
#include "game/types/events/Event_TimeLineEnd.hpp"
#include "game/types/events/Event_TimeLineSingleEnd.hpp"
#include "game/types/events/Event_TimelineCutOffsetMax.hpp"
#include "game/types/events/Event_TimelineCutOffsetMin.hpp"
#include "game/types/events/Event_TimelineSpeedChange.hpp"
#include "game/types/events/Event_UI_ClsoeFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenSettingsPanel.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"
#include "game/types/events/Event_UnlockObjScreen.hpp"
#include "game/types/events/Event_UpgradeFurnitureLevel.hpp"

namespace atelier {
// A record without fields is written as an empty object because a default JSON value would show as
// null. The event's name is not in the object, so all such records look alike here.
void to_json(nlohmann::json& j, const Event_1Of3&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_AddCoverFur&) { j = nlohmann::json::object(); }

// These functions are found by argument type, and the signature must match the declaration beside
// the record. A different parameter type would create another overload and leave the declared one
// undefined.
void to_json(nlohmann::json& j, const Event_AnalyseLevel&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_Animator_GlueBlend& e) {
    // Resetting to an object first drops whatever j held. Keyed access on a value that is already,
    // say, a string or a number would throw.
    j = nlohmann::json::object();
    // Assigned directly, the float would widen to double and 0.7 would appear as
    // 0.699999988079071.
    j["m_Blend"] = FloatJson(e.m_Blend);
}

void to_json(nlohmann::json& j, const Event_Animator_GlueChange& e) {
    j = nlohmann::json::object();
    // nlohmann looks for a to_json belonging to the enumeration's type and falls back to its
    // number if it finds none.
    j["m_State"] = e.m_State;
}

void to_json(nlohmann::json& j, const Event_BigLevelEnd& e) {
    j = nlohmann::json::object();
    j["m_BigLevel"] = e.m_BigLevel;
}

void to_json(nlohmann::json& j, const Event_CameraChange& e) {
    j = nlohmann::json::object();
    j["_CameraType"] = e._CameraType;
    // FloatJson returns a double, so a whole number stays a floating-point value: a _Time of 0 is
    // dumped as 0.0.
    j["_Time"] = FloatJson(e._Time);
}

void to_json(nlohmann::json& j, const Event_ChangeSceneWithLoading& e) {
    j = nlohmann::json::object();
    j["_SceneIndex"] = e._SceneIndex;
    // Only the presence of the bar is recorded. An address would differ from run to run, and the
    // Slider itself is not read, so its forward declaration is enough.
    j["_Slider"] = e._Slider != nullptr;
}

void to_json(nlohmann::json& j, const Event_ChangeTitle& e) {
    j = nlohmann::json::object();
    // The text is stored unchecked. nlohmann validates UTF-8 when the value is dumped, and by
    // default throws there on a bad byte.
    j["Title"] = e.Title;
}

void to_json(nlohmann::json& j, const Event_ChooseButtonClick& e) {
    j = nlohmann::json::object();
    j["_index"] = e._index;
}

// This body has the same shape as that of Event_ChooseGroupState, so {"_showGroup": true} alone
// does not tell which of the two was sent.
void to_json(nlohmann::json& j, const Event_ChooseGroupClickState& e) {
    j = nlohmann::json::object();
    j["_showGroup"] = e._showGroup;
}

void to_json(nlohmann::json& j, const Event_ChooseGroupState& e) {
    j = nlohmann::json::object();
    j["_showGroup"] = e._showGroup;
}

void to_json(nlohmann::json& j, const Event_CloseTutorialsPanel&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_CollectCoin& e) {
    j = nlohmann::json::object();
    j["m_GetCoin"] = e.m_GetCoin;
    // The key is present even without a start point: 50 coins with none give {"m_GetCoin": 50,
    // "m_StartPos": null}. A reader must therefore test for null, not for a missing key.
    j["m_StartPos"] = VectorJson(e.m_StartPos);
}

void to_json(nlohmann::json& j, const Event_Effect_Unlock& e) {
    j = nlohmann::json::object();
    // This point is not optional, so the plain Vec3 overload is chosen and the result is an array
    // of three numbers. A record left at its default shows the origin, not null.
    j["m_Pos"] = VectorJson(e.m_Pos);
}

// The parameter is unnamed because there is nothing to read. If this record gains a field, name
// the parameter and write the field here; otherwise the trace omits it without any error.
void to_json(nlohmann::json& j, const Event_GameProcessNext&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_GameStateChange& e) {
    j = nlohmann::json::object();
    j["_GameStateChange"] = e._GameStateChange;
}

void to_json(nlohmann::json& j, const Event_ModelAnimatorChange& e) {
    j = nlohmann::json::object();
    // The order of these assignments does not show in the output: nlohmann::json keeps its keys
    // sorted, so FloatValue is dumped before ModelAnimatorStates.
    j["ModelAnimatorStates"] = e.ModelAnimatorStates;
    j["FloatValue"] = FloatJson(e.FloatValue);
}

void to_json(nlohmann::json& j, const Event_ModelsTakePanel&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_OpenGiftBox&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_OpenTutorialsPanel& e) {
    j = nlohmann::json::object();
    // The type of each point field selects the VectorJson overload. Both points get their own key,
    // so one does not affect how the other is shown.
    j["m_StartPointWorld"] = VectorJson(e.m_StartPointWorld);
    j["m_EndPointWorld"] = VectorJson(e.m_EndPointWorld);
}

void to_json(nlohmann::json& j, const Event_PlayVibration& e) {
    j = nlohmann::json::object();
    j["m_HapticTypes"] = e.m_HapticTypes;
}

void to_json(nlohmann::json& j, const Event_PromptState& e) {
    j = nlohmann::json::object();
    j["_show"] = e._show;
    j["m_Type"] = e.m_Type;
}

void to_json(nlohmann::json& j, const Event_RemoveVip&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_RemoveVipDataChange&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_Res_CreateModel& e) {
    j = nlohmann::json::object();
    j["m_ModelIndex"] = e.m_ModelIndex;
}

void to_json(nlohmann::json& j, const Event_Res_CreatePreModelEnter&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_Res_DisuseModelView& e) {
    j = nlohmann::json::object();
    j["m_ViewIndex"] = e.m_ViewIndex;
}

void to_json(nlohmann::json& j, const Event_SDK_JudgeRewardAdState& e) {
    j = nlohmann::json::object();
    // The cast only asks whether a callback is set and does not run it, so tracing the event has
    // no effect on the game. The key has a small c here, unlike m_Callback in the two ad-opening
    // records, and JSON keys are case-sensitive.
    j["m_callback"] = static_cast<bool>(e.m_callback);
}

void to_json(nlohmann::json& j, const Event_SDK_MissionBegin& e) {
    j = nlohmann::json::object();
    j["_MissionName"] = e._MissionName;
}

void to_json(nlohmann::json& j, const Event_SDK_MissionCompleted& e) {
    j = nlohmann::json::object();
    j["_MissionName"] = e._MissionName;
}

void to_json(nlohmann::json& j, const Event_SDK_MissionCustom& e) {
    j = nlohmann::json::object();
    j["_Name"] = e._Name;
    // The parameters go in as one value under their own key and are not spread beside _Name, so a
    // parameter that happens to be called _Name cannot overwrite the mission's.
    j["_Parameters"] = e._Parameters;
}

void to_json(nlohmann::json& j, const Event_SDK_MissionFailed& e) {
    j = nlohmann::json::object();
    j["_MissionName"] = e._MissionName;
    // A failed mission has the same _MissionName key as a begun or completed one, so a script can
    // follow one mission through all three; only this record adds a reason.
    j["_FailedReason"] = e._FailedReason;
}

void to_json(nlohmann::json& j, const Event_SDK_OpenInterstitialAd& e) {
    j = nlohmann::json::object();
    j["m_Name"] = e.m_Name;
    j["m_Info"] = e.m_Info;
    // Written as true or false like the other callbacks, since a function has no JSON form.
    j["m_Callback"] = static_cast<bool>(e.m_Callback);
}

void to_json(nlohmann::json& j, const Event_SDK_OpenRewardAd& e) {
    j = nlohmann::json::object();
    j["m_Name"] = e.m_Name;
    j["m_Info"] = e.m_Info;
    // The keys match those of Event_SDK_OpenInterstitialAd, so one reader can handle both kinds of
    // ad. Renaming a key in one place breaks that.
    j["m_Callback"] = static_cast<bool>(e.m_Callback);
}

void to_json(nlohmann::json& j, const Event_SDK_StopJudgeRewardAdState&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_SalesmanEnter&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_SalesmanOut&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_SetChooseNailPolish& e) {
    j = nlohmann::json::object();
    j["m_Active"] = e.m_Active;
}

void to_json(nlohmann::json& j, const Event_ShowStartButton&) { j = nlohmann::json::object(); }

// This and Event_TimeLineSingleEnd both produce {}, so a reader has to tell them apart by the
// event they arrived as.
void to_json(nlohmann::json& j, const Event_TimeLineEnd&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_TimeLineSingleEnd&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_TimelineCutOffsetMax&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_TimelineCutOffsetMin&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_TimelineSpeedChange& e) {
    j = nlohmann::json::object();
    // Goes through FloatJson like the other floats, so a script can compare a speed such as 0.1
    // with the same decimal it would write itself.
    j["speed"] = FloatJson(e.speed);
}

void to_json(nlohmann::json& j, const Event_UI_ClsoeFurniturePanel&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_UI_OpenFurniturePanel&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_UI_OpenSettingsPanel&) { j = nlohmann::json::object(); }

void to_json(nlohmann::json& j, const Event_UI_OpenStorePanel& e) {
    j = nlohmann::json::object();
    // Converted by the rules of the field's own type and stored under one key, so the layout of
    // that value is maintained with its type and not here.
    j["m_single"] = e.m_single;
}

void to_json(nlohmann::json& j, const Event_UnlockObjScreen& e) {
    j = nlohmann::json::object();
    // Shows whether a sprite was supplied, not which one; two different sprites give the same
    // trace.
    j["m_Sprite"] = e.m_Sprite != nullptr;
}

void to_json(nlohmann::json& j, const Event_UpgradeFurnitureLevel& e) {
    j = nlohmann::json::object();
    j["m_Location"] = e.m_Location;
}
} // namespace atelier
