/*
 * Tests the makeup step, where a button click hangs an accessory on the customer, using the real
 * model, effect and level services. The fixture's constructor sets up a one-level config and
 * creates the customer; Enter then replaces the offered accessory numbers and starts the state.
 * From there everything runs on events: a click carries an index into those numbers, and the
 * number decides the anchor. Tests read the result from the state's shown node, the completion
 * signals and the recorded row events, and run frames only where tweens or node removal need time.
 * The last test checks the accessory meshes themselves, without the state.
 */
#include "game/play/makeup/PlayProcessState_Makeup.hpp"

#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/render/Mesh.hpp"
#include "engine/render/MeshRenderer.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/play/makeup/MakeupAssets.hpp"
#include "game/presentation/ModelCreate.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterAssets.hpp"
#include "game/presentation/characters/CharacterMeshes.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/types/events/Event_ChooseButtonClick.hpp"
#include "game/types/events/Event_ChooseGroupState.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace atelier {
namespace {
using Anchor = PlayProcessState_Makeup::Anchor;

// The customer of a makeup level on the stage, the effect module with its panel, and the state.
class PlayProcessState_MakeupTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    // The order matters: assets are registered before anything loads them, the config is adopted
    // before levels are read, and the services are initialised before the event that creates the
    // customer is published.
    PlayProcessState_MakeupTest() {
        RegisterCharacterAssets(cache);
        RegisterModelAnimationAssets(cache);
        RegisterEffectAssets(cache);
        RegisterMakeupAssets(cache);
        // This factory and the template source inside it capture the fixture and use its members
        // when called, so the panel must not outlive them.
        panels.Register<UIEffectPanel>([this] {
            UIEffectPanel::TemplateSource source = [this](std::string_view name, Node& parent) -> Node& {
                ResourceLoader loader(cache);
                return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(parent.GetScene(), &parent);
            };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        save.Initialize();
        GameConfig config;
        config.Characters = {{1, "1_1_1"}};
        SingleLevel level;
        level.CharacterIndex = 1;
        level.ClothIndex = -1001;
        // The missing-template test expects this exact text in its error message, so the two must
        // change together.
        level.StepStr = "4+1+1_4321";
        config.Levels = {{1, level}};
        config.VipLevels = {{1, level}};
        configRead.Adopt(std::move(config));
        effect.Initialize();
        modelFacade.Initialize();
        modelCreate.Initialize();
        ModelIndex customer;
        customer.m_ClothIndex = -1001;
        bus.Publish(Event_Res_CreateModel{customer});
        // Subscribed before any state exists, so the row event sent by Start is recorded as well.
        m_watch += bus.Subscribe<Event_ChooseGroupState>([this](const Event_ChooseGroupState& e) { groups.push_back(e._showGroup); });
        // Counts only signals that carry true, which lets a test see the flag raised again while
        // it is already up.
        m_watch += inGame.StepComplete().Subscribe([this](const bool& v) { completions += v ? 1 : 0; });
    }
    // The state was built over the effect module and the other services, so it goes before they
    // are shut down. It is destroyed here without a call to Dispose; only the test about leaving
    // the step makes that call.
    ~PlayProcessState_MakeupTest() override {
        state.reset();
        effect.Dispose();
    }

    // The numbers must be in place before Start, and a later click's index counts into this list:
    // with {3, 1002, 2001}, index 1 means accessory 1002. No frame runs here, so tests see the
    // state just as Start left it.
    void Enter(std::vector<int> needs) {
        levelFacade.NeedIndexes() = std::move(needs);
        state = std::make_unique<PlayProcessState_Makeup>(bus, tweens, cache, settings, levelFacade, modelFacade, inGame,
                                                          effect, stage, logger);
        state->Start();
    }
    // Runs whole frames of 1/60 s, so 30 of them make half a second. The state has no update call
    // here because it acts on events alone. Destroyed nodes are flushed last, so a node marked for
    // removal can still be inspected until the next frame ends.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            time.BeginFrame(kFrame);
            scene.Update(kFrame);
            panels.Update(time.DeltaTime(), time.UnscaledDeltaTime());
            scheduler.Update();
            scene.LateUpdate(kFrame);
            panels.LateUpdate(time.DeltaTime());
            scheduler.EndOfFrame();
            scene.FlushDestroyed();
            panels.FlushDestroyed();
        }
    }
    ModelPoint& Point() const { return *modelFacade.GetView(0)->M_Model; }
    // Counts the praise words on the effect panel, or 0 if there is no panel. Words marked for
    // destruction stay among the children until the flush, so they are skipped.
    std::size_t Words() {
        auto* panel = panels.Get<UIEffectPanel>();
        if (!panel) return 0;
        std::size_t n = 0;
        for (const auto& c : panel->Effect_StepClear().Children()) n += c->IsDestroyPending() ? 0 : 1;
        return n;
    }

