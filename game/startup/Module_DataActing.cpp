#include "game/startup/Module_DataActing.hpp"

#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/meta/IUnlockProgress.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_AnalyseLevel.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_RemoveVipDataChange.hpp"

#include <algorithm>
#include <cstdint>
#include <limits>

namespace atelier {
Module_DataActing::Module_DataActing(EventBus& eventBus, Module_DataSave& dataSave, Module_DataInGame& dataInGame,
                                     IUnlockProgress& unlockProgress, LevelFacade& levelFacade)
    : m_eventBus(eventBus), m_moduleDataSave(dataSave), m_moduleDataInGame(dataInGame),
      m_unlockProgress(unlockProgress), m_levelFacade(levelFacade) {}

void Module_DataActing::Initialize() {
    M_setGameStateEvent();
    M_setCoinEvent();
    M_setRemoveVipEvent();
}

void Module_DataActing::Dispose() { m_disposables.Clear(); }

void Module_DataActing::M_setGameStateEvent() {
    m_disposables += m_eventBus.Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) {
        if (e._GameStateChange == GameStateChange::NextLevelPart1) M_onNextLevelPart1();
    });
}

void Module_DataActing::M_setCoinEvent() {
    m_disposables +=
        m_eventBus.Subscribe<Event_CollectCoin>([this](const Event_CollectCoin& e) { M_onCollectCoin(e); });
}

void Module_DataActing::M_setRemoveVipEvent() {
    m_disposables += m_eventBus.Subscribe<Event_RemoveVipDataChange>(
        [this](const Event_RemoveVipDataChange&) { M_onRemoveVipDataChange(); });
}

void Module_DataActing::M_onNextLevelPart1() {
    if (m_moduleDataInGame.IsVip().Value()) {
        // A VIP level comes next: the counters stay, but "Level" is written ahead so that quitting
        // during the VIP level resumes at the normal level after it.
        m_levelFacade.M_AddVipLevel();
        m_eventBus.Publish(Event_AnalyseLevel{});
        m_moduleDataSave.M_PreSaveLevel();
        return;
    }
    auto& level = m_moduleDataSave.Level();
    level.SetValue(level.Value() + 1);
    auto& showLevel = m_moduleDataSave.ShowLevel();
    showLevel.SetValue(showLevel.Value() + 1);
    m_unlockProgress.M_AddUnlockPercent();
    m_eventBus.Publish(Event_AnalyseLevel{});
}

void Module_DataActing::M_onCollectCoin(const Event_CollectCoin& e) {
    // Summed wide and clamped: a huge reward must not wrap the saved total into the negative.
    auto& coin = m_moduleDataSave.Coin();
    const std::int64_t sum = std::int64_t{coin.Value()} + e.m_GetCoin;
    coin.SetValue(static_cast<int>(std::clamp<std::int64_t>(sum, 0, Module_DataSave::MaxCoin)));
}

void Module_DataActing::M_onRemoveVipDataChange() {
    // The declined VIP level is skipped: the level advances, the shown level does not.
    auto& level = m_moduleDataSave.Level();
    level.SetValue(level.Value() + 1);
    m_unlockProgress.M_AddUnlockPercent();
    m_moduleDataInGame.IsVip().SetValue(false);
    m_eventBus.Publish(Event_AnalyseLevel{});
}
} // namespace atelier
