#include "game/play/fur/FurToolPlayer.hpp"

#include "engine/flow/SequenceScheduler.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/BoxCollider.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/ScreenLayout.hpp"
#include "engine/scene/Node.hpp"
#include "game/play/fur/FurReach.hpp"

#include <utility>

namespace atelier {
FurToolPlayer::FurToolPlayer(SequenceScheduler& scheduler, Input& input, const Camera& camera, const Node& furEye,
                             std::function<Node*()> fur, float cameraDistance, float gap)
    : m_scheduler(scheduler), m_input(input), m_camera(camera), m_furEye(furEye), m_fur(std::move(fur)),
      m_cameraDistance(cameraDistance), m_gap(gap) {}

Vec2 FurToolPlayer::ToScreen(const Camera& camera, const Vec3& world) {
    const Vec3 p = camera.WorldToScreenPoint(world, ScreenLayout::ReferenceSize());
    return {p.x, ScreenLayout::ReferenceSize().y - p.y};
}

Vec3 FurToolPlayer::AtDepthOver(const Camera& camera, const Vec3& world, float depth) {
    const Node& node = camera.GetNode();
    const Vec3 eye = node.Position(), forward = node.Forward();
    const Vec3 toWorld = world - eye;
    const float d = glm::dot(toWorld, forward);
    // Keep the point's offset across the view; slide it along the view to the depth.
    return eye + forward * depth + (toWorld - forward * d);
}

Vec3 FurToolPlayer::MiddleOf(const Node& node) {
    if (const auto* box = node.GetComponent<BoxCollider>()) return node.TransformPoint(box->Center());
    return node.Position();
}

void FurToolPlayer::Down(Vec2 at) {
    m_at = at;
    m_input.FingerDown(Finger, m_at);
}

void FurToolPlayer::Up() { m_input.FingerUp(Finger, m_at); }

Sequence FurToolPlayer::DragTo(Vec2 to) {
    while (glm::distance(m_at, to) > 1.0f) {
        const float step = FingerSpeed / 60.0f;
        const Vec2 d = to - m_at;
        m_at = glm::length(d) <= step ? to : m_at + glm::normalize(d) * step;
        m_input.FingerMove(Finger, m_at);
        co_await m_scheduler.NextFrame();
    }
}

Sequence FurToolPlayer::StrokeIE(Vec3 strand, Vec3 offset, const Node* end, float wait, float tolerance,
                                 std::function<bool()> reached, std::shared_ptr<bool> done) {
    Vec3 target = strand - Vec3(offset.x, offset.y, 0);
    // The held tool tips as the finger leaves the screen's centre, so its spray or edge meets the
    // skin a little off where it aims: look, and correct as a hand would.
    for (int look = 0; look < 3 && !*done; ++look) {
        {
            // Held as deep as the patch under the finger lies: aim with that depth.
            const Vec2 over = ToScreen(m_camera, target);
            const float here = FurReach::ToolDepth(m_cameraDistance, m_gap, m_furEye, m_camera, m_fur(), &over);
            co_await DragTo(ToScreen(m_camera, AtDepthOver(m_camera, target, here)));
        }
        co_await m_scheduler.Wait(wait);
        if (reached()) break;
        const Vec3 axis = end->Forward();
        const Vec3 onAxis = end->Position() + axis * glm::dot(strand - end->Position(), axis);
        const Vec3 miss = strand - onAxis;
        if (glm::length(miss) < tolerance) break;
        target += miss;
    }
}
} // namespace atelier
