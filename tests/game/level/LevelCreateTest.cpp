/*
 * Checks how LevelCreate turns a level's step string into play. Commas split the string into
 * steps, plus signs split a step into fields, and underscores split the target and need fields
 * into numbers. Event_AnalyseLevel does this work and resets the run; Create then takes the step
 * that the facade's NowStep names, counted from 1, runs the builder plugged for its code and last
 * switches the play-process machine. A typical test plugs a builder, selects a level, sets NowStep
 * and creates, then reads the results from the shared facade and the recording machine.
 */
#include "game/level/LevelCreate.hpp"

#include "LevelTestKit.hpp"
#include "engine/render/Material.hpp"
#include "game/content/StepEntry.hpp"
#include "game/types/events/Event_AnalyseLevel.hpp"
#include "game/types/events/Event_Res_CreatePreModelEnter.hpp"

#include <algorithm>

namespace atelier {
namespace {
using leveltest::Entry;
using leveltest::LevelFixture;
using leveltest::TestRoomView;

class LevelCreateTest : public LevelFixture {
protected:
    // Initialize comes before any publish, because create gets its analysis and preliminary-build
    // events over the bus.
    LevelCreateTest() { create.Initialize(); }
    // This body runs before any member is destroyed, so create is disposed while the bus,
    // scheduler and rooms still exist.
    ~LevelCreateTest() override { create.Dispose(); }

    // Selects a level with these steps and works it out, as the data side does.
    void Select(std::string steps) {
        // A second call puts its own steps in place of the first ones, which the fur test relies
        // on.
        UseLevels({{1, Entry(1, 3, std::move(steps))}});
        bus.Publish(Event_AnalyseLevel{});
    }
    int LogCount(std::string_view text) const {
        return static_cast<int>(std::count_if(logger.Lines().begin(), logger.Lines().end(),
                                              [text](const std::string& l) { return l.find(text) != std::string::npos; }));
    }

