#pragma once
// Stands in for the unlockables until they exist: it counts the level shares it was given, so the
// data side's reaction is complete and observable, but the saved percentage does not move yet.
#include "game/startup/IUnlockProgress.hpp"

namespace atelier {
class PendingUnlockProgress : public IUnlockProgress {
public:
    void M_AddUnlockPercent() override { ++m_pendingShares; }
    int PendingShares() const { return m_pendingShares; }

private:
    int m_pendingShares = 0;
};
} // namespace atelier
