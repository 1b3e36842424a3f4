#pragma once
// The furniture panel has closed: camera and UI go back. (The name's spelling is the one the
// game has always used; scripts and the trace depend on it.)
#include <nlohmann/json_fwd.hpp>

namespace atelier {
struct Event_UI_ClsoeFurniturePanel {};

void to_json(nlohmann::json& j, const Event_UI_ClsoeFurniturePanel&);
} // namespace atelier
