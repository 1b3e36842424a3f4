/*
 * Checks how LevelManager carries a level from its analysis to its success. Initialize has the
 * level analysed on the next frame, GameStart sets step 1, and each Event_GameProcessNext moves
 * one step on until the one after the last step publishes Success. Building a step is passed on to
 * LevelCreate, which shares the facade, so both work from the same NowStep. The fixture listens on
 * the bus and records the events in order.
 */
#include "game/level/LevelManager.hpp"

#include "LevelTestKit.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/types/events/Event_AnalyseLevel.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_Res_CreatePreModelEnter.hpp"

namespace atelier {
namespace {
using leveltest::Entry;
using leveltest::LevelFixture;

class LevelManagerTest : public LevelFixture {
protected:
    LevelManagerTest() {
        // Level 1 has three steps, the middle one with fields. Level 2 has a negative cloth index,
        // to show that the sign reaches the model event.
        UseLevels({{1, Entry(2, 1003, "1,2+1+1,5")}, {2, Entry(1, -4, "7+2")}});
        // Only create is initialized here. Each test decides when, or whether, the manager starts,
        // since that schedules the first analysis.
        create.Initialize();
        m_subscriptions += bus.Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) {
            states.push_back(e._GameStateChange);
        });
        m_subscriptions += bus.Subscribe<Event_AnalyseLevel>([this](const Event_AnalyseLevel&) { order.push_back("analyse"); });
        m_subscriptions += bus.Subscribe<Event_Res_CreateModel>([this](const Event_Res_CreateModel& e) {
            order.push_back("model");
            models.push_back(e.m_ModelIndex);
        });
        m_subscriptions +=
            bus.Subscribe<Event_Res_CreatePreModelEnter>([this](const Event_Res_CreatePreModelEnter&) { order.push_back("pre"); });
    }
    ~LevelManagerTest() override {
        // The manager goes first because it was given create. In the disposal test this is its
        // second Dispose, so the call has to bear repeating.
        manager.Dispose();
        create.Dispose();
    }

    LevelCreate create{bus, logger, scheduler, tweens, audio, facade, rooms, stage, machine};
    LevelManager manager{bus, scheduler, facade, create};
    std::vector<GameStateChange> states;
    std::vector<std::string> order;
    std::vector<ModelIndex> models;
    // Declared last and so destroyed first: the handlers write to the vectors above, which must
    // outlive them.
    DisposableBag m_subscriptions;
};

TEST_F(LevelManagerTest, TheFirstLevelIsWorkedOutOnTheFrameAfterTheStart) {
    manager.Initialize();
    EXPECT_TRUE(order.empty());
    Frame();
    EXPECT_EQ(order, std::vector<std::string>{"analyse"});
    // Comes from "1,2+1+1,5", so create had handled the same event within that frame.
    EXPECT_EQ(facade.AllStep(), 3);
    Frames(10);
    EXPECT_EQ(order.size(), 1u);
}

TEST_F(LevelManagerTest, StepsRunFromOneToTheLastThenTheLevelSucceeds) {
    manager.Initialize();
    Frame();
    manager.GameStart();
    EXPECT_EQ(facade.NowStep(), 1);
    bus.Publish(Event_GameProcessNext{});
    EXPECT_EQ(facade.NowStep(), 2);
    bus.Publish(Event_GameProcessNext{});
    EXPECT_EQ(facade.NowStep(), 3);
    EXPECT_TRUE(states.empty());
    // NowStep already equals AllStep, so the event ends the level instead of counting on to 4.
    bus.Publish(Event_GameProcessNext{}); // after the last step
    EXPECT_EQ(states, std::vector<GameStateChange>{GameStateChange::Success});
    EXPECT_EQ(facade.NowStep(), 3);
}

TEST_F(LevelManagerTest, TheFirstCustomerComesWithHerLooksBeforeHerPreliminaryObjects) {
    save.Level() = 2;
    // Published after the level is changed, so that level 2 is the one analysed. Its own "analyse"
    // entry is then cleared from the record.
    bus.Publish(Event_AnalyseLevel{});
    order.clear();
    manager.InitLevelFirst();
    EXPECT_EQ(order, (std::vector<std::string>{"model", "pre"}));
    ASSERT_EQ(models.size(), 1u);
    // Level 2 names character 1, whose entry in the kit is "1_2_3": hair 2 and eyes 3 match its
    // second and third numbers, and body and face share 1. The cloth index comes straight from the
    // level.
    ModelIndex expected;
    expected.m_ClothIndex = -4;
    expected.m_BodySkinIndex = 1;
    expected.m_FaceSkinIndex = 1;
    expected.m_HairIndex = 2;
    expected.m_EyesIndex = 3;
    expected.m_Target = 0;
    EXPECT_EQ(models.front(), expected);
}

TEST_F(LevelManagerTest, CreateLevelBuildsTheCurrentStep) {
    std::vector<std::string> built;
    create.Plug("2", [&built](const std::vector<std::string>& fields) { built = fields; });
    // Publishing by hand replaces the manager's Initialize and the frame it would need.
    bus.Publish(Event_AnalyseLevel{});
    facade.SetNowStep(2);
    manager.CreateLevel();
    EXPECT_EQ(built, (std::vector<std::string>{"2", "1", "1"}));
    EXPECT_EQ(machine.States, std::vector<PlayProcessStates>{PlayProcessStates::Paint});
}

TEST_F(LevelManagerTest, DisposedItNoLongerCountsSteps) {
    manager.Initialize();
    Frame();
    manager.GameStart();
    manager.Dispose();
    // The facade still works after the disposal, so a handler left on the bus would show up here
    // as step 2.
    bus.Publish(Event_GameProcessNext{});
    EXPECT_EQ(facade.NowStep(), 1);
}
} // namespace
} // namespace atelier
