/*
 * Moves one reel item down by its speed, reports when it enters the target zone, then wraps it
 * above its predecessor.
 */
#include "game/panels/ModelsTakeObjUI.hpp"

#include "engine/scene/Node.hpp"

namespace atelier {
ModelsTakeObjUI::ModelsTakeObjUI(int index, std::function<ModelsTakeObjUI*(int)> items, std::function<void(int)> onTarget)
    : ModelsTakeObjUI(index, std::move(items), std::move(onTarget), Construct{}) {}

ModelsTakeObjUI::ModelsTakeObjUI(int index, std::function<ModelsTakeObjUI*(int)> items, std::function<void(int)> onTarget,
                                 Construct c)
    : m_index(index), m_items(std::move(items)), m_onTarget(std::move(onTarget)), m_c(c) {}

void ModelsTakeObjUI::Step(float dt) {
    Node& node = GetNode();
    Vec3 p = node.LocalPosition();
    p.y -= m_c.m_MoveVelocity * PixelsPerUnit * dt;
    node.SetLocalPosition(p);

    // Comparing with the stored flag makes onTarget run once per entry, not on every frame spent
    // inside.
    const bool inside = p.y > m_c.m_ChangeStateDown && p.y < m_c.m_ChangeStateUp;
    if (inside != m_isTarget.Value()) {
        m_isTarget.SetValue(inside);
        if (inside && m_onTarget) m_onTarget(m_index);
    }
    if (p.y <= m_c.m_EndPointY) {
        // Adding the count first keeps the index from going negative: item 0 of 3 gets (0 + 3 - 1)
        // % 3 = 2. With item 2 at 132, item 0 lands at 264.
        const int before = (m_index + m_c.m_AllCount - 1) % m_c.m_AllCount;
        if (ModelsTakeObjUI* other = m_items ? m_items(before) : nullptr) {
            p.y = other->GetNode().LocalPosition().y + m_c.m_Interval;
            node.SetLocalPosition(p);
        }
    }
}
} // namespace atelier
