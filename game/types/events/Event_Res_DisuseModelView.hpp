#pragma once
// The character in this slot of the model facade is no longer used.
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_Res_DisuseModelView {
    int m_ViewIndex = 0;
};

void to_json(nlohmann::json& j, const Event_Res_DisuseModelView& e);
} // namespace atelier
