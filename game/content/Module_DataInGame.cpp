/*
 * Derives the run-time VIP flag from the saved level counter on request.
 */
#include "game/content/Module_DataInGame.hpp"

#include "game/content/Module_DataSave.hpp"

namespace atelier {
void Module_DataInGame::JudgeVip() {
    const int level = m_dataSave.Level().Value();
    m_IsVip.SetValue(level > 12 && level % 7 == 0);
}
} // namespace atelier
