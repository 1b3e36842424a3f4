/*
 * Runs the stage's timed scenes frame by frame and checks what is asked for, when and in which
 * order. A test publishes events or changes the step, the acting module answers over the bus, and
 * the fixture's watchers turn bus events into text lines in one journal. Frame, Frames, Seconds
 * and Until move the clock, and the tests compare the journal, node positions and model slots with
 * a timeline. The constructor leaves the acting module uninitialised, so a test must call
 * acting.Initialize itself or through CustomerReady.
 */
#include "game/direction/Module_StageActing.hpp"

#include "../level/LevelTestKit.hpp"
#include "engine/core/Random.hpp"
#include "engine/di/Container.hpp"
#include "engine/render/NullRenderBackend.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/Module_IdConvertResName.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/LevelManager.hpp"
#include "game/meta/Module_SpecialEvent.hpp"
#include "game/meta/UnlockObjConfigRead.hpp"
#include "game/meta/UnlockObjFacade.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/play/Module_Controller.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/Module_Light.hpp"
#include "../play/PlacementSteps.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/EffectBurst.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/types/events/Event_CameraChange.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"
#include "game/types/events/Event_ModelsTakePanel.hpp"
#include "game/types/events/Event_RemoveVip.hpp"
#include "game/types/events/Event_RemoveVipDataChange.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/types/events/Event_SalesmanEnter.hpp"
#include "game/types/events/Event_SalesmanOut.hpp"
#include "game/types/events/Event_ShowStartButton.hpp"
#include "game/types/events/Event_UI_ClsoeFurniturePanel.hpp"
#include "game/types/events/Event_UI_OpenFurniturePanel.hpp"

#include <fmt/format.h>

#include <algorithm>

