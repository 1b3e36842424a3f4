#include "game/startup/Module_Init.hpp"

#include "game/types/events/Event_GameStateChange.hpp"

namespace atelier {
void Module_Init::Initialize() {
    // The UI root's reference resolution and camera placement belong to the canvas, which applies
    // them itself when it is created.
    m_disposable += m_scheduler.After(kFirstStateDelay, [this] {
        m_bus.Publish(Event_GameStateChange{GameStateChange::InitLoadingScene});
    });
}
} // namespace atelier
