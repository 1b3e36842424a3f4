#pragma once
// The view of the nail close-up (template "Room_4").
#include "game/rooms/IRoomDyeNails.hpp"
#include "game/rooms/RoomView.hpp"

namespace atelier {
class DyeNailsRoom final : public RoomView, public IRoomDyeNails {
public:
    struct Points {
        Node* hand = nullptr;
        Node* finger = nullptr;
        Node* nail = nullptr;
        Node* nailClean = nullptr;
        Node* nailBrush = nullptr;
        Renderer* handNailsRenderer = nullptr;
    };
    // Every point must be set; a gap names the point.
    explicit DyeNailsRoom(Points points);

    Node& Hand() const override { return *m_points.hand; }
    Node& Finger() const override { return *m_points.finger; }
    Node& PointNail() const override { return *m_points.nail; }
    Node& PointNailClean() const override { return *m_points.nailClean; }
    Node& PointNailBrush() const override { return *m_points.nailBrush; }
    Renderer& HandNailsRenderer() const override { return *m_points.handNailsRenderer; }

private:
    Points m_points;
};
} // namespace atelier
