#pragma once
// The designers' settings asset "GameSettingsInstaller": every record the composition root binds as
// an instance before any scene service needs it, in the asset's order. Every key of the asset is
// optional (an absent one keeps the record's default), but a key the game does not know is an
// error, so that a designer's typo never passes silently.
//
// Asset format: one JSON object per record, keys named exactly as the fields. Numbers for floats
// and ints (ints must be whole), true/false for flags, [x, y, z] for vectors and Euler angles,
// [x, y, z, w] for rotations (unit length), and for an ease curve a list of keys
// {"time", "value", "inTangent", "outTangent"} in time order (tangents may be left out).
#include "engine/assets/JsonDocument.hpp"
#include "game/settings/DebugSettings.hpp"
#include "game/settings/GameMainSettings.hpp"
#include "game/settings/LayerAndTagSettings.hpp"
#include "game/settings/Module_DataReadOnly.hpp"
#include "game/settings/Module_SceneIndex.hpp"
#include "game/settings/PlayProcessSettings.hpp"

#include <string>
#include <string_view>
#include <vector>

namespace atelier {
struct GameSettingsInstaller {
    static constexpr std::string_view AssetName = "GameSettingsInstaller";

    atelier::PlayProcessSettings PlayProcessSettings;
    atelier::LayerAndTagSettings LayerAndTagSettings;
    atelier::Module_SceneIndex Module_SceneIndex;
    atelier::Module_DataReadOnly Module_DataReadOnly;
    atelier::GameMainSettings GameMainSettings;
    atelier::DebugSettings DebugSettings;
};

// Throws AssetError naming the asset, the key path and the line for an unknown key, a value of the
// wrong type and a value the game cannot use (layers clashing or outside 0..31, equal scene indexes,
// a negative starting purse, a rotation that is not of unit length, curve keys out of time order).
GameSettingsInstaller LoadGameSettings(const JsonDocument& asset);
// The same, and lists the key paths the asset leaves out ("PlayProcessSettings.Cut.CutSpeed"), which
// keep their defaults: the content check and the shipped asset's test use it to see that the
// designers' asset spells out every value.
GameSettingsInstaller LoadGameSettings(const JsonDocument& asset, std::vector<std::string>& absentKeys);
} // namespace atelier
