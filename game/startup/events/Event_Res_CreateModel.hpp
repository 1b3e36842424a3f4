#pragma once
// Assemble a character as described; it is in its slot before Publish returns.
#include "game/presentation/ModelIndex.hpp"
#include "game/startup/events/EventJson.hpp"

namespace atelier {
struct Event_Res_CreateModel {
    ModelIndex m_ModelIndex;
};

inline void to_json(nlohmann::json& j, const Event_Res_CreateModel& e) {
    j = nlohmann::json::object();
    j["m_ModelIndex"] = e.m_ModelIndex;
}
} // namespace atelier
