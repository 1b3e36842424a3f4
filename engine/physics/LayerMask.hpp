#pragma once
// Collision layers are the node's layer (0..31); ray casts and overlap queries take a mask of
// layer bits, e.g. LayerBit(model) | LayerBit(handleObj).
#include <cstdint>

namespace atelier {
inline constexpr std::uint32_t kAllLayers = 0xFFFFFFFFu;
inline constexpr std::uint32_t kNoLayers = 0u;

constexpr std::uint32_t LayerBit(int layer) {
    return (layer >= 0 && layer < 32) ? (1u << static_cast<unsigned>(layer)) : 0u;
}
constexpr bool LayerInMask(int layer, std::uint32_t mask) { return (LayerBit(layer) & mask) != 0; }
} // namespace atelier