    // Members are constructed in this order and many take references to earlier ones, so a service
    // has to stay below everything it is given.
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    // The fixed seed makes each run draw the same sequence.
    Random random{7};
    Logger logger;
    SilentAudioPlayer audio{cache, time, logger};
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Module_DataSave save{prefs, readOnly, logger};
    Module_DataInGame inGame{save};
    GameConfigRead configRead{cache, logger};
    LevelFacade levelFacade{save, inGame, configRead};
    PanelManager panels;
    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    ModelFacade modelFacade{bus};
    ModelCreate modelCreate{bus, cache, stage, modelFacade, audio, random};
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    PlayProcessState_MakeupSettings settings;
    std::unique_ptr<PlayProcessState_Makeup> state;
    std::vector<bool> groups;
    int completions = 0;
    // Declared last and so destroyed first: the subscriptions end before the lists they write to
    // and the bus they listen on are gone.
    DisposableBag m_watch;
};

// The cases sit on both sides of each border: 999 is still Head and 1000 is Chest, 1999 is still
// Chest and 2000 is SceneRoot.
TEST(PlayProcessState_MakeupAnchors, TheNumberPicksTheAnchor) {
    const struct {
        int number;
        Anchor anchor;
    } cases[] = {{1, Anchor::Head}, {999, Anchor::Head}, {1000, Anchor::Chest}, {1999, Anchor::Chest},
                 {2000, Anchor::SceneRoot}, {2002, Anchor::SceneRoot}};
    for (const auto& c : cases) EXPECT_EQ(PlayProcessState_Makeup::AnchorOf(c.number), c.anchor) << c.number;
}

TEST_F(PlayProcessState_MakeupTest, StartShowsTheRowWithoutABar) {
    Enter({1, 1001});
    EXPECT_EQ(levelFacade.NowPlayProcessState(), PlayProcessStates::Makeup);
    // -1 stands for no bar at all, whereas 0 would be an empty one.
    EXPECT_EQ(inGame.Process().Value(), -1);
    EXPECT_FALSE(inGame.StepComplete().Value());
    EXPECT_EQ(groups, std::vector<bool>{true});
    EXPECT_EQ(state->Shown(), nullptr);
}

TEST_F(PlayProcessState_MakeupTest, EachChoiceGoesToItsAnchorReplacesTheOneBeforeAndCompletes) {
    Enter({3, 1002, 2001});
    const struct {
        int index;
        // A node at the scene root has no parent, so nullptr is the expected value for 2001.
        Node* parent;
    } choices[] = {{0, Point().m_HeadDecorationsPoint}, {1, Point().m_ChestPoint}, {2, nullptr}};
    Node* before = nullptr;
    for (const auto& c : choices) {
        // The click is handled inside Publish, so the new accessory can be checked at once, with
        // no frame in between.
        bus.Publish(Event_ChooseButtonClick{c.index});
        Node* shown = state->Shown();
        ASSERT_NE(shown, nullptr) << c.index;
        EXPECT_EQ(shown->Parent(), c.parent) << c.index;
        EXPECT_EQ(shown->Name(), MakeupAssets::Prefix + std::to_string(levelFacade.NeedIndexes()[static_cast<std::size_t>(c.index)]));
        EXPECT_EQ(shown->LocalPosition(), Vec3(0));
        // Has to come before Frames(1) below, whose flush deletes the replaced node and would
        // leave this pointer dangling.
        if (before) {
            EXPECT_TRUE(before->IsDestroyPending()) << c.index;
        }
        // Signalled every time, though the flag was already up.
        EXPECT_EQ(completions, c.index + 1);
        EXPECT_TRUE(inGame.StepComplete().Value());
        before = shown;
        Frames(1);
    }
}

