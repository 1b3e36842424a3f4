#pragma once
// The view of the necklace table (template "Room_2").
#include "game/rooms/IRoomMakeNecklace.hpp"
#include "game/rooms/RoomView.hpp"

#include <vector>

namespace atelier {
class MakeNecklaceRoom final : public RoomView, public IRoomMakeNecklace {
public:
    struct Points {
        Node* box = nullptr;
        Node* jewelryRack = nullptr;
        Node* rope = nullptr;
        std::vector<Node*> createPearl;
    };
    // Every point must be set and the spawn list must not be empty; a gap names the point.
    explicit MakeNecklaceRoom(Points points);

    Node& PointBox() const override { return *m_points.box; }
    Node& PointJewelryRack() const override { return *m_points.jewelryRack; }
    Node& PointRope() const override { return *m_points.rope; }
    const std::vector<Node*>& PointsCreatePearl() const override { return m_points.createPearl; }

private:
    Points m_points;
};
} // namespace atelier
