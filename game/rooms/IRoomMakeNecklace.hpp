#pragma once
// The anchors of the necklace table: the gem box, the jewellery rack, where the rope hangs and the
// spawn points of the gems (one per need entry of the step, in order).
#include <vector>

namespace atelier {
class Node;

class IRoomMakeNecklace {
public:
    virtual ~IRoomMakeNecklace() = default;
    virtual Node& PointBox() const = 0;
    virtual Node& PointJewelryRack() const = 0;
    virtual Node& PointRope() const = 0;
    virtual const std::vector<Node*>& PointsCreatePearl() const = 0;
};
} // namespace atelier