TEST_F(PlayProcessState_MakeupTest, DisposeTurnsHerBackHidesTheRowAndPraises) {
    Enter({1});
    bus.Publish(Event_ChooseButtonClick{0});
    Node& her = *modelFacade.GetView(0)->M_SelfTransform;
    // Turned to 90 degrees first, so that ending at 180 proves Dispose moved her.
    her.SetLocalEulerDegrees(Vec3(0, 90, 0));
    state->Dispose();
    // Half a second for the turn to finish.
    Frames(30);
    EXPECT_EQ(groups, (std::vector<bool>{true, false}));
    // Takes the angle of the rotation left between her and the target, which avoids comparing
    // Euler angles that can write one rotation in several ways.
    EXPECT_NEAR(glm::degrees(glm::angle(glm::inverse(her.LocalRotation()) * Quat(glm::radians(Vec3(0, 180, 0))))), 0.0f, 0.5f);
    EXPECT_EQ(Words(), 1u);
    // The accessory stays on her; later choices are no longer heard.
    Node* worn = state->Shown();
    bus.Publish(Event_ChooseButtonClick{0});
    EXPECT_EQ(state->Shown(), worn);
    EXPECT_FALSE(worn->IsDestroyPending());
}

TEST_F(PlayProcessState_MakeupTest, AnAccessoryWithoutATemplateFailsNamingTheLevel) {
    Enter({1, 4321});
    // The exception thrown while handling the click passes through Publish to this caller.
    // ADD_FAILURE is reached only when nothing was thrown.
    try {
        bus.Publish(Event_ChooseButtonClick{1});
        ADD_FAILURE() << "a missing accessory was accepted";
    } catch (const std::runtime_error& e) {
        EXPECT_NE(std::string(e.what()).find("level 1 step 0 (\"4+1+1_4321\") offers accessory 4321, which has no template"), std::string::npos) << e.what();
    }
}

// Every accessory the shipped levels offer exists, and sits close to its anchor on every body.
TEST_F(PlayProcessState_MakeupTest, EveryAccessoryIsMadeAndStaysNearItsAnchor) {
    ResourceLoader loader(cache);
    for (int n : MakeupAssets::Numbers()) {
        // Instantiated straight into the scene without a customer or an anchor, since only the
        // shape is measured.
        Node& piece = loader.Load<Prefab>(std::string("resources://") + MakeupAssets::Prefix + std::to_string(n))->Instantiate(scene);
        std::vector<MeshRenderer*> renderers;
        piece.GetComponentsInChildren<MeshRenderer>(renderers, true);
        ASSERT_FALSE(renderers.empty()) << n;
        for (MeshRenderer* r : renderers) {
            const Bounds b = r->GetMesh()->ComputeBounds();
            // Head pieces on the hair round the head, chest pieces round the neck, bags on the
            // floor beside her.
            const Vec3 centre = n < 1000 ? CharacterMeshes::HeadCentre() : Vec3(0);
            // The limits are 0.2 for numbers below 2000 and 0.6 from there on.
            const float reach = n < 1000 ? 0.2f : n < 2000 ? 0.2f : 0.6f;
            float far = 0;
            // Keeps the distance of the farthest vertex, so a single stray point fails the piece:
            // one at 0.25 from the head centre breaks the 0.2 limit. Positions are in mesh
            // coordinates, with no node transform applied.
            for (const Vec3& p : r->GetMesh()->positions) far = std::max(far, glm::length(p - centre));
            EXPECT_LT(far, reach) << n;
            if (n >= 2000) {
                // The lowest point may dip 0.001 below zero to allow for rounding.
                EXPECT_GE(b.min.y, -0.001f) << n;
            }
        }
    }
}
} // namespace
} // namespace atelier
