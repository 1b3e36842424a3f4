/*
 * Gives each advertisement outcome a fixed name and uses it as the JSON value.
 */
#include "game/types/AdState.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
std::string_view ToString(AdState value) {
    switch (value) {
    case AdState::LoadFailed: return "LoadFailed";
    case AdState::CloseEarly: return "CloseEarly";
    case AdState::PlayComplete: return "PlayComplete";
    }
    // Reached only by a number outside the enumeration: 3 gives "AdState: value 3 not
    // implemented".
    throw std::logic_error(fmt::format("AdState: value {} not implemented", static_cast<int>(value)));
}

void to_json(nlohmann::json& j, AdState value) { j = ToString(value); }
} // namespace atelier
