#pragma once
// Assemble a character as described; it is in its slot before Publish returns.
#include "game/types/ModelIndex.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_Res_CreateModel {
    ModelIndex m_ModelIndex;
};

void to_json(nlohmann::json& j, const Event_Res_CreateModel& e);
} // namespace atelier
