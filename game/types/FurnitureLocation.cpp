/*
 * Names the furniture groups for messages and JSON.
 */
#include "game/types/FurnitureLocation.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
std::string_view ToString(FurnitureLocation value) {
    switch (value) {
    case FurnitureLocation::Left: return "Left";
    case FurnitureLocation::Middle: return "Middle";
    case FurnitureLocation::Right: return "Right";
    }
    // The cast prints the raw number, since a value without a case has no name: 3 gives
    // "FurnitureLocation: value 3 not implemented".
    throw std::logic_error(fmt::format("FurnitureLocation: value {} not implemented", static_cast<int>(value)));
}

void to_json(nlohmann::json& j, FurnitureLocation value) { j = ToString(value); }
} // namespace atelier
