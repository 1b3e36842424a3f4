#pragma once
// Stop every running watch for a loaded advertisement; their callbacks are never called.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_SDK_StopJudgeRewardAdState {};

void to_json(nlohmann::json& j, const Event_SDK_StopJudgeRewardAdState&);
} // namespace atelier
