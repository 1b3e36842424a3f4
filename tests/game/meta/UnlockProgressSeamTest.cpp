// The data side adds a finished level's share through the unlockables facade, at the pace of the
// level just finished (the success panel asked for it before the counter advanced).
#include "UnlockTestKit.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/startup/Module_DataActing.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_GameStateChange.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
struct SeamKit : unlock_test::UnlockKit {
    SeamKit() {
        gameConfigRead.Adopt(GameConfig{{{1, "1_1_1"}}, {{1, SingleLevel{}}}, {{1, SingleLevel{}}}, {}, {}});
        acting.Initialize();
    }
    ~SeamKit() { acting.Dispose(); }
    // The success panel shows the bar, then the result screens end.
    void FinishLevel() {
        facade.M_GetUnlockPercentInfo();
        bus.Publish(Event_GameStateChange{GameStateChange::NextLevelPart1});
    }
    EventBus bus;
    Module_DataInGame inGame{*save};
    GameConfigRead gameConfigRead{cache, logger};
    LevelFacade levelFacade{*save, inGame, gameConfigRead};
    Module_DataActing acting{bus, *save, inGame, facade, levelFacade};
};

TEST(UnlockProgressSeam, ShareOfTheLastFastLevelIsAddedAfterTheCounterMovedOn) {
    SeamKit kit;
    kit.save->Level() = 15;
    kit.save->M_NowUnlockPercent() = 50;
    kit.FinishLevel();
    EXPECT_EQ(kit.save->Level().Value(), 16);
    EXPECT_EQ(kit.save->M_NowUnlockPercent().Value(), 0) << "level 15 adds 50, not level 16's 25";
    kit.FinishLevel();
    EXPECT_EQ(kit.save->M_NowUnlockPercent().Value(), 25);
}

TEST(UnlockProgressSeam, NoShareWhileAVipLevelComesNext) {
    SeamKit kit;
    kit.save->Level() = 14;
    kit.save->M_NowUnlockPercent() = 50;
    kit.inGame.IsVip() = true;
    kit.FinishLevel();
    EXPECT_EQ(kit.save->M_NowUnlockPercent().Value(), 50);
}
} // namespace
} // namespace atelier
