#pragma once
// The view of the puzzle table (template "Room_3").
#include "game/rooms/IRoomPuzzle.hpp"
#include "game/rooms/RoomView.hpp"

namespace atelier {
class PuzzleRoom final : public RoomView, public IRoomPuzzle {
public:
    struct Points {
        Node* drawer = nullptr;
        Node* piece = nullptr;
        Node* target = nullptr;
    };
    // Every point must be set; a gap names the point.
    explicit PuzzleRoom(Points points);

    Node& Drawer() const override { return *m_points.drawer; }
    Node& PointPiece() const override { return *m_points.piece; }
    Node& PointTarget() const override { return *m_points.target; }

private:
    Points m_points;
};
} // namespace atelier
