/*
 * Names a character's animation states, with one switch serving both direct callers and JSON.
 */
#include "game/types/ModelAnimatorStates.hpp"

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <stdexcept>

namespace atelier {
std::string_view ToString(ModelAnimatorStates value) {
    switch (value) {
    case ModelAnimatorStates::Idle: return "Idle";
    case ModelAnimatorStates::Pose: return "Pose";
    case ModelAnimatorStates::Walk: return "Walk";
    case ModelAnimatorStates::Happy: return "Happy";
    }
    // Values 0 to 3 have returned by now; 4 would give "ModelAnimatorStates: value 4 not
    // implemented".
    throw std::logic_error(fmt::format("ModelAnimatorStates: value {} not implemented", static_cast<int>(value)));
}

void to_json(nlohmann::json& j, ModelAnimatorStates value) { j = ToString(value); }
} // namespace atelier
