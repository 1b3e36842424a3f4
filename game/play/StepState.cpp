/*
 * Gives steps their common start: the level learns the state, the completion flag is cleared, then
 * the heading is set.
 */
#include "game/play/StepState.hpp"

#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataInGame.hpp"

namespace atelier {
void StepState::Enter(PlayProcessStates state, std::string title) {
    m_context.levelFacade.SetNowPlayProcessState(state);
    m_context.dataInGame.StepComplete() = false;
    SetTitle(std::move(title));
}
} // namespace atelier
