#pragma once
// Receives the game's vibration requests and passes each on to the haptics back end, but only while
// the player's vibration setting is on. Nothing else in the game talks to the haptics.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/presentation/HapticsBackend.hpp"
#include "game/types/events/Event_PlayVibration.hpp"

namespace atelier {
class Module_Vibration final : public IInitializable, public IDisposable {
public:
    Module_Vibration(EventBus& eventBus, Module_DataSave& moduleDataSave, HapticsBackend& haptics);

    // Subscribes to Event_PlayVibration.
    void Initialize() override;
    void Dispose() override { m_disposables.Clear(); }

private:
    void M_onPlayVibration(const Event_PlayVibration& e);

    EventBus& m_eventBus;
    Module_DataSave& m_moduleDataSave;
    HapticsBackend& m_haptics;
    DisposableBag m_disposables;
};
} // namespace atelier
