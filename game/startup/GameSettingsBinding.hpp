#pragma once
// Binds every record of the designers' settings as an instance, in the asset's order, so that each
// step state and service receives its record by type.
#include "engine/di/Container.hpp"
#include "game/settings/GameSettingsInstaller.hpp"
#include "game/settings/PlayProcessRecords.hpp"

namespace atelier {
inline void BindGameSettings(Container& c, GameSettingsInstaller& s) {
    for (const PlayProcessRecord& record : PlayProcessRecords()) record.Bind(c, s.PlayProcessSettings);
    c.BindInstance(s.LayerAndTagSettings.Module_LayerIndex);
    c.BindInstance(s.LayerAndTagSettings.Module_TagIndex);
    c.BindInstance(s.Module_SceneIndex);
    c.BindInstance(s.Module_DataReadOnly);
    c.BindInstance(s.GameMainSettings);
    c.BindInstance(s.DebugSettings);
}
} // namespace atelier
