/*
 * Refuses a nail close-up with an unset point at construction, so the getters can dereference the
 * stored pointers directly. The hand's nail renderer is checked like the five nodes.
 */
#include "game/rooms/DyeNailsRoom.hpp"

#include "game/rooms/RoomPointGuard.hpp"

namespace atelier {
DyeNailsRoom::DyeNailsRoom(Points points) : m_points(points) {
    RequireRoomPoint(m_points.hand, "DyeNailsRoom", "Hand");
    RequireRoomPoint(m_points.finger, "DyeNailsRoom", "Finger");
    RequireRoomPoint(m_points.nail, "DyeNailsRoom", "PointNail");
    RequireRoomPoint(m_points.nailClean, "DyeNailsRoom", "PointNailClean");
    RequireRoomPoint(m_points.nailBrush, "DyeNailsRoom", "PointNailBrush");
    RequireRoomPoint(m_points.handNailsRenderer, "DyeNailsRoom", "HandNailsRenderer");
}
} // namespace atelier
