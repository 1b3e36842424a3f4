/*
 * Supplies the name of each vibration kind and stores it as a JSON string.
 */
#include "game/types/HapticTypes.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
std::string_view ToString(HapticTypes value) {
    switch (value) {
    case HapticTypes::Selection: return "Selection";
    case HapticTypes::Success: return "Success";
    case HapticTypes::Warning: return "Warning";
    case HapticTypes::Failure: return "Failure";
    case HapticTypes::LightImpact: return "LightImpact";
    case HapticTypes::MediumImpact: return "MediumImpact";
    case HapticTypes::HeavyImpact: return "HeavyImpact";
    }
    throw std::logic_error(fmt::format("HapticTypes: value {} not implemented", static_cast<int>(value)));
}

// Without this overload the JSON library would write the enumeration as its number, so HeavyImpact
// would appear as 6 and not as "HeavyImpact".
void to_json(nlohmann::json& j, HapticTypes value) { j = ToString(value); }
} // namespace atelier
