#pragma once
// The unlock progress bar as the data side sees it after a finished level. UnlockObjFacade is the
// real implementation; the data side needs nothing else from it.
namespace atelier {
class IUnlockProgress {
public:
    virtual ~IUnlockProgress() = default;

    // Adds one finished level's share to the saved percentage (wrapping to 0 at 100 or more).
    virtual void M_AddUnlockPercent() = 0;
};
} // namespace atelier
