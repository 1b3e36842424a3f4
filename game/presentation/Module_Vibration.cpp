#include "game/presentation/Module_Vibration.hpp"

namespace atelier {
Module_Vibration::Module_Vibration(EventBus& eventBus, Module_DataSave& moduleDataSave, HapticsBackend& haptics)
    : m_eventBus(eventBus), m_moduleDataSave(moduleDataSave), m_haptics(haptics) {}

void Module_Vibration::Initialize() {
    m_disposables += m_eventBus.Subscribe<Event_PlayVibration>(
        [this](const Event_PlayVibration& e) { M_onPlayVibration(e); });
}

void Module_Vibration::M_onPlayVibration(const Event_PlayVibration& e) {
    // The setting is read at each request, so switching it off silences requests already on their way.
    if (!m_moduleDataSave.VibrationOn().Value()) return;
    m_haptics.Play(e.m_HapticTypes);
}
} // namespace atelier
