#pragma once
// Show or hide a hint image of the playing panel: 1 the cutting hint, 2 the free-cutting hint;
// other types are ignored.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_PromptState {
    bool _show = false;
    int m_Type = 1; // a new record asks for the cutting hint
};

void to_json(nlohmann::json& j, const Event_PromptState& e);
} // namespace atelier
