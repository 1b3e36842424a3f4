#pragma once
// The shop's three furniture groups, each upgraded on its own.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class FurnitureLocation {
    Left = 0,
    Middle = 1,
    Right = 2,
};

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(FurnitureLocation value);
// The trace shows enumerations by name.
void to_json(nlohmann::json& j, FurnitureLocation value);
} // namespace atelier
