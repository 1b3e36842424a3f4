/*
 * Reads the world angles once in Awake, then advances only the y angle kept in m_euler and writes
 * the whole rotation back.
 */
#include "game/presentation/effects/Rotate.hpp"

#include "engine/scene/Node.hpp"

namespace atelier {
void Rotate::Awake() { m_euler = glm::degrees(glm::eulerAngles(GetNode().Rotation())); }

void Rotate::Update(float dt) {
    m_euler.y += dt * DegreesPerSecond;
    GetNode().SetRotation(Quat(glm::radians(m_euler)));
}
} // namespace atelier
