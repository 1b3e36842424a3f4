/*
 * Checks how long a step's subscriptions and running sequences last. A small step announces itself
 * through Enter, subscribes to an event and starts an endless sequence; the test then publishes
 * events and runs frames in the full game harness and watches two counters. Both must stand still
 * once the step is disposed, and the sequence must also stop when the step is destroyed without
 * Dispose.
 */
#include "game/play/StepState.hpp"

#include "../GameHarness.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_ChangeTitle.hpp"
#include "game/types/events/Event_GameProcessNext.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace atelier {
namespace {
// A step that counts what reaches it.
class CountingStep final : public StepState {
public:
    explicit CountingStep(StepContext& context) : StepState(context) {}
    void Start() override {
        Enter(PlayProcessStates::Paint, "Paint it");
        On<Event_GameProcessNext>([this](const Event_GameProcessNext&) { ++nexts; });
        Main() += Run(TicksIE());
    }
    void Update() override {}
    // The wait comes before the count, so nothing is counted in Start itself and three frames give
    // exactly three ticks. The loop has no exit of its own; it ends when its owner drops it.
    Sequence TicksIE() {
        while (true) {
            co_await Context().scheduler.NextFrame();
            ++*ticks;
        }
    }
    int nexts = 0;
    std::shared_ptr<int> ticks = std::make_shared<int>(0); // outlives the step
};

TEST(StepState, EnterSubscriptionsAndSequencesLastFromStartToDisposeOrDestruction) {
    gametest::GameHarness game;
    ASSERT_TRUE(game.ReachShop());
    StepContext& context = game.Get<StepContext>();
    std::vector<std::string> titles;
    // Kept in a local for the whole test, and declared after titles so that it goes before the
    // list it writes to.
    Disposable titleWatch = context.bus.Subscribe<Event_ChangeTitle>([&](const Event_ChangeTitle& e) { titles.push_back(e.Title); });
    // Set to true beforehand so that the false checked below must come from entering the step.
    context.dataInGame.StepComplete() = true;

    auto step = std::make_unique<CountingStep>(context);
    step->Start();
    EXPECT_EQ(context.levelFacade.NowPlayProcessState(), PlayProcessStates::Paint);
    EXPECT_FALSE(context.dataInGame.StepComplete().Value());
    EXPECT_EQ(titles, std::vector<std::string>{"Paint it"});
    game.Frames(3);
    context.bus.Publish(Event_GameProcessNext{});
    EXPECT_EQ(step->nexts, 1);
    EXPECT_EQ(*step->ticks, 3);

    step->Dispose();
    context.bus.Publish(Event_GameProcessNext{});
    game.Frames(3);
    EXPECT_EQ(step->nexts, 1) << "no subscription after Dispose";
    EXPECT_EQ(*step->ticks, 3) << "no sequence after Dispose";

    // A step destroyed without Dispose takes its sequences with it.
    auto again = std::make_unique<CountingStep>(context);
    again->Start();
    // A second owner of the counter, taken before the step is destroyed so that it can be read
    // afterwards.
    const std::shared_ptr<int> ticks = again->ticks;
    game.Frames(2);
    again.reset();
    game.Frames(3);
    // Two frames ran before the step was destroyed; the three after it add nothing.
    EXPECT_EQ(*ticks, 2);
}
} // namespace
} // namespace atelier
