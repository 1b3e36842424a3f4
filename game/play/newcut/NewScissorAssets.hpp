#pragma once
// The free cut's own templates: "NewScissor_Base" (the steered assembly) and "NewScissor_1" (the
// player's scissors, snipping while the controller's bool "Play" is on). The cut timelines are the
// cutting step's.
namespace atelier {
class AssetCache;

void RegisterNewScissorAssets(AssetCache& cache);
} // namespace atelier
