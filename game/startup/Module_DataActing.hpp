#pragma once
// The data side of the game flow: advances the saved level, the VIP counter and the unlock progress
// when the result screens are done, pays collected coins, and skips a declined VIP level. It keeps
// no state of its own beyond its subscriptions.
#include "engine/di/IDisposable.hpp"
#include "engine/di/IInitializable.hpp"
#include "engine/flow/Disposable.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/types/events/Event_CollectCoin.hpp"

namespace atelier {
class Module_DataSave;
class Module_DataInGame;
class IUnlockProgress;
class LevelFacade;

class Module_DataActing final : public IInitializable, public IDisposable {
public:
    Module_DataActing(EventBus& eventBus, Module_DataSave& dataSave, Module_DataInGame& dataInGame,
                      IUnlockProgress& unlockProgress, LevelFacade& levelFacade);

    void Initialize() override;
    void Dispose() override;

private:
    void M_setGameStateEvent();
    void M_setCoinEvent();
    void M_setRemoveVipEvent();

    void M_onNextLevelPart1();
    void M_onCollectCoin(const Event_CollectCoin& e);
    void M_onRemoveVipDataChange();

    EventBus& m_eventBus;
    Module_DataSave& m_moduleDataSave;
    Module_DataInGame& m_moduleDataInGame;
    IUnlockProgress& m_unlockProgress;
    LevelFacade& m_levelFacade;
    DisposableBag m_disposables;
};
} // namespace atelier
