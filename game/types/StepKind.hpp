#pragma once
// The kinds of crafting step a level's step list can name (one per valid step code).
namespace atelier {
enum class StepKind {
    Cut,          // "1"
    Paint,        // "2"
    Brush,        // "3"
    Makeup,       // "4"
    Erase,        // "5"
    MakeNecklace, // "6"
    Puzzle,       // "7"
    DyeNails,     // "8"
    Sticky,       // "9"
    Shave,        // "10"
    Iron,         // "11"
    NewCut,       // "13"
    Catwalk,      // "14"
};
} // namespace atelier
