/*
 * Holds the runway's anchors and gets them ready for a show. The constructor checks the points
 * before anything can use them, so the getters and ResetShow dereference them without tests of
 * their own. The camera's animator is found or attached once and its pointer kept, whether Awake
 * or an earlier caller asks first.
 */
#include "game/rooms/CatwalkView.hpp"

#include "engine/scene/Node.hpp"
#include "game/rooms/CatwalkCameraAnimator.hpp"
#include "game/rooms/RoomPointGuard.hpp"

#include <string>
#include <utility>

namespace atelier {
CatwalkView::CatwalkView(Points points) : m_points(std::move(points)) {
    if (m_points.podiums.size() != PodiumCount)
        throw std::invalid_argument("rooms: CatwalkView needs " + std::to_string(PodiumCount) + " podiums, got " +
                                    std::to_string(m_points.podiums.size()));
    for (std::size_t i = 0; i < m_points.podiums.size(); ++i)
        RequireRoomPoint(m_points.podiums[i], "CatwalkView", "m_Podiums[" + std::to_string(i) + "]");
    RequireRoomPoint(m_points.catwalkCamera, "CatwalkView", "m_CatwalkCamera");
    RequireRoomPoint(m_points.startPoint, "CatwalkView", "m_StartPoint");
    RequireRoomPoint(m_points.endPoint, "CatwalkView", "m_EndPoint");
}

// The returned reference is dropped; the call is made for its effect of attaching the component.
void CatwalkView::Awake() { CameraAnimator(); }

CatwalkCameraAnimator& CatwalkView::CameraAnimator() {
    if (!m_cameraAnimator) {
        Node& camera = *m_points.catwalkCamera;
        m_cameraAnimator = camera.GetComponent<CatwalkCameraAnimator>();
        if (!m_cameraAnimator) m_cameraAnimator = &camera.AddComponent<CatwalkCameraAnimator>();
    }
    return *m_cameraAnimator;
}

void CatwalkView::ResetShow() {
    for (Node* podium : m_points.podiums) {
        // Only the height is overwritten, so a podium keeps its x and z on the floor.
        Vec3 p = podium->LocalPosition();
        p.y = 0;
        podium->SetLocalPosition(p);
    }
    m_points.catwalkCamera->SetActive(false);
    m_points.catwalkCamera->SetActive(true);
}
} // namespace atelier
