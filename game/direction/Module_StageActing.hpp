#pragma once
// The director of the 3D stage. It follows the current step number: every change puts the play
// process into its changing state, blends the camera to the step (or, for step 0, to the shop),
// and 0.21 s later has the level builder build the step, which enters the step's state.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/level/LevelManager.hpp"
#include "game/play/Module_Controller.hpp"
#include "game/startup/Module_DataInGame.hpp"

namespace atelier {

class Module_StageActing : public IInitializable, public IDisposable {
public:
    static constexpr float StepCameraBlend = 0.5f;
    static constexpr float StepBuildDelay = 0.21f;

    Module_StageActing(EventBus& bus, SequenceScheduler& scheduler, LevelManager& levelManager,
                       Module_DataInGame& moduleDataInGame, Module_Controller& moduleController)
        : m_bus(bus),
          m_scheduler(scheduler),
          _levelManager(levelManager),
          _moduleDataInGame(moduleDataInGame),
          _moduleController(moduleController) {}

    // Follows Step from its current value on (the value at subscription counts as a change).
    void Initialize() override;
    void Dispose() override { m_sequences.Clear(); }

private:
    void StepChange(int step);
    Sequence StepChangeIE(int step);

    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    LevelManager& _levelManager;
    Module_DataInGame& _moduleDataInGame;
    Module_Controller& _moduleController;
    // The Step subscription and the running step builds; a build is never cut short by the next
    // change, only by the scene ending.
    DisposableBag m_sequences;
};
} // namespace atelier
