/*
 * Names the wax strip's animation states, with to_json relying on ToString.
 */
#include "game/types/GlueAnimatorStates.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
std::string_view ToString(GlueAnimatorStates value) {
    switch (value) {
    case GlueAnimatorStates::Idle: return "Idle";
    case GlueAnimatorStates::Tip: return "Tip";
    case GlueAnimatorStates::Play: return "Play";
    }
    // No case returns a fallback name, so a bad cast such as 3 stops here instead of passing for a
    // real state.
    throw std::logic_error(fmt::format("GlueAnimatorStates: value {} not implemented", static_cast<int>(value)));
}

void to_json(nlohmann::json& j, GlueAnimatorStates value) { j = ToString(value); }
} // namespace atelier
