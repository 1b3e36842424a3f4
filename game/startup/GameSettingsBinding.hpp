#pragma once
// Binds every record of the designers' settings as an instance, in the asset's order, so that each
// step state and service receives its record by type.
#include "engine/di/Container.hpp"
#include "game/startup/settings/GameSettingsInstaller.hpp"

namespace atelier {
inline void BindGameSettings(Container& c, GameSettingsInstaller& s) {
    auto& p = s.PlayProcessSettings;
    c.BindInstance(p.Cut);
    c.BindInstance(p.Paint);
    c.BindInstance(p.Brush);
    c.BindInstance(p.Pendant);
    c.BindInstance(p.Makeup);
    c.BindInstance(p.Show);
    c.BindInstance(p.Erase);
    c.BindInstance(p.MakeNecklace);
    c.BindInstance(p.Puzzle);
    c.BindInstance(p.DyeNails);
    c.BindInstance(p.Sticky);
    c.BindInstance(p.Shave);
    c.BindInstance(p.Iron);
    c.BindInstance(p.NewCut);
    c.BindInstance(p.Catwalk);
    c.BindInstance(s.LayerAndTagSettings.Module_LayerIndex);
    c.BindInstance(s.LayerAndTagSettings.Module_TagIndex);
    c.BindInstance(s.Module_SceneIndex);
    c.BindInstance(s.Module_DataReadOnly);
    c.BindInstance(s.GameMainSettings);
    c.BindInstance(s.DebugSettings);
}
} // namespace atelier
