#pragma once
// The runway's view (on the root of the template "Catwalk"): the three podiums in model order
// (customer, rival 1, rival 2), the runway camera, the two ends of the runway and the side
// distance of the rivals. The catwalk step finds it below the scene object "CatwalkRoom".
#include "engine/scene/Component.hpp"

#include <cstddef>
#include <vector>

namespace atelier {
class CatwalkCameraAnimator;
class Node;

class CatwalkView final : public Component {
public:
    static constexpr float DefaultModelSpacing = 0.65f;
    static constexpr std::size_t PodiumCount = 3;

    struct Points {
        std::vector<Node*> podiums;
        Node* catwalkCamera = nullptr;
        Node* startPoint = nullptr;
        Node* endPoint = nullptr;
        float modelSpacing = DefaultModelSpacing;
    };
    // Three podiums and every node must be set; a gap names the point.
    explicit CatwalkView(Points points);

    const std::vector<Node*>& Podiums() const { return m_points.podiums; }
    Node& CatwalkCamera() const { return *m_points.catwalkCamera; }
    Node& StartPoint() const { return *m_points.startPoint; }
    Node& EndPoint() const { return *m_points.endPoint; }
    float ModelSpacing() const { return m_points.modelSpacing; }
    // The animator the view puts on the camera node (attached on first use if the view has not
    // woken yet).
    CatwalkCameraAnimator& CameraAnimator();

    // Ready for a new show: every podium back at local y 0, and the camera switched off and on so
    // that it becomes the live view again.
    void ResetShow();

protected:
    void Awake() override;

private:
    Points m_points;
    CatwalkCameraAnimator* m_cameraAnimator = nullptr;
};
} // namespace atelier
