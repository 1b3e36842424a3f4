#include "game/play/PlayerInputHandler.hpp"

namespace atelier {
void PlayerInputHandler::Tick() {
    if (m_input.TouchCount() != 1) return;
    // The order matters to subscribers that read the other values: position first, movement last.
    const Vec2 position = m_input.PointerPosition();
    m_playerInputState.MousePosition = Vec3(position.x, position.y, 0.0f);
    m_playerInputState.HandleEnter = m_input.PointerDown();
    m_playerInputState.HandleOut = m_input.PointerUp();
    m_playerInputState.HandleStay = m_input.PointerHeld();
    const Vec2 delta = m_input.GetTouch(0).deltaPosition;
    m_playerInputState.MouseOffset = Vec3(delta.x, delta.y, 0.0f);
}
} // namespace atelier
