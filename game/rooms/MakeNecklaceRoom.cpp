/*
 * Takes over the necklace table's points and checks them before the room can be used. The spawn
 * list is moved in, so the checks read the member and not the parameter.
 */
#include "game/rooms/MakeNecklaceRoom.hpp"

#include "game/rooms/RoomPointGuard.hpp"

#include <string>
#include <utility>

namespace atelier {
MakeNecklaceRoom::MakeNecklaceRoom(Points points) : m_points(std::move(points)) {
    RequireRoomPoint(m_points.box, "MakeNecklaceRoom", "PointBox");
    RequireRoomPoint(m_points.jewelryRack, "MakeNecklaceRoom", "PointJewelryRack");
    RequireRoomPoint(m_points.rope, "MakeNecklaceRoom", "PointRope");
    // An empty list would pass the loop below unnoticed, so it is refused here.
    if (m_points.createPearl.empty())
        throw std::invalid_argument("rooms: MakeNecklaceRoom has no PointsCreatePearl");
    for (std::size_t i = 0; i < m_points.createPearl.size(); ++i)
        RequireRoomPoint(m_points.createPearl[i], "MakeNecklaceRoom", "PointsCreatePearl[" + std::to_string(i) + "]");
}
} // namespace atelier
