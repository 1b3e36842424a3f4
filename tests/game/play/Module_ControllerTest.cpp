/*
 * Drives the play state machine frame by frame and checks the order in which states are started,
 * updated and disposed. The fixture gives a real factory creators for three states, and each state
 * it makes writes to one shared journal, so a test compares whole sequences of calls as text. The
 * controller makes states through the factory and ticks them through the scheduler, which moves
 * only when a test calls Frame. Initialize has to come before the first tick, as it enters the
 * Start state.
 */
#include "game/play/Module_Controller.hpp"

#include "engine/app/FrameLoop.hpp"
#include "engine/core/Time.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/SequenceScheduler.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
namespace {
// A state that writes what happens to it into a shared journal, named by kind and serial number.
class JournalState final : public PlayProcessState {
public:
    JournalState(EventBus& bus, std::vector<std::string>& journal, std::string name)
        : PlayProcessState(bus), m_journal(journal), m_name(std::move(name)) {}
    ~JournalState() override {
        // The flag is shared, so a test can still read it when the state itself is gone.
        if (destroyed) *destroyed = true;
    }
    void Update() override {
        // The entry is written before the callback runs, so a change of state made inside the
        // callback is logged after the update that caused it.
        m_journal.push_back("update " + m_name);
        if (onUpdate) onUpdate(*this);
    }
    void Start() override { m_journal.push_back("start " + m_name); }
    void Dispose() override { m_journal.push_back("dispose " + m_name); }

    std::function<void(JournalState&)> onUpdate;
    std::shared_ptr<bool> destroyed;
    int touched = 0;

private:
    std::vector<std::string>& m_journal;
    std::string m_name;
};

class Module_ControllerTest : public ::testing::Test {
protected:
    // Only these three kinds get a creator that writes to the journal.
    Module_ControllerTest() {
        for (auto s : {PlayProcessStates::Start, PlayProcessStates::Changing, PlayProcessStates::Paint})
            factory.SetCreator(s, [this, s] {
                // One counter serves all kinds, so the number gives the order of making: Start#1
                // followed by two Paint states gives Paint#2 and Paint#3.
                auto state = std::make_unique<JournalState>(bus, journal,
                                                            std::string(ToString(s)) + "#" + std::to_string(++made));
                last = state.get();
                // The hook runs before the factory hands the state over, so a test can equip a
                // state before its Start is called.
                if (prepare) prepare(*state);
                return state;
            });
    }
    // Runs one frame with a loop built on the spot. Time and scheduler live in the fixture, so
    // progress carries over from one call to the next.
    void Frame() { FrameLoop({.time = time, .scheduler = &scheduler}).Frame(); }

    Time time;
    SequenceScheduler scheduler{time};
    EventBus bus;
    Container container;
    PlayProcessStateFactory factory{container};
    Module_Controller controller{factory, scheduler};
    std::vector<std::string> journal;
    int made = 0;
    JournalState* last = nullptr;
    std::function<void(JournalState&)> prepare;
};

// Entering is immediate while ticking waits for a frame: one start entry after Initialize, then
// one update for each of the two frames.
TEST_F(Module_ControllerTest, InitializeEntersStartAndTicksItFromTheNextFrame) {
    EXPECT_EQ(controller.CurrentState(), nullptr);
    EXPECT_FALSE(controller.CurrentStateKind().has_value());
    controller.Initialize();
    EXPECT_EQ(journal, (std::vector<std::string>{"start Start#1"}));
    EXPECT_EQ(controller.CurrentStateKind(), PlayProcessStates::Start);
    Frame();
    Frame();
    EXPECT_EQ(journal, (std::vector<std::string>{"start Start#1", "update Start#1", "update Start#1"}));
}

TEST_F(Module_ControllerTest, TheSameKindTwiceMakesTwoObjectsAndDisposesTheFirstBeforeTheSecondStarts) {
    controller.Initialize();
    controller.ChangeState(PlayProcessStates::Paint);
    PlayProcessState* first = controller.CurrentState();
    controller.ChangeState(PlayProcessStates::Paint);
    EXPECT_NE(controller.CurrentState(), first);
    EXPECT_EQ(journal, (std::vector<std::string>{"start Start#1", "dispose Start#1", "start Paint#2", "dispose Paint#2",
                                                 "start Paint#3"}));
    Frame();
    EXPECT_EQ(journal.back(), "update Paint#3"); // only the current state is ticked
    // Five entries come from the starts and disposals above and one from the single frame, so a
    // tick still running for an older state would make it more than six.
    EXPECT_EQ(journal.size(), 6u);
}

// The state stays current after the controller is disposed; it merely stops being updated.
TEST_F(Module_ControllerTest, DisposeCancelsOnlyTheTick) {
    controller.Initialize();
    controller.ChangeState(PlayProcessStates::Paint);
    Frame();
    controller.Dispose();
    const auto before = journal;
    Frame();
    Frame();
    EXPECT_EQ(journal, before); // no update, and no dispose of the state either
    EXPECT_EQ(controller.CurrentStateKind(), PlayProcessStates::Paint);
    EXPECT_NE(controller.CurrentState(), nullptr);
}

// The old state is disposed before the new one is asked for, so a failed request leaves the
// machine with no state at all. It can still be used: the next valid change starts normally.
TEST_F(Module_ControllerTest, ARefusedChangeHasAlreadyLeftTheOldState) {
    controller.Initialize();
    controller.ChangeState(PlayProcessStates::Paint);
    // A value no state has: refused whichever steps are built.
    EXPECT_THROW(controller.ChangeState(static_cast<PlayProcessStates>(99)), NotImplementedError);
    EXPECT_EQ(journal.back(), "dispose Paint#2");
    EXPECT_EQ(controller.CurrentState(), nullptr);
    EXPECT_FALSE(controller.CurrentStateKind().has_value());
    Frame(); // ticks nothing, and does not fail
    EXPECT_EQ(journal.back(), "dispose Paint#2");
    // The refused request made no journal state and used up no number, so this one is the third.
    controller.ChangeState(PlayProcessStates::Changing);
    EXPECT_EQ(journal.back(), "start Changing#3");
}

// The callback is itself a member of the state being replaced. If the change destroyed that state
// at once, the code after ChangeState would run inside a dead object.
TEST_F(Module_ControllerTest, AStateThatEndsItselfInItsOwnCallbackLivesUntilTheCallbackReturns) {
    auto destroyed = std::make_shared<bool>(false);
    // Starts as true, so the test also fails if the callback never runs.
    bool destroyedInside = true;
    prepare = [&](JournalState& s) {
        if (s.destroyed) return;
        s.destroyed = destroyed;
        s.onUpdate = [&](JournalState& self) {
            // What a completing step does: its end makes the stage switch the machine at once.
            controller.ChangeState(PlayProcessStates::Changing);
            ++self.touched; // still its own object
            destroyedInside = *destroyed;
        };
    };
    controller.Initialize(); // Start#1 carries the callback
    // Cleared so that Changing#2 gets no callback; otherwise its own first update would change the
    // state again.
    prepare = nullptr;
    Frame();
    EXPECT_FALSE(destroyedInside);
    EXPECT_EQ(controller.CurrentStateKind(), PlayProcessStates::Changing);
    // The old state is disposed and the new one started inside the same update, although the old
    // object is freed later.
    EXPECT_EQ(journal, (std::vector<std::string>{"start Start#1", "update Start#1", "dispose Start#1", "start Changing#2"}));
    Frame(); // the left state goes at the next tick
    EXPECT_TRUE(*destroyed);
}
} // namespace
} // namespace atelier
