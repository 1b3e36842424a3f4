#pragma once
// The three routes by which collectables reach the player: which object each route offers next,
// unlocking it or passing it by, and the progress bar that a finished level fills towards the next
// object. All state lives in the saved progress; the facade's own is only the bar's pace, which is
// worked out each time the success panel asks for the bar.
// The constructor's parameters are complete types here because the service container injects them.
#include "engine/core/Log.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Observable.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/meta/UnlockInfo.hpp"
#include "game/meta/UnlockModelsTakeInfo.hpp"
#include "game/meta/UnlockObjConfig.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"
#include "game/meta/UnlockPercentInfo.hpp"
#include "game/meta/IUnlockProgress.hpp"

#include <optional>
#include <string>
#include <vector>

namespace atelier {
class UnlockObjFacade final : public IInitializable, public IUnlockProgress {
public:
    static constexpr int DefaultLevelEndGrowth = 25;
    // Levels 2 to 15 fill the bar at twice the later pace.
    static constexpr int EarlyLevelEndGrowth = 50;
    static constexpr int FirstLateLevel = 16;

    UnlockObjFacade(Module_DataSave& dataSave, UnlockObjConfigRead& unlockObjConfigRead,
                    Module_IdConvertResName& idConvertResName, Logger& log);

    // Pads the three status strings to their lists' lengths (InitSaveData).
    void Initialize() override;
    void InitSaveData();

    // --- Progress bar --------------------------------------------------------------------------
    std::string M_GetNowUnlockObjsWithProgressBarId() const;
    bool M_CouldShowWithProgressBar() const;
    // Recomputes the pace for the saved level, then the bar of this level; none when the route is
    // exhausted. Level 1 always runs 0 → 100.
    std::optional<UnlockPercentInfo> M_GetUnlockPercentInfo();
    // The configuration entry on offer; asking with nothing on offer is a caller's fault and throws.
    const SingleUnlockObjWithTransform& M_GetSingleUnlockObjWithProgressBar() const;
    void M_GetObjWithProgressBar();
    void M_LoseObjWithProgressBar();

    // --- Models take ---------------------------------------------------------------------------
    std::string M_GetNowUnlockObjsWithModelsTakeId() const;
    bool M_CouldShowWithModelsTake() const;
    std::optional<UnlockModelsTakeInfo> M_GetUnlockInfoWithModelsTake() const;
    void M_GetObjWithModelsTake();
    void M_LoseObjWithModelsTake();

    // --- One of three --------------------------------------------------------------------------
    std::string M_GetNowUnlockObjsWith1Of3Id() const;
    bool M_CouldShowWith1Of3() const;
    std::optional<UnlockInfo> M_GetUnlockInfoWith1Of3() const;
    void M_GetObjWith1Of3();
    void M_LoseObjWith1Of3();

    // One finished level's share, at the pace last worked out; 100 or more restarts the bar at 0
    // (no carry-over).
    void M_AddUnlockPercent() override;
    // The 3D template that shows a tool; none for the other categories.
    std::optional<std::string> M_Get3dResName(const std::string& id) const;

    int LevelEndGrowth() const { return m_LevelEndGrowth; }

    // The pure rules, on a status string and a list of `count` objects (characters past `count`
    // belong to objects no longer configured and are never read).
    static bool HasLockedObject(const std::string& status, int count);
    // The 1-based position of the first "0" after `index`, else from the start up to and including
    // `index`; -1 when every object is unlocked.
    static int NextIndex(const std::string& status, int count, int index);

private:
    enum class Route { ProgressBar, ModelsTake, OneOf3 };
    struct RouteData {
        const char* name;
        Observable<int>& index;
        Observable<std::string>& status;
        std::vector<std::string> ids; // by position, from 1
    };

    RouteData M_route(Route route) const;
    std::string M_idOnOffer(Route route) const;
    // Unlocking: the add step, then the next-index step. Passing by: the next-index step alone.
    void M_getObj(Route route);
    void M_loseObj(Route route);
    void M_addStep(RouteData& route);
    void M_nextIndexStep(RouteData& route);
    bool M_refuseWhenNothingOnOffer(const RouteData& route, const char* operation) const;

    std::string M_pictureOf(const std::string& id) const;
    std::string M_shadowOf(const std::string& id) const;
    std::string M_randomPictureOf(const std::string& id) const;

    Module_DataSave& m_moduleDataSave;
    UnlockObjConfigRead& m_unlockObjConfigRead;
    Module_IdConvertResName& m_moduleIdConvertResName;
    Logger& m_log;
    int m_LevelEndGrowth = DefaultLevelEndGrowth;
};
} // namespace atelier
