#include "game/direction/Module_StageActing.hpp"

#include "../level/LevelTestKit.hpp"
#include "engine/di/Container.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/LevelManager.hpp"
#include "game/play/Module_Controller.hpp"
#include "game/startup/events/Event_CameraChange.hpp"

#include <fmt/format.h>

namespace atelier {
namespace {
using leveltest::Entry;
using leveltest::LevelFixture;

// The real level builder and machine: the journal shows what the machine was in when the camera
// moved, and when the step was built.
class Module_StageActingTest : public LevelFixture {
protected:
    Module_StageActingTest() {
        // Level 1 is cutting then a code that is no step; level 2 starts with it.
        UseLevels({{1, Entry(1, 1001, "1,12")}, {2, Entry(1, 1002, "12,1")}});
        container.BindInstance(bus);
        container.Compose();
        create.Plug("1", [this](const std::vector<std::string>&) {
            journal.push_back(fmt::format("build step {} in {}", facade.NowStep(), Kind()));
        });
        m_subscriptions += bus.Subscribe<Event_CameraChange>([this](const Event_CameraChange& e) {
            journal.push_back(fmt::format("camera {} {} in {}", ToString(e._CameraType), e._Time, Kind()));
        });
        controller.Initialize();
        create.Analyze(); // NowStep 0, as at the level's analysis
    }
    ~Module_StageActingTest() override {
        acting.Dispose();
        controller.Dispose();
    }
    std::string Kind() const {
        auto k = controller.CurrentStateKind();
        return k ? std::string(ToString(*k)) : "nothing";
    }

    Container container;
    PlayProcessStateFactory factory{container};
    Module_Controller controller{factory, scheduler};
    LevelCreate create{bus, logger, scheduler, tweens, audio, facade, rooms, stage, machine};
    LevelManager manager{bus, scheduler, facade, create};
    Module_StageActing acting{bus, scheduler, manager, inGame, controller};
    std::vector<std::string> journal;
    DisposableBag m_subscriptions;
};

TEST_F(Module_StageActingTest, StepZeroAtTheStartChangesTheMachineAndShowsTheShopWithoutBuilding) {
    acting.Initialize();
    EXPECT_EQ(journal, std::vector<std::string>{"camera Idle_MainDefault 0.5 in Changing"});
    Seconds(1);
    EXPECT_EQ(journal.size(), 1u);
    EXPECT_TRUE(machine.States.empty());
}

TEST_F(Module_StageActingTest, AStepIsBuiltAndEntered021SecondsAfterTheChange) {
    acting.Initialize();
    journal.clear();
    facade.SetNowStep(1);
    EXPECT_EQ(journal, std::vector<std::string>{"camera Game_FocusWomanDefault 0.5 in Changing"});
    Frames(12); // 0.2 s
    EXPECT_EQ(journal.size(), 1u);
    Frame(); // 0.2167 s: the first frame past 0.21
    EXPECT_EQ(journal, (std::vector<std::string>{"camera Game_FocusWomanDefault 0.5 in Changing",
                                                 "build step 1 in Changing"}));
    EXPECT_EQ(machine.States, std::vector<PlayProcessStates>{PlayProcessStates::Cut});
}

TEST_F(Module_StageActingTest, EveryChangeRestartsTheChangingStateEvenFromChanging) {
    acting.Initialize();
    PlayProcessState* before = controller.CurrentState();
    facade.SetNowStep(1);
    EXPECT_NE(controller.CurrentState(), before); // a new Changing object, not the old one kept
    EXPECT_EQ(controller.CurrentStateKind(), PlayProcessStates::Changing);
}

TEST_F(Module_StageActingTest, ACodeThatIsNoStepLeavesTheGameInChangingWithTheCameraOnTheModel) {
    acting.Initialize();
    facade.SetNowStep(1);
    Seconds(0.5f);
    journal.clear();
    facade.SetNowStep(2); // "12"
    Seconds(1);
    EXPECT_EQ(journal, std::vector<std::string>{"camera Game_FocusWomanDefault 0.5 in Changing"});
    EXPECT_EQ(controller.CurrentStateKind(), PlayProcessStates::Changing);
    EXPECT_EQ(machine.States, std::vector<PlayProcessStates>{PlayProcessStates::Cut}); // from step 1 only
}
} // namespace
} // namespace atelier
