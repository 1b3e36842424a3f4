#pragma once
// The collision layers and tags of the settings asset.
#include "game/settings/Module_LayerIndex.hpp"
#include "game/settings/Module_TagIndex.hpp"

namespace atelier {
struct LayerAndTagSettings {
    atelier::Module_LayerIndex Module_LayerIndex;
    atelier::Module_TagIndex Module_TagIndex;
};
} // namespace atelier
