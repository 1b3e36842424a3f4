#pragma once
// The opt-in base of a crafting step's state: what every step needs, so that a step's constructor
// takes only what is its own.
//
//   Context()    the services a step may use (StepContext, bound in the main scene)
//   Life()       the state object's lifetime token: a sequence started with Run never resumes
//                once the object is gone, and the holders below are emptied when it goes
//   Main()       the subscriptions and sequences that last until Dispose
//   Run(seq)     starts a sequence bound to the lifetime token (add the handle to a holder)
//   On<E>(fn)    subscribes to an event for the rest of the step (into Main())
//   Enter(...)   the common start of a step: the level knows which state plays, the step is not
//                complete, the panel shows the heading
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "game/play/PlayProcessState.hpp"
#include "game/types/PlayProcessStates.hpp"

#include <memory>
#include <string>
#include <utility>

namespace atelier {
class LevelFacade;
class ModelFacade;
class Module_DataInGame;
class Module_Effect;
class Module_VirtualCamera;
class PlayerInputState;
class TweenManager;

// The services every step may use, in one piece (the container makes it from the main scene).
struct StepContext {
    StepContext(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, LevelFacade& levelFacade,
                PlayerInputState& input, Module_DataInGame& dataInGame, Module_VirtualCamera& virtualCamera,
                ModelFacade& modelFacade, Module_Effect& effect)
        : bus(bus), scheduler(scheduler), tweens(tweens), levelFacade(levelFacade), input(input),
          dataInGame(dataInGame), virtualCamera(virtualCamera), modelFacade(modelFacade), effect(effect) {}

    EventBus& bus;
    SequenceScheduler& scheduler;
    TweenManager& tweens;
    LevelFacade& levelFacade;
    PlayerInputState& input; // the finger, as PlayerInputHandler writes it
    Module_DataInGame& dataInGame;
    Module_VirtualCamera& virtualCamera;
    ModelFacade& modelFacade;
    Module_Effect& effect;
};

class StepState : public PlayProcessState {
public:
    explicit StepState(StepContext& context) : PlayProcessState(context.bus), m_context(context) {}
    ~StepState() override { m_main.Clear(); }

    // Leaving the step ends everything in Main(); a step that overrides Dispose calls this too.
    void Dispose() override { m_main.Clear(); }

protected:
    StepContext& Context() const { return m_context; }
    const std::shared_ptr<int>& Life() const { return m_life; }
    DisposableBag& Main() { return m_main; }

    SequenceHandle Run(Sequence sequence) { return m_context.scheduler.Start(std::move(sequence), m_life); }
    template <class E, class F> void On(F&& handler) { m_main += Bus().Subscribe<E>(std::forward<F>(handler)); }

    void Enter(PlayProcessStates state, std::string title);

private:
    StepContext& m_context;
    DisposableBag m_main;
    // Sequences hold this: a state object that is gone never resumes one.
    std::shared_ptr<int> m_life = std::make_shared<int>(0);
};
} // namespace atelier
