#pragma once
// Stop every running watch for a loaded advertisement; their callbacks are never called.
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_SDK_StopJudgeRewardAdState {};

inline void to_json(nlohmann::json& j, const Event_SDK_StopJudgeRewardAdState&) { j = nlohmann::json::object(); }
} // namespace atelier
