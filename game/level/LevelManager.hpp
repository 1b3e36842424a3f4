#pragma once
// Counts the steps of the level being played and ends it: the first customer and her preliminary
// objects, the first step at the start, one step more on every Event_GameProcessNext, Success after
// the last step.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/level/LevelCreate.hpp"

namespace atelier {
class LevelManager final : public IInitializable, public IDisposable {
public:
    LevelManager(EventBus& eventBus, SequenceScheduler& scheduler, LevelFacade& levelFacade,
                 LevelCreate& levelCreate);

    // Subscribes to Event_GameProcessNext; on the next frame publishes Event_AnalyseLevel, so the
    // first level is worked out once every main-scene service has started.
    void Initialize() override;
    void Dispose() override;

    // The current level's customer into slot 0, then her preliminary objects.
    void InitLevelFirst();
    // NowStep = 1.
    void GameStart();
    // NowStep + 1 while below AllStep; after the last step the level succeeds (NowStep stays).
    void StepAdd();
    // Builds the step NowStep.
    void CreateLevel();

private:
    EventBus& m_eventBus;
    SequenceScheduler& m_scheduler;
    LevelFacade& m_levelFacade;
    LevelCreate& m_levelCreate;
    DisposableBag m_disposables;
};
} // namespace atelier
