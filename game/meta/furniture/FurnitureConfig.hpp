#pragma once
// The furniture configuration: one list per group, keyed by level from 1 without gaps. A group's
// highest level is the number of its entries.
#include "game/types/FurnitureLocation.hpp"
#include "game/meta/furniture/SingleFurniture.hpp"

#include <map>

namespace atelier {
struct FurnitureConfig {
    std::map<int, SingleFurniture> m_ListOfFurnitureOfLeft;
    std::map<int, SingleFurniture> m_ListOfFurnitureOfMiddle;
    std::map<int, SingleFurniture> m_ListOfFurnitureOfRight;

    const std::map<int, SingleFurniture>& ListOf(FurnitureLocation group) const {
        switch (group) {
        case FurnitureLocation::Middle: return m_ListOfFurnitureOfMiddle;
        case FurnitureLocation::Right: return m_ListOfFurnitureOfRight;
        case FurnitureLocation::Left: break;
        }
        return m_ListOfFurnitureOfLeft;
    }
};
} // namespace atelier
