#pragma once
// The `emit TYPE FIELD=VALUE ...` script command: publishes one of the game's records as if its usual
// sender had, so a script can show a panel or a flash whose sender is not on screen yet. Values are
// JSON ([x,y,z] for points, numbers, true/false) or, for enumerations, the value's name. A nested
// record is given by its own fields: `emit Event_Res_CreateModel m_ClothIndex=-3001 m_Target=5
// m_Undone=true` assembles a character (the unset fields keep their defaults).
#include "engine/automation/Script.hpp"
#include "engine/flow/EventBus.hpp"

namespace atelier {
struct ScriptEmitters {
    // Throws std::invalid_argument naming an unknown record or field.
    static void Emit(EventBus& bus, const ScriptCommand& command);
};
} // namespace atelier
