#pragma once
// One settings record per step state, in the order of the settings asset. Each is bound under its
// own type and reaches the state of that kind when the state is made.
#include "game/settings/PlayProcessState_BrushSettings.hpp"
#include "game/settings/PlayProcessState_CatwalkSettings.hpp"
#include "game/settings/PlayProcessState_CutSettings.hpp"
#include "game/settings/PlayProcessState_DyeNailsSettings.hpp"
#include "game/settings/PlayProcessState_EraseSettings.hpp"
#include "game/settings/PlayProcessState_IronSettings.hpp"
#include "game/settings/PlayProcessState_MakeNecklaceSettings.hpp"
#include "game/settings/PlayProcessState_MakeupSettings.hpp"
#include "game/settings/PlayProcessState_NewCutSettings.hpp"
#include "game/settings/PlayProcessState_PaintSettings.hpp"
#include "game/settings/PlayProcessState_PendantSettings.hpp"
#include "game/settings/PlayProcessState_PuzzleSettings.hpp"
#include "game/settings/PlayProcessState_ShaveSettings.hpp"
#include "game/settings/PlayProcessState_ShowSettings.hpp"
#include "game/settings/PlayProcessState_StickySettings.hpp"

namespace atelier {
struct PlayProcessSettings {
    PlayProcessState_CutSettings Cut;
    PlayProcessState_PaintSettings Paint;
    PlayProcessState_BrushSettings Brush;
    PlayProcessState_PendantSettings Pendant;
    PlayProcessState_MakeupSettings Makeup;
    PlayProcessState_ShowSettings Show;
    PlayProcessState_EraseSettings Erase;
    PlayProcessState_MakeNecklaceSettings MakeNecklace;
    PlayProcessState_PuzzleSettings Puzzle;
    PlayProcessState_DyeNailsSettings DyeNails;
    PlayProcessState_StickySettings Sticky;
    PlayProcessState_ShaveSettings Shave;
    PlayProcessState_IronSettings Iron;
    PlayProcessState_NewCutSettings NewCut;
    PlayProcessState_CatwalkSettings Catwalk;
};
} // namespace atelier
