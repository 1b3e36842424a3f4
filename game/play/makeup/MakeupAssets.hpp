#pragma once
// The accessories of the makeup step, "Makeup_n", matching their buttons' pictures: up to 999 they
// are worn on the head (hair bows, tiaras, flower clips), 1000 to 1999 on the chest (necklaces
// with a heart, a star or a round pendant), from 2000 they stand in the scene beside her (bags).
// Head pieces are in the head bone's space, chest pieces in the necklace anchor's, the others in
// the stage's: each sits right once its root is put at its anchor with the local pose reset.
#include "engine/core/Math.hpp"

#include <vector>

namespace atelier {
class AssetCache;

namespace MakeupAssets {
inline constexpr const char* Prefix = "Makeup_";
// The numbers that have an accessory.
const std::vector<int>& Numbers();
enum class Kind { Bow, Tiara, FlowerClip, HeartNecklace, StarNecklace, PearlNecklace, Handbag, Tote };
Kind KindOf(int number);
} // namespace MakeupAssets

void RegisterMakeupAssets(AssetCache& cache);
} // namespace atelier
