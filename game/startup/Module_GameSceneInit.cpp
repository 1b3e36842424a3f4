#include "game/startup/Module_GameSceneInit.hpp"

#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/types/events/Event_GameStateChange.hpp"

namespace atelier {
void Module_GameSceneInit::Initialize() {
    m_log.Info("游戏开始");
    // An idle frame: the first customer and the first level are built a second from now.
    CharacterBuilder::WarmShared();
    m_disposable += m_scheduler.After(kStartDelay, [this] {
        m_log.Info("正式开始");
        m_bus.Publish(Event_GameStateChange{GameStateChange::InitMainScene});
    });
}
} // namespace atelier
