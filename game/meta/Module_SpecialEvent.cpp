/*
 * Decides from the level counter whether a special offer is due, asking the unlock routes last,
 * only when the level conditions already hold.
 */
#include "game/meta/Module_SpecialEvent.hpp"

#include "game/content/LevelFacade.hpp"
#include "game/meta/UnlockObjFacade.hpp"

#include <fmt/format.h>
#include <stdexcept>

namespace atelier {
Module_SpecialEvent::Module_SpecialEvent(LevelFacade& levelFacade, UnlockObjFacade& unlockObjFacade)
    : m_levelFacade(levelFacade), m_unlockObjFacade(unlockObjFacade) {}

bool Module_SpecialEvent::M_getBool(int a, int b) const {
    if (b == 0) throw std::invalid_argument(fmt::format("special event: divisor {} (with offset {})", b, a));
    return (m_levelFacade.Level() + a) % b == 0;
}

bool Module_SpecialEvent::M_1Of3() const {
    // Level 16 fails because 17 % 3 is 2; level 17 passes with 18 % 3 = 0.
    return m_levelFacade.Level() > 15 && M_getBool(1, 3) && m_unlockObjFacade.M_CouldShowWith1Of3();
}

bool Module_SpecialEvent::M_ModelsTake() const {
    return !m_levelFacade.m_IsVipLevel() && m_levelFacade.Level() > 8 && M_getBool(4, 7) &&
           m_unlockObjFacade.M_CouldShowWithModelsTake();
}

// Levels 17 to 19 give 1 and level 20 gives 2; from level 11 down the result is negative.
int Module_SpecialEvent::M_get1Of3Count() const { return (m_levelFacade.Level() - 14) / 3; }
} // namespace atelier