    // It is built from the fixture's members, so it belongs in the derived class: the base is
    // constructed before it and destroyed after it.
    LevelCreate create{bus, logger, scheduler, tweens, audio, facade, rooms, stage, machine};
};

TEST_F(LevelCreateTest, AnalyseWorksOutTheStepsStartsAtStepZeroAndAsksForTheRoom) {
    // Leaves traces of an earlier level, namely step 3, a material and a cut cloth, so the checks
    // below prove that the analysis clears them.
    facade.SetNowStep(3);
    create.SetNowMaterial(std::make_shared<Material>("Cloth"));
    create.SetClothBeCut(true);
    Select("6+1_2+3,2+4,11");
    EXPECT_EQ(create.Steps(), (std::vector<std::string>{"6+1_2+3", "2+4", "11"}));
    EXPECT_EQ(facade.AllStep(), 3);
    // A step's index is its first field read as a number, so "6+1_2+3" gives 6.
    EXPECT_EQ(facade.StepIndexes(), (std::vector<int>{6, 2, 11}));
    EXPECT_EQ(facade.NowStep(), 0);
    EXPECT_EQ(create.NowMaterial(), nullptr);
    EXPECT_FALSE(create.ClothBeCut());
    // Code 6 plays in room 2, but the view stays null until the build delay has passed.
    Seconds(RoomFacade::BuildDelay);
    ASSERT_NE(rooms.View(), nullptr);
    EXPECT_EQ(dynamic_cast<TestRoomView&>(*rooms.View()).TemplateName, "Room_2"); // room of the first step
}

TEST_F(LevelCreateTest, APluggedStepReadsItsFieldsRunsItsBuildersThenSwitchesTheMachine) {
    std::vector<std::string> seen;
    std::vector<int> targetsSeen, needsSeen;
    // Starts at a count the machine never reaches here, so reading 0 later proves both that the
    // builder ran and that no state had been switched by then.
    std::size_t statesBefore = 99;
    // The builder samples the facade and the machine while Create is still running, which is the
    // only way to see the order of its stages.
    create.Plug("2", [&](const std::vector<std::string>& fields) {
        seen = fields;
        targetsSeen = facade.TargetIndexes();
        needsSeen = facade.NeedIndexes();
        statesBefore = machine.States.size();
    });
    Select("2+1_2_3+4_5");
    facade.SetNowStep(1);
    create.Create();
    EXPECT_EQ(seen, (std::vector<std::string>{"2", "1_2_3", "4_5"}));
    EXPECT_EQ(targetsSeen, (std::vector<int>{1, 2, 3})); // read before the builders run
    EXPECT_EQ(needsSeen, (std::vector<int>{4, 5}));
    EXPECT_EQ(statesBefore, 0u);                         // the state follows the builders
    EXPECT_EQ(machine.States, std::vector<PlayProcessStates>{PlayProcessStates::Paint});
    EXPECT_EQ(LogCount("喷漆"), 1);
}

TEST_F(LevelCreateTest, EveryCodeSwitchesToItsOwnState) {
    const struct {
        const char* code;
        PlayProcessStates state;
    } cases[] = {{"1", PlayProcessStates::Cut},        {"2", PlayProcessStates::Paint},
                 {"3", PlayProcessStates::Brush},      {"4", PlayProcessStates::Makeup},
                 {"5", PlayProcessStates::Erase},      {"6", PlayProcessStates::MakeNecklace},
                 {"7", PlayProcessStates::Puzzle},     {"8", PlayProcessStates::DyeNails},
                 {"9", PlayProcessStates::Sticky},     {"10", PlayProcessStates::Shave},
                 {"11", PlayProcessStates::Iron},      {"13", PlayProcessStates::NewCut},
                 {"14", PlayProcessStates::Catwalk}};
    std::string steps;
    for (const auto& c : cases) {
        create.Plug(c.code, [](const std::vector<std::string>&) {});
        // Joins the codes as "1,2,3" and so on, with no comma before the first. Only code 14 gets
        // extra fields, ending the string with "14+1_2+1_2_3".
        steps += std::string(steps.empty() ? "" : ",") + c.code + (std::string(c.code) == "14" ? "+1_2+1_2_3" : "");
    }
    Select(steps);
    // Steps count from 1 and were joined in table order, so the first row is step 1 and code 13,
    // the twelfth row, is step 12.
    int step = 1;
    for (const auto& c : cases) {
        facade.SetNowStep(step++);
        create.Create();
        // Calling back() on an empty vector is undefined, so the test stops here if no state was
        // switched.
        ASSERT_FALSE(machine.States.empty());
        EXPECT_EQ(machine.States.back(), c.state) << "code " << c.code;
    }
    // One state for each Create call, with none switched twice or during the analysis.
    EXPECT_EQ(machine.States.size(), std::size(cases));
}

TEST_F(LevelCreateTest, AStepWithoutBuildersFailsNamingItsCodeAndState) {
    Select("1,3+1_2+3");
    // A marker value: had the fields of step 2 been read before the missing builder was noticed,
    // the targets would be {1, 2}.
    facade.TargetIndexes() = {9};
    facade.SetNowStep(2);
    try {
        create.Create();
        FAIL() << "an unbuilt step was taken for built";
    } catch (const std::logic_error& e) {
        EXPECT_STREQ(e.what(), "level: step code 3 (Brush) has no builder yet");
    }
    EXPECT_TRUE(machine.States.empty());
    EXPECT_EQ(facade.TargetIndexes(), std::vector<int>{9}); // nothing of the step was done
}

TEST_F(LevelCreateTest, ACodeThatIsNoStepBuildsNothingAndLeavesTheMachine) {
    bool ran = false;
    create.Plug("2", [&ran](const std::vector<std::string>&) { ran = true; });
    // The analysis accepts code 12 like any other; it is Create that logs it and passes over it.
    // Code 2 has a builder and stands next in the list, to show that Create doesn't skip ahead to
    // it.
    Select("12+1_2+3,2");
    facade.TargetIndexes() = {9};
    facade.SetNowStep(1);
    EXPECT_NO_THROW(create.Create());
    EXPECT_FALSE(ran);
    EXPECT_TRUE(machine.States.empty());
    EXPECT_EQ(facade.TargetIndexes(), std::vector<int>{9});
    EXPECT_EQ(LogCount("code 12"), 1);
}

TEST_F(LevelCreateTest, StepZeroBuildsNothingAndAStepBeyondTheListIsRefused) {
    int runs = 0;
    create.Plug("5", [&runs](const std::vector<std::string>&) { ++runs; });
    Select("5,5");
    create.Create(); // NowStep is 0 after the analysis
    EXPECT_EQ(runs, 0);
    // The list has two steps, so 3 is the first number past its end. Zero is quietly ignored,
    // while this throws before a builder runs.
    facade.SetNowStep(3);
    EXPECT_THROW(create.Create(), std::out_of_range);
    EXPECT_EQ(runs, 0);
    EXPECT_TRUE(machine.States.empty());
}

TEST_F(LevelCreateTest, PlugRefusesNoStepsEmptyBuildersAndASecondPlug) {
    const auto none = [](const std::vector<std::string>&) {};
    EXPECT_THROW(create.Plug("12", none), std::invalid_argument);
    EXPECT_THROW(create.Plug("15", none), std::invalid_argument);
    EXPECT_THROW(create.Plug("2", nullptr), std::invalid_argument);
    // Succeeds although the null builder was just refused for the same code: a failed Plug leaves
    // the code free.
    create.Plug("2", none);
    EXPECT_TRUE(create.IsPlugged("2"));
    EXPECT_THROW(create.Plug("2", none), std::invalid_argument);
    EXPECT_THROW(create.PlugPreBuild("2", none), std::invalid_argument); // only the fur steps prepare
}

TEST_F(LevelCreateTest, StepsThatReadNoFieldsKeepTheTargetsOfTheStepBefore) {
    const auto none = [](const std::vector<std::string>&) {};
    create.Plug("2", none);
    create.Plug("5", none);
    // Code 5 carries fields of its own, yet Create doesn't read them into the facade. Targets {1,
    // 2} and needs {3} therefore survive from step 1 instead of becoming {7, 8} and {9}.
    Select("2+1_2+3,5+7_8+9");
    facade.SetNowStep(1);
    create.Create();
    facade.SetNowStep(2);
    create.Create();
    EXPECT_EQ(facade.TargetIndexes(), (std::vector<int>{1, 2}));
    EXPECT_EQ(facade.NeedIndexes(), std::vector<int>{3});
}

TEST_F(LevelCreateTest, ResetTargetAndNeedIndexReadsFieldsOneAndTwo) {
    // Field 0 is the step code, field 1 the targets and field 2 the needs. A missing or empty
    // field gives an empty list, and the numbers keep their written order, as "12_0" shows.
    const struct {
        std::vector<std::string> fields;
        std::vector<int> targets;
        std::vector<int> needs;
    } cases[] = {
        {{"2"}, {}, {}},
        {{"2", "1_2_3"}, {1, 2, 3}, {}},
        {{"2", "1", "4_5"}, {1}, {4, 5}},
        {{"2", "", "7"}, {}, {7}},
        {{"6", "12_0", "10"}, {12, 0}, {10}},
    };
    for (const auto& c : cases) {
        // Both lists start filled, so a row that expects an empty list proves that the old content
        // is cleared.
        facade.TargetIndexes() = {99};
        facade.NeedIndexes() = {99};
        create.ResetTargetAndNeedIndex(c.fields);
        EXPECT_EQ(facade.TargetIndexes(), c.targets) << c.fields.size() << " fields";
        EXPECT_EQ(facade.NeedIndexes(), c.needs) << c.fields.size() << " fields";
    }
    // A bad number fails and leaves the lists as they were.
    EXPECT_THROW(create.ResetTargetAndNeedIndex({"2", "1_x"}), StepListError);
    // The targets field "1" is valid here, but the doubled underscore leaves an empty number in
    // the needs. Neither list changes, so a caller never sees new targets beside old needs.
    EXPECT_THROW(create.ResetTargetAndNeedIndex({"2", "1", "2__3"}), StepListError);
    // These are the values of the table's last row, the last call that succeeded.
    EXPECT_EQ(facade.TargetIndexes(), (std::vector<int>{12, 0}));
    EXPECT_EQ(facade.NeedIndexes(), std::vector<int>{10});
}

TEST_F(LevelCreateTest, ThePreliminaryBuildPreparesTheFurOfAFurLevelOnly) {
    std::vector<std::string> fur;
    create.PlugPreBuild("9", [&](const std::vector<std::string>& fields) { fur = fields; });
    Select("9+3_4,1");
    bus.Publish(Event_Res_CreatePreModelEnter{});
    EXPECT_EQ(fur, (std::vector<std::string>{"9", "3_4"}));
    EXPECT_EQ(facade.TargetIndexes(), (std::vector<int>{3, 4}));

    // Forgets the first run's fields, so that an empty vector later means the preparation was not
    // called again.
    fur.clear();
    // The fur step now comes second. Had it been prepared, the targets would be {5} rather than
    // the {3, 4} kept from before.
    Select("1,9+5");
    bus.Publish(Event_Res_CreatePreModelEnter{}); // only the first step counts
    EXPECT_TRUE(fur.empty());
    EXPECT_EQ(facade.TargetIndexes(), (std::vector<int>{3, 4}));
}

TEST_F(LevelCreateTest, AFurLevelWithoutItsPreliminaryBuildSaysSoOnce) {
    Select("10+1_2");
    facade.TargetIndexes() = {9};
    bus.Publish(Event_Res_CreatePreModelEnter{});
    // The event is repeated on purpose: the message must not be logged a second time for the same
    // level.
    bus.Publish(Event_Res_CreatePreModelEnter{});
    EXPECT_EQ(LogCount("step code 10 (Shave) has no preliminary build"), 1);
    EXPECT_EQ(facade.TargetIndexes(), std::vector<int>{9});
}

TEST_F(LevelCreateTest, TheToolsSlideInWithThePopSound) {
    std::vector<std::string> sounds;
    audio.SetPlayObserver([&sounds](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
    Node& tools = stage.controlObjs;
    // The entrance may only drive x, from 1 to 0. The odd x of 0.4 shows that the start doesn't
    // depend on where the tools stood, and y and z must come through unchanged.
    tools.SetLocalPosition(Vec3(0.4f, 2, 3));
    create.ControlObjShowEffect();
    EXPECT_EQ(tools.LocalPosition(), Vec3(1, 2, 3)); // at once, out to the side
    EXPECT_TRUE(sounds.empty());

    Frame(); // the next frame: the sound and the slide begin
    EXPECT_EQ(sounds, std::vector<std::string>{"弹出_AudNor"});
    Seconds(LevelCreate::ShowDuration);
    EXPECT_NEAR(tools.LocalPosition().x, 0.0f, 1e-5f);
    EXPECT_EQ(tools.LocalPosition().y, 2.0f);
    EXPECT_EQ(tools.LocalPosition().z, 3.0f);
    EXPECT_EQ(sounds.size(), 1u);
}

TEST_F(LevelCreateTest, TheEntranceEndsAfterItsHoldAndARepeatRestartsIt) {
    Node& tools = stage.controlObjs;
    // Counts are compared with this base, so sequences the fixture may already have running don't
    // disturb the test.
    const std::size_t before = scheduler.RunningCount();
    create.ControlObjShowEffect();
    EXPECT_EQ(scheduler.RunningCount(), before + 1);
    // After the sound's frame, 18 frames make 0.30 s and the sequence still holds; the 19th makes
    // about 0.317 s, the first frame past 0.31 s.
    Frames(1 + 18); // the frame of the sound, then 0.3 s
    EXPECT_EQ(scheduler.RunningCount(), before + 1);
    Frames(1);      // 0.31 s after the sound
    EXPECT_EQ(scheduler.RunningCount(), before);

    create.ControlObjShowEffect();
    Frames(3);
    create.ControlObjShowEffect(); // a second entrance while the first slides
    EXPECT_EQ(tools.LocalPosition().x, 1.0f);
    // The repeat replaces the running entrance. If both ran, the count would be two above the base
    // and two slides would move the same node.
    EXPECT_EQ(scheduler.RunningCount(), before + 1);
    Seconds(0.5f);
    EXPECT_NEAR(tools.LocalPosition().x, 0.0f, 1e-5f);
}
} // namespace
} // namespace atelier
