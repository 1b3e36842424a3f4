#pragma once
// The anchors of the puzzle table: the drawer that slides out with the pieces, the anchor of the
// pieces and the anchor of their outlines.
namespace atelier {
class Node;

class IRoomPuzzle {
public:
    virtual ~IRoomPuzzle() = default;
    virtual Node& Drawer() const = 0;
    virtual Node& PointPiece() const = 0;
    virtual Node& PointTarget() const = 0;
};
} // namespace atelier
