#pragma once
// Start-up repairs of saved list strings whose length no longer matches what the game expects.
// Run once after the saved values are bound; a longer string is left alone and its extra entries
// are simply never read.
#include "engine/flow/Observable.hpp"

#include <string>

namespace atelier {
class SaveRepairs {
public:
    // A furniture slot list always holds four slots joined by "_"; missing slots are empty (-1).
    static constexpr int FurnitureSlotCount = 4;

    // "" → "-1_-1_-1_-1"; fewer than four parts get "_-1" appended until there are four.
    static void RepairFurnitureSlotList(Observable<std::string>& slotList);
    // Pads an unlock status string on the right with "0" up to `count` characters.
    static void PadUnlockStatus(Observable<std::string>& status, int count);

    // The pure forms, for callers that hold a plain string.
    static std::string RepairedFurnitureSlotList(const std::string& slotList);
    static std::string PaddedUnlockStatus(const std::string& status, int count);
};
} // namespace atelier
