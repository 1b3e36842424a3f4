/*
 * Drives the effect module from its request to what the player sees, hears and feels. Create or a
 * published unlock event goes in, and the tests read the outcome from the effect panel, from the
 * stage nodes and from two lists that record played clips and vibrations. The panel takes its
 * templates from the asset cache, so they must be registered before it is opened. Delays and
 * lifetimes are checked by stepping whole frames, with a check on either side of the expected
 * moment.
 */
#include "game/presentation/effects/Module_Effect.hpp"

#include "engine/app/FrameLoop.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/particles/ParticleSystem.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/EffectBurst.hpp"
#include "game/types/events/Event_Effect_Unlock.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace atelier {
namespace {
// The main scene's stage, the UI with the effect panel fed by the shipped effect templates, and
// the audio player's record of what it played.
class Module_EffectTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    Module_EffectTest() {
        RegisterEffectAssets(cache);
        panels.Register<UIEffectPanel>([this] {
            // Turns a template name into a live node: the prefab is looked up in the cache under
            // its resources path and instantiated below the parent, in the parent's own scene.
            UIEffectPanel::TemplateSource source = [this](std::string_view name, Node& parent) -> Node& {
                ResourceLoader loader(cache);
                return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(parent.GetScene(), &parent);
            };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        save.Initialize();
        // Notes the clip name whenever the silent player is asked to play, so the tests can check
        // sounds without hearing them.
        audio.SetPlayObserver([this](const AudioPlayRecord& r) { sounds.emplace_back(r.name); });
        // The subscription is kept in the bag, which ties the handler to the fixture that owns the
        // list it writes to.
        m_subscriptions += bus.Subscribe<Event_PlayVibration>([this](const Event_PlayVibration& e) {
            vibrations.push_back(e.m_HapticTypes);
        });
        // Comes last, when the templates, the panel, the save data and both recorders are in
        // place.
        effect.Initialize();
    }
    // The destructor body runs before the members are destroyed, so the module lets go while the
    // bus, the panels and the scheduler still exist.
    ~Module_EffectTest() override { effect.Dispose(); }

    // The loop object is made anew for each frame. What carries over from one frame to the next
    // lives in the members passed to it.
    void Frame() { FrameLoop({.time = time, .scheduler = &scheduler, .scene = &scene, .panels = &panels}).Frame(); }
    void Seconds(float s) {
        // Counts 60 frames a second and rounds to the nearest: 0.4 s gives 24 frames. Without the
        // added half, a product that lands just under a whole number would lose a frame.
        for (int i = 0; i < static_cast<int>(s * 60.0f + 0.5f); ++i) Frame();
    }
    // Dereferences what Get returns, so the panel must have been opened first, by the module or by
    // the test.
    UIEffectPanel& Panel() { return *panels.Get<UIEffectPanel>(); }
    // Leaves out children that are marked for destruction but still hang under their parent, so
    // the counts below mean effects that are staying.
    static std::vector<Node*> Live(const Node& parent) {
        std::vector<Node*> out;
        for (const auto& c : parent.Children())
            if (!c->IsDestroyPending()) out.push_back(c.get());
        return out;
    }

    // Members are constructed in the order written and many take references to earlier ones: the
    // scheduler needs the time and the tweens, the stage needs the scene, and the module needs
    // nearly all of them. Moving one up can hand out a reference to something not yet built.
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    Random random{5};
    Logger logger;
    SilentAudioPlayer audio{cache, time, logger};
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Module_DataSave save{prefs, readOnly, logger};
    PanelManager panels;
    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    std::vector<std::string> sounds;
    std::vector<HapticTypes> vibrations;
    DisposableBag m_subscriptions;
};

TEST_F(Module_EffectTest, WordsShowAPraiseWithItsSoundAndVibrationAndTheWordGoesAway) {
    // Words give no node back to the caller, so the test has to find the text through the panel.
    EXPECT_EQ(effect.Create(EffectType::Words, 0), nullptr);
    ASSERT_TRUE(panels.IsOpen<UIEffectPanel>()); // opened on demand
    EXPECT_EQ(Panel().Layer(), PanelLayer::BelowPage);
    auto words = Live(Panel().Effect_StepClear());
    ASSERT_EQ(words.size(), 1u);
    EXPECT_TRUE(words[0]->Name().starts_with("Effect_Text_")) << words[0]->Name();
    auto* text = words[0]->FindDeep("Word")->GetComponent<Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_NE(std::find(PraiseWords.begin(), PraiseWords.end(), text->GetText()), PraiseWords.end());
    EXPECT_EQ(sounds, std::vector<std::string>{Module_Effect::StepClearClip});
    EXPECT_EQ(vibrations, std::vector<HapticTypes>{HapticTypes::Success});

    // The token can be asked about the node after it has been destroyed. The raw pointer in
    // words[0] must not be used once the time has run out.
    auto token = words[0]->LifeToken();
    Seconds(0.5f);
    EXPECT_FALSE(token.expired());
    EXPECT_GT(words[0]->LocalScale().x, 900.0f); // popped up to its panel scale
    Seconds(1.2f);
    EXPECT_TRUE(token.expired());
    EXPECT_TRUE(Live(Panel().Effect_StepClear()).empty());
}

TEST_F(Module_EffectTest, TwoWordsInOneFrameShowTwoTextsAndPlayTwoClips) {
    // No frame runs between the two calls, so this catches a second request being merged with the
    // first or replacing it.
    effect.Create(EffectType::Words, 0);
    effect.Create(EffectType::Words, 0);
    EXPECT_EQ(Live(Panel().Effect_StepClear()).size(), 2u);
    EXPECT_EQ(sounds.size(), 2u);
}

TEST_F(Module_EffectTest, WithSoundOffTheWordsAreSilentButStillVibrate) {
    // The setting is changed after Initialize, so the module has to heed its current value when
    // the words are shown.
    save.SoundOn().SetValue(false);
    effect.Create(EffectType::Words, 0);
    EXPECT_EQ(Live(Panel().Effect_StepClear()).size(), 1u);
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(vibrations, std::vector<HapticTypes>{HapticTypes::Success});
}

TEST_F(Module_EffectTest, AnInvokeTimeDelaysTheWords) {
    effect.Create(EffectType::Words, 0.5f);
    // Opened by hand because the words are still waiting, and Panel() needs an open panel to look
    // into.
    panels.Open<UIEffectPanel>(PanelLayer::BelowPage);
    // 24 frames stay short of the 30 that make up 0.5 s; the 12 frames added below bring the total
    // to 36 and pass it.
    Seconds(0.4f);
    EXPECT_TRUE(Live(Panel().Effect_StepClear()).empty());
    Seconds(0.2f);
    EXPECT_EQ(Live(Panel().Effect_StepClear()).size(), 1u);
}

TEST_F(Module_EffectTest, SuccessIsThePanelsOneBurstWhosePiecesFlyOutEachTimeItIsShown) {
    Node* burst = effect.Create(EffectType::Success, 0);
    ASSERT_NE(burst, nullptr);
    EXPECT_EQ(burst->Name(), "Effect_Success_UI");
    EXPECT_EQ(burst->Parent(), &Panel().Effect_Success());
    EXPECT_EQ(burst->LocalScale(), Vec3(UIEffectPanel::SuccessScale));
    EXPECT_EQ(sounds, std::vector<std::string>{Module_Effect::SuccessClip});
    // Unlike the scissor sparkle, the success burst is a single node that is shown again, so a
    // second request returns the same pointer.
    EXPECT_EQ(effect.Create(EffectType::Success, 0), burst);

    auto* pieces = burst->GetComponent<EffectBurst>();
    ASSERT_NE(pieces, nullptr);
    ASSERT_FALSE(pieces->Pieces().empty());
    const Node& piece = *pieces->Pieces().front().node;
    Seconds(0.9f);
    EXPECT_GT(glm::length(piece.LocalPosition()), 0.5f);
    // Brings the total to 2.4 s, by which time the burst has ended and its first piece has faded
    // out completely.
    Seconds(1.5f);
    EXPECT_FALSE(pieces->IsPlaying());
    EXPECT_EQ(pieces->Pieces().front().graphic->Alpha(), 0.0f);
    // Switched off and on again, it plays from the centre once more.
    burst->SetActive(false);
    burst->SetActive(true);
    EXPECT_TRUE(pieces->IsPlaying());
    EXPECT_LT(glm::length(piece.LocalPosition()), 0.01f);
}

TEST_F(Module_EffectTest, TheScissorSparkleIsMadeUnderTheEffectsParentAndGlitters) {
    Node* sparkle = effect.Create(EffectType::Scissor, 0);
    ASSERT_NE(sparkle, nullptr);
    EXPECT_EQ(sparkle->Name(), "Effect_Scissor");
    EXPECT_EQ(sparkle->Parent(), &effect.EffectsParent());
    EXPECT_EQ(sparkle->LocalPosition(), Vec3(0));
    // Quat takes w first, so this is the identity. With a zero position as well, the sparkle sits
    // exactly where its parent is.
    EXPECT_EQ(sparkle->LocalRotation(), Quat(1, 0, 0, 0));
    Seconds(0.3f);
    auto* ps = sparkle->GetComponent<ParticleSystem>();
    ASSERT_NE(ps, nullptr);
    EXPECT_GT(ps->ParticleCount(), 0u);
    // The first sparkle is still alive here, so a different pointer proves a second node and not a
    // reused address.
    EXPECT_NE(effect.Create(EffectType::Scissor, 0), sparkle); // a new one each time
}

TEST_F(Module_EffectTest, TheUnlockBurstAppearsAtItsPointAndIsGoneTwoSecondsLater) {
    panels.Open<UIEffectPanel>(PanelLayer::BelowPage);
    const Vec3 at(0.3f, -0.2f, 0.0f);
    // The unlock burst is asked for through the bus, not through Create, so this also covers the
    // module's own subscription.
    bus.Publish(Event_Effect_Unlock{at});
    Node* unlock = Panel().Root().Find("Effect_Unlock");
    ASSERT_NE(unlock, nullptr);
    // Compares world positions, because the event carries a world point while the burst hangs
    // under the panel's root.
    EXPECT_LT(glm::length(unlock->Position() - at), 1e-4f);
    EXPECT_EQ(unlock->LocalScale(), Vec3(Module_Effect::UnlockScale));
    EXPECT_EQ(unlock->Layer(), UIEffectPanel::UiLayer);
    auto token = unlock->LifeToken();
    // 114 frames end just before the two seconds are up, and the 12 added below end just after, at
    // 2.1 s.
    Seconds(1.9f);
    EXPECT_FALSE(token.expired());
    Seconds(0.2f);
    EXPECT_TRUE(token.expired());
}

TEST_F(Module_EffectTest, AValueOutsideTheKindsCreatesNothing) {
    // The cast makes a value that names no kind. It must be turned away before any side effect, so
    // no panel opens and no clip plays.
    EXPECT_EQ(effect.Create(static_cast<EffectType>(7), 0), nullptr);
    EXPECT_FALSE(panels.IsOpen<UIEffectPanel>());
    EXPECT_TRUE(sounds.empty());
}
} // namespace
} // namespace atelier
