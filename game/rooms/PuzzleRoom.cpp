/*
 * Stores the three node pointers, then checks each one, because the view's accessors dereference
 * them without a test.
 */
#include "game/rooms/PuzzleRoom.hpp"

#include "game/rooms/RoomPointGuard.hpp"

namespace atelier {
PuzzleRoom::PuzzleRoom(Points points) : m_points(points) {
    RequireRoomPoint(m_points.drawer, "PuzzleRoom", "Drawer");
    RequireRoomPoint(m_points.piece, "PuzzleRoom", "PointPiece");
    RequireRoomPoint(m_points.target, "PuzzleRoom", "PointTarget");
}
} // namespace atelier
