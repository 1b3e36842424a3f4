#pragma once
// The necklace step's built assets: "Rope" (a gold cord between two clasps on a little display
// stand, with startPoint, endPoint and ropeParent), "Pearl_n" for every gem number (round pearls,
// cut stones, hearts, stars; the 900s are long bars that take several links) and "Necklace_Back",
// the part of the chain that goes round the back of the customer's neck.
#include "engine/scene/Component.hpp"

#include <vector>

namespace atelier {
class AssetCache;

// Authored on a gem template's root: how many rope links the gem takes.
class PearlShape final : public Component {
public:
    explicit PearlShape(int length) : Length(length) {}
    int Length = 1;
};

void RegisterNecklaceAssets(AssetCache& cache);
// The gem numbers that have templates.
const std::vector<int>& NecklaceGemNumbers();
} // namespace atelier