namespace atelier {
namespace {
using leveltest::Entry;
using leveltest::LevelFixture;

// The real level builder, machine, slots, light and special-event rules. A stand-in for the model
// builder puts a bare character (nude point with one child, effect point) into the asked slot. The
// journal shows what the stage asked for, in order.
class Module_StageActingTest : public LevelFixture {
protected:
    Module_StageActingTest() {
        // Level 1 is cutting then a code that is no step; level 2 starts with it; the rest pick
        // their first step by test.
        UseLevels({{1, Entry(1, 1001, "1,12")},
                   {2, Entry(1, 1002, "12,1")},
                   {3, Entry(2, 1003, "7")},
                   {4, Entry(2, 1004, "14+1_2+1_2_3")},
                   {10, Entry(2, 1010, "1")},
                   {11, Entry(1, 1011, "1")}});
        cache.RegisterBuilt<Prefab>("Effect_VipMoney", [] {
            return std::make_shared<Prefab>("Effect_VipMoney", [](Scene& s, Node* parent) -> Node& {
                Node& root = s.CreateNode("Effect_VipMoney", parent);
                root.SetLocalPosition(Vec3(7, 7, 7)); // the stage must reset it
                return root;
            });
        });
        RegisterEffectAssets(cache);
        panels.Register<UIEffectPanel>([this] {
            UIEffectPanel::TemplateSource source = [this](std::string_view name, Node& parent) -> Node& {
                ResourceLoader loader(cache);
                return loader.Load<Prefab>("resources://" + std::string(name))
                    ->Instantiate(parent.GetScene(), &parent);
            };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        effect.Initialize();
        unlockConfig.Adopt({}, ModelsTake({"4_3_3", "5_6"}), {});
        unlocks.Initialize();
        container.BindInstance(bus);
        container.Compose();
        // The builder for code 1 builds nothing and only notes the step and the controller's state
        // at the moment it is called.
        create.Plug("1", [this](const std::vector<std::string>&) {
            journal.push_back(fmt::format("build step {} in {}", facade.NowStep(), Kind()));
        });
        models.Initialize();
        // The text is made while the event is being delivered, so "in Changing" tells that the
        // controller had already changed state when the camera was asked to move.
        Watch<Event_CameraChange>([this](const Event_CameraChange& e) {
            return fmt::format("camera {} {} in {}", ToString(e._CameraType), e._Time, Kind());
        });
        Watch<Event_ModelAnimatorChange>([](const Event_ModelAnimatorChange& e) {
            // A whole number from 1 to 3 is written as "variant", so a random pick does not tie
            // the journal to the seed: 2 gives "variant", while 0, -1 or 1.5 is written as the
            // number.
            const bool variant =
                e.FloatValue >= 1 && e.FloatValue <= 3 && e.FloatValue == static_cast<int>(e.FloatValue);
            return fmt::format("animate {} {}", ToString(e.ModelAnimatorStates),
                               variant ? std::string("variant") : fmt::format("{}", e.FloatValue));
        });
        Watch<Event_ShowStartButton>([](const auto&) { return std::string("start button"); });
        Watch<Event_ModelsTakePanel>([](const auto&) { return std::string("models-take panel"); });
        Watch<Event_SalesmanEnter>([](const auto&) { return std::string("salesman enter"); });
        Watch<Event_UI_OpenFurniturePanel>([](const auto&) { return std::string("open furniture"); });
        Watch<Event_RemoveVipDataChange>([](const auto&) { return std::string("vip data change"); });
        Watch<Event_GameStateChange>([](const Event_GameStateChange& e) {
            return fmt::format("state {}", ToString(e._GameStateChange));
        });
        m_subscriptions += bus.Subscribe<Event_Res_CreateModel>([this](const Event_Res_CreateModel& e) {
            journal.push_back(
                fmt::format("create {} in slot {}", e.m_ModelIndex.m_ClothIndex, e.m_ModelIndex.m_Target));
            // The odd offsets of the root and the body are there to be overwritten: a walk-in that
            // forgot to place the root or to zero the body would leave 9 or (1, 2, 3) behind.
            Node& root = scene.CreateNode("Avatar_Root", &stage.modelAnchor);
            root.SetLocalPosition(Vec3(9, 0, 0));
            auto& view = root.AddComponent<ModelView>();
            view.m_NudePoint = &scene.CreateNode("NudePoint", &root);
            scene.CreateNode("Body", view.m_NudePoint).SetLocalPosition(Vec3(1, 2, 3));
            view.m_EffectPoint = &scene.CreateNode("EffectPoint", &root);
            models.SetView(e.m_ModelIndex.m_Target, view, e.m_ModelIndex);
        });
        controller.Initialize();
        create.Analyze(); // NowStep 0, as at the level's analysis
    }
    ~Module_StageActingTest() override {
        // The modules are disposed while the bus, scheduler and other members they refer to still
        // exist; members are destroyed only after this body.
        acting.Dispose();
        controller.Dispose();
        effect.Dispose();
    }

    static UnlockObjConfigWithModelsTake ModelsTake(const std::vector<std::string>& ids) {
        UnlockObjConfigWithModelsTake list;
        for (std::size_t i = 0; i < ids.size(); ++i)
            list.m_SingleUnlockObjs[static_cast<int>(i) + 1] =
                SingleUnlockObjWithTransform{ids[i], Vec3(0.0f), Vec3(0.0f), Vec3(1.0f)};
        return list;
    }
    // F turns one event into a journal line. It is copied into the handler, so it must not hold
    // references to locals of the caller.
    template <class E, class F> void Watch(F describe) {
        m_subscriptions += bus.Subscribe<E>([this, describe](const E& e) { journal.push_back(describe(e)); });
    }
    std::string Kind() const {
        auto k = controller.CurrentStateKind();
        return k ? std::string(ToString(*k)) : "nothing";
    }
    bool Has(const std::string& entry) const {
        return std::find(journal.begin(), journal.end(), entry) != journal.end();
    }
    int Count(const std::string& entry) const {
        return static_cast<int>(std::count(journal.begin(), journal.end(), entry));
    }
    // Frames until the entry appears (at most 20 s); the seconds that took.
    float Until(const std::string& entry) {
        // The journal is looked at before each frame, so a line already there gives 0 seconds and
        // runs nothing. A test that waits for a line seen earlier has to clear the journal first.
        int frames = 0;
        while (!Has(entry) && frames < 1200) {
            Frame();
            ++frames;
        }
        EXPECT_TRUE(Has(entry)) << entry;
        return static_cast<float>(frames) * kFrame;
    }
    void State(GameStateChange state) { bus.Publish(Event_GameStateChange{state}); }
    // The forward axis is +Z: yaw 90 gives (1, 0, 0) and yaw 180 gives (0, 0, -1).
    static Vec3 Facing(const Node& root) { return root.LocalRotation() * Vec3(0, 0, 1); }
    float ParentY() const { return stage.modelAnchor.Position().y; }
    // The customer standing at the counter after the first walk-in.
    void CustomerReady() {
        acting.Initialize();
        State(GameStateChange::InitMainScene);
        Until("start button");
        // Drops the walk-in's own lines, so that a later wait for "start button" means a new
        // customer.
        journal.clear();
    }

    // Members are built in this order and torn down in reverse. Those that take references to
    // others stand below them, so the order has to stay; m_subscriptions comes last and is
    // therefore destroyed first, before the journal and models its handlers write to.
    Container container;
    PlayProcessStateFactory factory{container};
    Module_Controller controller{factory, scheduler};
    LevelCreate create{bus, logger, scheduler, tweens, audio, facade, rooms, stage, machine};
    LevelManager manager{bus, scheduler, facade, create};
    Random random{3};
    ModelFacade models{bus};
    NullRenderBackend renderer{logger};
    StepRegistry steps = steptest::PlacementSteps();
    Module_Light light{stage, renderer, facade, steps};
    UnlockObjConfigRead unlockConfig{cache, logger};
    Module_IdConvertResName names{random};
    UnlockObjFacade unlocks{save, unlockConfig, names, logger};
    Module_SpecialEvent special{facade, unlocks};
    PanelManager panels;
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    Module_StageActing acting{bus,    scheduler, tweens,     random, cache,  stage,   heights, manager,
                              models, inGame,    controller, light,  facade, special, effect, steps};
    std::vector<std::string> journal;
    DisposableBag m_subscriptions;
};

TEST_F(Module_StageActingTest, StepZeroAtTheStartChangesTheMachineAndShowsTheShopWithoutBuilding) {
    acting.Initialize();
    EXPECT_EQ(journal, std::vector<std::string>{"camera Idle_MainDefault 0.5 in Changing"});
    // A full second is well past the 0.21 s after which a step is built, so a build for step 0
    // would have shown by now.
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
    // create is given machine, not controller, so the state entered by a step is read from
    // machine.States, while the "in ..." part of the journal reads controller.
    EXPECT_EQ(machine.States, std::vector<PlayProcessStates>{PlayProcessStates::Cut});
}

TEST_F(Module_StageActingTest, EveryChangeRestartsTheChangingStateEvenFromChanging) {
    acting.Initialize();
    // Both the old and the new state are of kind Changing, so only the object's address can show
    // that a restart took place.
    PlayProcessState* before = controller.CurrentState();
    facade.SetNowStep(1);
    EXPECT_NE(controller.CurrentState(), before); // a new Changing object, not the old one kept
    EXPECT_EQ(controller.CurrentStateKind(), PlayProcessStates::Changing);
}

TEST_F(Module_StageActingTest, ACodeThatIsNoStepLeavesTheGameInChangingWithTheCameraOnTheModel) {
    acting.Initialize();
    facade.SetNowStep(1);
    // Long enough for step 1 to be built and Cut to be recorded; otherwise the last check of this
    // test would find no state.
    Seconds(0.5f);
    journal.clear();
    facade.SetNowStep(2); // "12"
    Seconds(1);
    EXPECT_EQ(journal, std::vector<std::string>{"camera Game_FocusWomanDefault 0.5 in Changing"});
    EXPECT_EQ(controller.CurrentStateKind(), PlayProcessStates::Changing);
    EXPECT_EQ(machine.States, std::vector<PlayProcessStates>{PlayProcessStates::Cut}); // from step 1 only
}

// The walk-in timeline from the event on: placed at 0.1 s, walking from 0.2 s, at the counter at
// 1.8 s, start button at 2.8 s. Later tests count on these times.
TEST_F(Module_StageActingTest, TheFirstCustomerWalksInFromTheLeftAndTheStartButtonFollows) {
    acting.Initialize();
    stage.modelAnchor.SetPosition(Vec3(2, 0, 0)); // wherever it was left
    journal.clear();
    State(GameStateChange::InitMainScene);
    EXPECT_EQ(journal, (std::vector<std::string>{"state InitMainScene", "create 1001 in slot 0"}));
    EXPECT_FLOAT_EQ(ParentY(), heights.IdleBasePos_Y);
    Node& root = *models.GetRoot(0);
    Frames(7); // past 0.1: placed, facing along the walk
    EXPECT_FLOAT_EQ(root.LocalPosition().x, -3.0f);
    EXPECT_NEAR(Facing(root).x, 1.0f, 1e-4f); // yaw 90
    EXPECT_EQ(models.GetView(0)->m_NudePoint->Children().front()->LocalPosition(), Vec3(0.0f));
    // Until counts from now, so the 7 frames already run are added to get the time since the
    // event.
    EXPECT_NEAR(Until("animate Walk 0") + 7 * kFrame, 0.2f, 0.05f);
    Seconds(0.75f);
    EXPECT_GT(root.LocalPosition().x, -3.0f); // on her way
    EXPECT_LT(root.LocalPosition().x, 0.0f);
    EXPECT_NEAR(Until("animate Idle variant"), 1.6f - 0.75f, 0.08f);
    EXPECT_NEAR(root.LocalPosition().x, 0.0f, 1e-4f);
    EXPECT_NEAR(Until("start button"), 1.0f, 0.05f);
    Seconds(0.5f);
    EXPECT_NEAR(Facing(root).z, -1.0f, 1e-3f); // yaw 180: facing the shop
}

// The first walk-in would end at 2.8 s; the second starts at 1 s and ends at 3.8 s. The checks
// stand at 3.7 s and 4.0 s, so exactly one start button may appear between them.
TEST_F(Module_StageActingTest, ASecondInitMainSceneCancelsTheRunningWalkIn) {
    acting.Initialize();
    State(GameStateChange::InitMainScene);
    Seconds(1);
    State(GameStateChange::InitMainScene);
    Seconds(2.7f);
    EXPECT_EQ(Count("start button"), 0); // the first one would have shown it at 2.8
    Seconds(0.3f);
    EXPECT_EQ(Count("start button"), 1);
    // Two walks, because the first walk-in had passed its 0.2 s mark before it was cancelled.
    EXPECT_EQ(Count("animate Walk 0"), 2);
}

// The entry camera and the play height by the level's first step's descriptor.
struct StartCase {
    int level;
    const char* enterCamera; // null: none of its own
    float GameMainSettings::*height;
};

TEST_F(Module_StageActingTest, StartCutsToTheEntryCameraAndMovesToThePlayHeightOfTheFirstStep) {
    const StartCase cases[] = {
        {1, "camera Game_FocusWomanDefault 0 in Changing", &GameMainSettings::GameBasePos_Y},
        {3, "camera Game_PuzzleDefault 0 in Changing", &GameMainSettings::IdleBasePos_Y},
        {4, nullptr, &GameMainSettings::CatwalkBasePos_Y}};
    for (const char* code : {"7", "14"})
        create.Plug(code, [](const std::vector<std::string>&) {});
    acting.Initialize();
    for (const StartCase& c : cases) {
        SCOPED_TRACE(c.level);
        facade.SetLevel(c.level);
        create.Analyze();
        State(GameStateChange::InitMainScene);
        Until("start button");
        // Stands for an effect left on the customer; it must be gone once the game has cut to
        // play.
        scene.CreateNode("money", models.GetView(0)->m_EffectPoint);
        journal.clear();
        State(GameStateChange::Start);
        // The first camera line is the one a change to step 1 gives; the 0.3 s move to
        // Idle_MainChange comes right after it.
        EXPECT_EQ(journal,
                  (std::vector<std::string>{"state Start", "camera Game_FocusWomanDefault 0.5 in Changing",
                                            "camera Idle_MainChange 0.3 in Changing"}));
        // 0.25 s is still inside the 0.3 s camera move, so the height has not changed; the next
        // 0.1 s brings it to 0.35 s, past the cut.
        Seconds(0.25f);
        EXPECT_FLOAT_EQ(ParentY(), heights.IdleBasePos_Y);
        Seconds(0.1f);
        EXPECT_TRUE(models.GetView(0)->m_EffectPoint->Children().empty());
        // Other lines may stand between the cameras, such as "build step 1" for level 1, so only
        // camera lines are compared.
        std::vector<std::string> cameras;
        for (const auto& e : journal)
            if (e.starts_with("camera")) cameras.push_back(e);
        std::vector<std::string> expected = {"camera Game_FocusWomanDefault 0.5 in Changing",
                                             "camera Idle_MainChange 0.3 in Changing"};
        if (c.enterCamera) expected.push_back(c.enterCamera);
        EXPECT_EQ(cameras, expected);
        EXPECT_FLOAT_EQ(ParentY(), heights.*c.height);
    }
}

TEST_F(Module_StageActingTest, TheSuccessEffectIsMadeOnceAndReplayedAtEveryLaterSuccess) {
    CustomerReady();
    auto playing = [](Node* effectRoot) {
        auto* burst = effectRoot->GetComponent<EffectBurst>();
        return burst && effectRoot->ActiveSelf() && burst->IsPlaying();
    };
    Node* first = nullptr;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        State(GameStateChange::Start);
        Seconds(1);
        // Without this, the second round would find an Idle line of the round before and pass
        // without a new one.
        journal.clear();
        State(GameStateChange::Success);
        EXPECT_EQ(controller.CurrentStateKind(), PlayProcessStates::Changing);
        EXPECT_NEAR(Until("animate Idle variant"), 0.0f, 0.02f); // the next frame
        Frames(2);
        Node* made = panels.Get<UIEffectPanel>()->SuccessEffect();
        if (round == 0) first = made;
        EXPECT_EQ(made, first); // not made again
        EXPECT_TRUE(playing(made));
        EXPECT_NE(ParentY(), heights.IdleBasePos_Y);
        EXPECT_NEAR(Until("camera Idle_MainDefault 0 in Changing"), 1.2f, 0.05f);
        EXPECT_FLOAT_EQ(ParentY(), heights.IdleBasePos_Y);
        State(GameStateChange::NextLevelPart1);
        EXPECT_FALSE(playing(made));
        // Brings the next customer to the counter, so that the second round can start like the
        // first.
        Until("start button");
    }
}

TEST_F(Module_StageActingTest, AFinishedCustomerWalksOffHappyAndTheNextOneArrives) {
    CustomerReady();
    Node* leaving = models.GetRoot(0);
    facade.SetLevel(2); // the data side has advanced the level
    State(GameStateChange::NextLevelPart1);
    // The finished customer is moved from slot 0 to slot 1, not rebuilt, which frees slot 0 for
    // the next one.
    EXPECT_EQ(models.GetRoot(1), leaving);
    EXPECT_EQ(models.GetRoot(0), nullptr);
    EXPECT_NEAR(Until("animate Happy variant"), 0.1f, 0.04f);
    // 0.1 s plus 2.9 s puts the next part at 3.0 s, the button comes 2.8 s later at 5.8 s, and the
    // 2 s at the end reach 7.8 s, past the removal at 7.45 s.
    EXPECT_NEAR(Until("state NextLevelPart2"), 2.9f, 0.1f);
    EXPECT_TRUE(Has("create 1002 in slot 0"));
    EXPECT_NEAR(Until("start button"), 2.8f, 0.1f);
    EXPECT_EQ(models.GetView(0)->m_EffectPoint->Children().size(), 0u); // no VIP money
    Seconds(2);
    EXPECT_EQ(models.GetRoot(1), nullptr); // destroyed at 7.45
}

TEST_F(Module_StageActingTest, ADeclinedVipWalksOffUnhappyAndTheNextNormalCustomerComesThreeSecondsLater) {
    facade.SetVipLevel(1);
    // Set before the walk-in, so the customer now at the counter is the VIP one.
    inGame.IsVip().SetValue(true);
    CustomerReady();
    journal.clear();
    bus.Publish(Event_RemoveVip{});
    // -1 is the unhappy value; a finished customer gets a whole number from 1 to 3 for the same
    // animation.
    EXPECT_NEAR(Until("animate Happy -1"), 0.1f, 0.04f);
    EXPECT_NEAR(Until("vip data change"), 2.9f, 0.05f);
    EXPECT_TRUE(Has("create 1001 in slot 0")); // the normal entry of the level, not the VIP one
    EXPECT_TRUE(models.GetView(0)->m_EffectPoint->Children().empty());
    EXPECT_NEAR(Until("start button"), 2.8f, 0.1f);
}

TEST_F(Module_StageActingTest, AVipCustomerArrivesWithTheMoneyEffectOnHerEffectPoint) {
    CustomerReady();
    facade.SetVipLevel(1);
    inGame.IsVip().SetValue(true);
    State(GameStateChange::NextLevelPart2);
    EXPECT_TRUE(Has("create 7001 in slot 0"));
    Node& point = *models.GetView(0)->m_EffectPoint;
    ASSERT_EQ(point.Children().size(), 1u);
    EXPECT_EQ(point.Children().front()->Name(), "Effect_VipMoney");
    EXPECT_EQ(point.Children().front()->LocalPosition(), Vec3(0.0f));
}

TEST_F(Module_StageActingTest, AfterADayTheFurniturePanelComesFirstAndTheSalesmanHalfASecondAfterItCloses) {
    CustomerReady();
    facade.SetLevel(10); // the salesman is due
    inGame.m_ShouldAutoOpenFurniturePanel = true;
    State(GameStateChange::NextLevelPart1);
    Until("open furniture");
    EXPECT_TRUE(Has("camera UI_Furniture 0.5 in Changing"));
    EXPECT_FALSE(Has("salesman enter"));
    Seconds(2);
    // Cleared after two seconds with the panel open, so the salesman found below can only have
    // come after the close.
    journal.clear();
    bus.Publish(Event_UI_ClsoeFurniturePanel{});
    EXPECT_EQ(journal, std::vector<std::string>{"camera Idle_MainDefault 0.5 in Changing"});
    EXPECT_FALSE(inGame.m_ShouldAutoOpenFurniturePanel);
    EXPECT_NEAR(Until("salesman enter"), 0.5f, 0.04f);
    EXPECT_TRUE(Has("create 3005 in slot 2"));
    EXPECT_EQ(models.GetModelIndex(2)->m_HairIndex, 4);
    EXPECT_NEAR(Until("models-take panel"), 1.8f, 0.08f);
    // Together with the 1.8 s this covers the 2.8 s after which a customer would bring the start
    // button; while the salesman is here, none may come.
    Seconds(1.5f);
    EXPECT_FALSE(Has("start button"));
    EXPECT_FALSE(Has("state NextLevelPart2"));

    Node* salesman = models.GetRoot(2);
    bus.Publish(Event_SalesmanOut{});
    EXPECT_EQ(models.GetRoot(1), salesman);
    // The next part starts 1 s after the salesman is sent out, not 3 s as after a finished
    // customer.
    EXPECT_NEAR(Until("state NextLevelPart2"), 1.0f, 0.04f);
    EXPECT_EQ(Count("animate Happy variant"), 0); // the salesman leaves without a reaction
    Seconds(5);
    EXPECT_EQ(models.GetRoot(1), nullptr);
}

TEST_F(Module_StageActingTest, TheFurniturePanelOpenedByThePlayerOnlyMovesTheCamera) {
    CustomerReady();
    bus.Publish(Event_UI_OpenFurniturePanel{});
    bus.Publish(Event_UI_ClsoeFurniturePanel{});
    // This test never sets m_ShouldAutoOpenFurniturePanel, so closing must bring no salesman; 2 s
    // is well past the 0.5 s he would take.
    Seconds(2);
    EXPECT_EQ(journal, (std::vector<std::string>{"open furniture", "camera UI_Furniture 0.5 in Changing",
                                                 "camera Idle_MainDefault 0.5 in Changing"}));
}
TEST_F(Module_StageActingTest, AWaitingCustomerStepsOutOfTheFurnitureViewAndBackWhenItCloses) {
    CustomerReady();
    Node* customer = models.GetRoot(0);
    ASSERT_NE(customer, nullptr);
    ASSERT_TRUE(customer->ActiveSelf());
    bus.Publish(Event_UI_OpenFurniturePanel{});
    EXPECT_FALSE(customer->ActiveSelf()) << "she would stand over the upgrade cards";
    Seconds(1);
    bus.Publish(Event_UI_ClsoeFurniturePanel{});
    EXPECT_TRUE(customer->ActiveSelf());
    EXPECT_EQ(models.GetRoot(0), customer);
}

} // namespace
} // namespace atelier
