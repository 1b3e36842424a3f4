#pragma once
// Writes the shared touch record once per frame from the engine's touches. Only a single finger
// plays: with none, or with a second finger down, nothing is written and every value holds, so a
// stray second touch cannot make a step jump. The desktop mouse arrives here already as a finger.
#include "engine/di/ITickable.hpp"
#include "engine/input/Input.hpp"
#include "game/play/PlayerInputState.hpp"

namespace atelier {
class PlayerInputHandler : public ITickable {
public:
    PlayerInputHandler(Input& input, PlayerInputState& playerInputState)
        : m_input(input), m_playerInputState(playerInputState) {}

    void Tick() override;

private:
    Input& m_input;
    PlayerInputState& m_playerInputState;
};
} // namespace atelier
