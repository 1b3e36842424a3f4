#pragma once
// Loads a scene behind the loading screen: drives the loading bar from the engine's held-back load
// progress, fades the black mask in, lets the scene activate, and fades the mask out again.
#include "engine/core/Log.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/Sequence.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/ui/PanelManager.hpp"

namespace atelier {
class Slider;
struct Event_ChangeSceneWithLoading;

class Module_SceneChange : public IInitializable, public IDisposable {
public:
    static constexpr float kBarStepPerFrame = 0.01f;
    static constexpr float kHeldBackProgress = 0.9f;

    Module_SceneChange(EventBus& bus, SequenceScheduler& scheduler, TweenManager& tweens, SceneManager& scenes,
                       PanelManager& panels, Logger& log)
        : m_bus(bus), m_scheduler(scheduler), m_tweens(tweens), m_scenes(scenes), m_panels(panels), m_log(log) {}

    void Initialize() override;
    void Dispose() override;
    // Running loads (each sequence is dropped from the list when it ends).
    std::size_t RunningCount() const { return m_disposable.Count(); }

private:
    Sequence ChangeSceneIE(int sceneIndex, Slider* slider);

    EventBus& m_bus;
    SequenceScheduler& m_scheduler;
    TweenManager& m_tweens;
    SceneManager& m_scenes;
    PanelManager& m_panels;
    Logger& m_log;
    DisposableBag m_subscriptions;
    DisposableBag m_disposable;
};
} // namespace atelier
