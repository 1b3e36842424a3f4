#pragma once
// Fixed numbers of the saved progress that the designers tune.
namespace atelier {
struct Module_DataReadOnly {
    int InitialCoin = 100; // coins of a new player (default of the saved key "Coin")
};
} // namespace atelier
