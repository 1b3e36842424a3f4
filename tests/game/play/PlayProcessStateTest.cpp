/*
 * Checks what the base class gives to every play step. Two small steps stand in for real ones: one
 * inherits the base's Start and Dispose, the other overrides them and makes the helpers public.
 * Each test creates its own bus, subscribes, calls the state and compares right away, since
 * publishing delivers within the call.
 */
#include "game/play/PlayProcessState.hpp"

#include <gtest/gtest.h>

namespace atelier {
namespace {
// A step that leaves Start and Dispose to the base, as a forgetful step would.
class Forgetful final : public PlayProcessState {
public:
    using PlayProcessState::PlayProcessState;
    void Update() override {}
};

// A step exposing the helpers its kind uses.
class Probe final : public PlayProcessState {
public:
    using PlayProcessState::PlayProcessState;
    void Update() override {}
    void Start() override {}
    void Dispose() override {}
    using PlayProcessState::M_closeTutorials;
    using PlayProcessState::M_showTutorials;
    using PlayProcessState::SetTitle;
};

TEST(PlayProcessStateTest, TheBaseStartAndDisposeRefuseWithAMessage) {
    EventBus bus;
    Forgetful state(bus);
    EXPECT_THROW(state.Start(), NotImplementedError);
    // The exception is caught by hand because its message is checked too. FAIL covers the case
    // where Dispose returns normally and no catch block would run.
    try {
        state.Dispose();
        FAIL() << "Dispose of the base returned";
    } catch (const NotImplementedError& e) {
        EXPECT_NE(std::string(e.what()).find("play: PlayProcessState::Dispose"), std::string::npos) << e.what();
    }
}

TEST(PlayProcessStateTest, TheTutorialClosesOncePerStateObject) {
    EventBus bus;
    int closes = 0;
    auto sub = bus.Subscribe<Event_CloseTutorialsPanel>([&](const Event_CloseTutorialsPanel&) { ++closes; });
    Probe first(bus);
    EXPECT_FALSE(first.IsTutorialsClosed());
    // Three calls publish a single event: the state remembers that it has closed its tutorial.
    // That memory belongs to the object and not to the bus, so a second state raises the count to
    // 2.
    for (int i = 0; i < 3; ++i) first.M_closeTutorials();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(first.IsTutorialsClosed());
    // The next step's object starts fresh.
    Probe second(bus);
    second.M_closeTutorials();
    EXPECT_EQ(closes, 2);
}

TEST(PlayProcessStateTest, TitleAndTutorialHandArePublished) {
    EventBus bus;
    std::string title;
    Event_OpenTutorialsPanel opened;
    // The returned handles are kept in variables so that the subscriptions last until the end of
    // the test.
    auto a = bus.Subscribe<Event_ChangeTitle>([&](const Event_ChangeTitle& e) { title = e.Title; });
    auto b = bus.Subscribe<Event_OpenTutorialsPanel>([&](const Event_OpenTutorialsPanel& e) { opened = e; });
    Probe state(bus);
    state.SetTitle("Cut along the line");
    // Six different numbers, so swapped points or mixed-up components would be noticed.
    state.M_showTutorials(Vec3(1, 2, 3), Vec3(4, 5, 6));
    EXPECT_EQ(title, "Cut along the line");
    EXPECT_EQ(opened.m_StartPointWorld, Vec3(1, 2, 3));
    EXPECT_EQ(opened.m_EndPointWorld, Vec3(4, 5, 6));
}
} // namespace
} // namespace atelier
