#pragma once
// Kinds of vibration a step or panel may ask for: light impacts for continuous tool work, heavy for
// the nails, selection for grabbing, success for snapping or completing.
#include <nlohmann/json_fwd.hpp>
#include <string_view>

namespace atelier {
enum class HapticTypes {
    Selection = 0,
    Success = 1,
    Warning = 2,
    Failure = 3,
    LightImpact = 4,
    MediumImpact = 5,
    HeavyImpact = 6,
};

// The value's name as written in code; an impossible value throws naming it.
std::string_view ToString(HapticTypes value);
// The trace shows enumerations by name.
void to_json(nlohmann::json& j, HapticTypes value);
} // namespace atelier
