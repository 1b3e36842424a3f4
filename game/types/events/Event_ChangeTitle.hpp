#pragma once
// Show this heading for the current step on the playing panel.
#include <nlohmann/json_fwd.hpp>

#include <string>

namespace atelier {
struct Event_ChangeTitle {
    std::string Title;
};

void to_json(nlohmann::json& j, const Event_ChangeTitle& e);
} // namespace atelier
