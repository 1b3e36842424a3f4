#pragma once
// Open the store, showing the given object (a new empty one shows nothing in particular).
#include "game/types/SingleUnlockObj.hpp"
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_UI_OpenStorePanel {
    SingleUnlockObj m_single;
};

void to_json(nlohmann::json& j, const Event_UI_OpenStorePanel& e);
} // namespace atelier
