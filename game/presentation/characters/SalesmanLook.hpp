#pragma once
// What tells the travelling salesman apart from the customers, who share his body and hair styles:
// a navy top hat with a gold band over his hair and a bow tie at his collar, in the room's
// vertex-coloured toon look. Put on when he is made, before he walks in.
#include <string_view>

namespace atelier {
class Node;
class ModelPoint;

class SalesmanLook {
public:
    static constexpr std::string_view HatName = "Salesman_Hat";
    static constexpr std::string_view BowTieName = "Salesman_BowTie";
    // Adds the hat under the head decorations and the bow tie under the chest point (once).
    static void Dress(ModelPoint& point);
};
} // namespace atelier
