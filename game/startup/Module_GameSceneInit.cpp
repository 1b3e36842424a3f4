#include "game/startup/Module_GameSceneInit.hpp"

#include "game/types/events/Event_GameStateChange.hpp"

namespace atelier {
void Module_GameSceneInit::Initialize() {
    m_log.Info("游戏开始");
    m_disposable += m_scheduler.After(kStartDelay, [this] {
        m_log.Info("正式开始");
        m_bus.Publish(Event_GameStateChange{GameStateChange::InitMainScene});
    });
}
} // namespace atelier
