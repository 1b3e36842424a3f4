#pragma once
// Show this heading for the current step on the playing panel.
#include "game/startup/events/EventJson.hpp"

#include <string>

namespace atelier {
struct Event_ChangeTitle {
    std::string Title;
};

inline void to_json(nlohmann::json& j, const Event_ChangeTitle& e) {
    j = nlohmann::json::object();
    j["Title"] = e.Title;
}
} // namespace atelier
