#pragma once
// When the two special offers interrupt the road between levels: the one-of-three lottery after
// levels 17, 20, 23, … and the salesman's models-take offer when the advanced counter is 10, 17,
// 24, …, each only while its route still has an object. Every rule reads the saved level counter;
// the module keeps no state.
#include "game/content/LevelFacade.hpp"
#include "game/meta/UnlockObjFacade.hpp"

namespace atelier {
class Module_SpecialEvent {
public:
    Module_SpecialEvent(LevelFacade& levelFacade, UnlockObjFacade& unlockObjFacade);

    // True when (Level + a) is divisible by b; b must not be 0.
    bool M_getBool(int a, int b) const;
    // The lottery is due: Level above 15, Level + 1 divisible by 3, and a one-of-three object left.
    bool M_1Of3() const;
    // The salesman is due: not a VIP level, Level above 8, Level + 4 divisible by 7, and a
    // models-take object left.
    bool M_ModelsTake() const;
    // The ordinal of the current lottery, (Level - 14) / 3 rounded towards zero: 1 at level 17.
    int M_get1Of3Count() const;

private:
    LevelFacade& m_levelFacade;
    UnlockObjFacade& m_unlockObjFacade;
};
} // namespace atelier
