#include "game/direction/Module_UIActing.hpp"

#include "engine/app/FrameLoop.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "engine/scene/Node.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/panels/UIDayRewardPanelData.hpp"
#include "game/panels/UIPermanentPanel.hpp"
#include "game/panels/UIStorePanelData.hpp"
#include "game/panels/UIUnlockPanelData.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_1Of3.hpp"
#include "game/types/events/Event_BigLevelEnd.hpp"
#include "game/types/events/Event_CollectCoin.hpp"
#include "game/types/events/Event_PlayVibration.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_UI_OpenStorePanel.hpp"
#include "game/types/events/Event_UnlockObjScreen.hpp"
#include "game/settings/Module_SceneIndex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace atelier {
namespace {
// A stand-in registered under a real panel's name: it only tells when it opens and closes.
class NamedPanel final : public Panel {};
// A stand-in that keeps the data it was opened with.
class DataPanel final : public Panel {
public:
    // Held as std::any, as it was passed in; the test's any_cast throws if the panel was opened
    // with another type.
    std::any data;
    void OnOpen(const std::any& d) override { data = d; }
};

// Writes down what is played; plays nothing.
class RecordingAudio final : public AudioPlayer {
public:
    struct Music {
        std::string name;
        bool loop;
        bool allowMusicOff;
        float volume;
    };
    std::vector<std::string> sounds;
    std::vector<Music> music;

    std::shared_ptr<AudioSource> PlaySound(std::string_view name, bool) override {
        sounds.emplace_back(name);
        return nullptr;
    }
    void PlayMusic(std::string_view name, bool loop, bool allowMusicOff, float volume) override {
        music.push_back({std::string(name), loop, allowMusicOff, volume});
    }
    void StopMusic() override {}
    void StopAllSounds() override {}
    void SetMasterSwitch(bool) override {}
    bool MasterSwitch() const override { return true; }
    void SetMusicOn(bool) override {}
    bool MusicOn() const override { return true; }
    void SetMusicVolume(float) override {}
    float MusicVolume() const override { return 1; }
    std::string CurrentMusic() const override { return music.empty() ? "" : music.back().name; }
    float MusicGain() const override { return 0; }
    std::size_t PlayingSoundCount() const override { return 0; }
    void SetPlayObserver(PlayObserver) override {}
};

// The real panel manager with stand-ins for the level panels; the manager's observer writes what
// was opened and closed. Time runs in frames of 1/60 s.
class Module_UIActingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    Module_UIActingTest() {
        // Logged reads back the kept lines, so keeping must be on before the first event.
        logger.SetKeepLines(true);
        save.Initialize();
        // UIDayRewardPanel and UILotteryPanel are not registered here; the test of the missing
        // panels depends on that.
        for (const char* name : {"UIPlayingPanel", "UISuccessPanel", "UIEffectPanel"})
            panels.RegisterNamed(name, [] { return std::make_unique<NamedPanel>(); });
        panels.Register<UIPermanentPanel>([this] { return std::make_unique<UIPermanentPanel>(save); });
        panels.Register<UIBlackMaskPanel>(
            [this] { return std::make_unique<UIBlackMaskPanel>(scheduler, tweens); });
        // Writes lines such as "open UIPlayingPanel common": the operation, the panel and its
        // layer.
        panels.SetObserver([this](std::string_view op, std::string_view panel, PanelLayer layer) {
            journal.push_back(std::string(op) + " " + std::string(panel) + " " +
                              std::string(ToString(layer)));
        });
        acting.Initialize();
    }
    // Disposed here, while the bus, panels and scheduler that acting was built with still exist.
    ~Module_UIActingTest() override { acting.Dispose(); }

    // A new FrameLoop is made for each frame; time, scheduler and panels are members, so they
    // carry the clock and the open panels on.
    void Frame() { FrameLoop({.time = time, .scheduler = &scheduler, .panels = &panels}).Frame(); }
    // Frames until the entry appears (at most 5 s); the seconds that took.
    float Until(const std::string& entry) {
        // A line already in the journal is found at once and gives 0 seconds, so a test clears the
        // journal before it waits for a line that may have been written earlier.
        int frames = 0;
        while (std::find(journal.begin(), journal.end(), entry) == journal.end() && frames < 300) {
            Frame();
            ++frames;
        }
        EXPECT_NE(std::find(journal.begin(), journal.end(), entry), journal.end()) << entry;
        return static_cast<float>(frames) * kFrame;
    }
    void State(GameStateChange state) { bus.Publish(Event_GameStateChange{state}); }
    bool Logged(const std::string& part) const {
        return std::any_of(logger.Lines().begin(), logger.Lines().end(),
                           [&](const std::string& l) { return l.find(part) != std::string::npos; });
    }

    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    EventBus bus;
    Logger logger;
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Module_DataSave save{prefs, readOnly, logger};
    Module_DataInGame inGame{save};
    Module_SceneIndex sceneIndex;
    PanelManager panels;
    Random random{7};
    RecordingAudio audio;
    Module_UIActing acting{bus, panels, scheduler, tweens, random, audio, save, sceneIndex, inGame, logger};
    std::vector<std::string> journal;
};

TEST_F(Module_UIActingTest, AfterSuccessThePlayingPanelStays071ThenNothingFor02ThenTheSuccessPanel) {
    panels.OpenNamed("UIPlayingPanel", PanelLayer::Common);
    journal.clear();
    State(GameStateChange::Success);
    EXPECT_NEAR(Until("close UIPlayingPanel common"), 0.71f, 0.04f);
    // Between the two panels there is a gap of 0.2 s with nothing open, so the success panel
    // arrives about 0.91 s after the event.
    EXPECT_TRUE(panels.OpenPanels().empty());
    EXPECT_NEAR(Until("open UISuccessPanel common"), 0.2f, 0.04f);
    State(GameStateChange::NextLevelPart1);
    EXPECT_FALSE(panels.IsOpenNamed("UISuccessPanel"));
}

TEST_F(Module_UIActingTest, StartSwapsInThePlayingPanelAndTheMainSceneOpensTheEffectPanelAfter02) {
    State(GameStateChange::Start);
    EXPECT_TRUE(panels.IsOpenNamed("UIPlayingPanel"));
    EXPECT_NEAR(Until("open UIBlackMaskPanel common"), 0.01f, 0.02f);
    journal.clear();
    State(GameStateChange::InitMainScene);
    EXPECT_NEAR(Until("open UIEffectPanel belowpage"), 0.2f, 0.04f);
    EXPECT_TRUE(panels.IsOpen<UIPermanentPanel>());
    EXPECT_EQ(panels.Get<UIPermanentPanel>()->Layer(), PanelLayer::Forward);
    // The list is never cleared in this test, so one entry means that Start and InitMainScene
    // together asked for music once.
    ASSERT_EQ(audio.music.size(), 1u);
    EXPECT_EQ(audio.music[0].name, "背景_AudBb");
    EXPECT_TRUE(audio.music[0].loop);
    EXPECT_TRUE(audio.music[0].allowMusicOff);
    EXPECT_FLOAT_EQ(audio.music[0].volume, 0.5f);
}

TEST_F(Module_UIActingTest, TheCounterShowsTheSavedTotalAtOnceAndEveryChange) {
    save.Coin() = 120;
    auto& counter = panels.Open<UIPermanentPanel>(PanelLayer::Forward);
    // No frame is run in this test: the text has to be right as soon as the panel is open, and
    // again as soon as the total is assigned.
    EXPECT_EQ(counter.Text_Coin().GetText(), "120");
    save.Coin() = 135;
    EXPECT_EQ(counter.Text_Coin().GetText(), "135");
    save.Coin() = 0;
    EXPECT_EQ(counter.Text_Coin().GetText(), "0");
}

TEST_F(Module_UIActingTest, TheCounterIsHiddenWhileALevelIsPlayedAndShownWithTheSuccessPanel) {
    auto& counter = panels.Open<UIPermanentPanel>(PanelLayer::Forward);
    State(GameStateChange::Start);
    EXPECT_FALSE(counter.CoinGroup().ActiveSelf());
    State(GameStateChange::Success);
    Until("close UIPlayingPanel common");
    // The counter stays hidden through the gap; it comes back with the success panel, not with the
    // close of the playing panel.
    EXPECT_FALSE(counter.CoinGroup().ActiveSelf());
    Until("open UISuccessPanel common");
    EXPECT_TRUE(counter.CoinGroup().ActiveSelf());
}

// Copies of the icon fly loose under the panel's root; the template sits in the coin group.
int FlyingCopies(const UIPermanentPanel& counter) {
    int n = 0;
    // Only direct children of the root are counted. A coin that has landed may still be in the
    // list until its destruction is carried out, so pending ones are left out.
    for (const auto& child : counter.Root().Children())
        if (child->Name() == "Img_Coin" && !child->IsDestroyPending()) ++n;
    return n;
}

TEST_F(Module_UIActingTest, AnyAmountFlies20CoinsIntoTheIconEachGoneAfterItsFlightAndTheSoundOnceAfter1s) {
    auto& counter = panels.Open<UIPermanentPanel>(PanelLayer::Forward);
    const Vec3 icon = counter.Img_Coin().GetNode().Position();
    const Vec3 start(10, 20, 0);
    ASSERT_GT(glm::distance(icon, start), 50.0f); // else landing on the icon proves nothing
    int landed = 0;
    auto vibrations = bus.Subscribe<Event_PlayVibration>([&](const Event_PlayVibration& e) {
        EXPECT_EQ(e.m_HapticTypes, HapticTypes::LightImpact);
        ++landed;
        // The coin that lands now is on the icon.
        float nearest = 1e9f;
        // The check needs the landing coin to be not yet marked for destruction when the vibration
        // is sent. The nearest copy must then be within 1 unit of the icon.
        for (const auto& child : counter.Root().Children())
            if (child->Name() == "Img_Coin" && !child->IsDestroyPending())
                nearest = std::min(nearest, glm::distance(child->Position(), icon));
        EXPECT_LT(nearest, 1.0f);
    });
    // The amount must not change the number of coins: 1 and 100000 both fly 20.
    for (int amount : {1, 100000}) {
        SCOPED_TRACE(amount);
        landed = 0;
        audio.sounds.clear();
        bus.Publish(Event_CollectCoin{amount, start});
        int peak = 0;
        float soundAt = -1;
        // 150 frames are 2.5 s, enough for the sound at 1 s and for all 20 landings.
        for (int frame = 1; frame <= 150; ++frame) {
            Frame();
            // Copies are counted after each frame, so the peak is the largest number in the air at
            // the end of a frame.
            peak = std::max(peak, FlyingCopies(counter));
            if (soundAt < 0 && !audio.sounds.empty()) soundAt = static_cast<float>(frame) * kFrame;
        }
        EXPECT_EQ(landed, 20);
        EXPECT_LE(peak, 20);
        EXPECT_GT(peak, 0);
        EXPECT_EQ(FlyingCopies(counter), 0);
        EXPECT_EQ(audio.sounds, std::vector<std::string>{"收集钞票_AudFre"});
        // soundAt is the frame count times 1/60 s; the expected frame is the 61st, about 1.017 s.
        EXPECT_NEAR(soundAt, 1.0f + kFrame, 0.04f);
    }
}

TEST_F(Module_UIActingTest, ACoinFlightWithoutAStartPointOrCounterSaysSoAndFliesNothing) {
    int landed = 0;
    auto vibrations = bus.Subscribe<Event_PlayVibration>([&](const Event_PlayVibration&) { ++landed; });
    bus.Publish(Event_CollectCoin{50, std::nullopt});
    // Checked before the second event, so the message belongs to the missing start point.
    EXPECT_TRUE(Logged("UISuccessPanel"));
    bus.Publish(Event_CollectCoin{50, Vec3(0)});
    // Runs 2.5 s, past the 1 s mark of the sound, so a late coin or sound would be caught.
    for (int frame = 0; frame < 150; ++frame) Frame();
    EXPECT_TRUE(Logged("UIPermanentPanel"));
    EXPECT_EQ(landed, 0);
    EXPECT_TRUE(audio.sounds.empty());
}

TEST_F(Module_UIActingTest, BigLevelEndSetsTheFurnitureFlagEvenThoughItsPanelIsNotThereAndSaysSo) {
    bus.Publish(Event_BigLevelEnd{3});
    EXPECT_TRUE(inGame.m_ShouldAutoOpenFurniturePanel);
    EXPECT_TRUE(Logged("UIDayRewardPanel"));
    bus.Publish(Event_1Of3{});
    EXPECT_TRUE(Logged("UILotteryPanel"));
    EXPECT_TRUE(panels.OpenPanels().empty());
}
TEST_F(Module_UIActingTest, OffersAfterALevelOpenOnThePopUpLayerWithTheirData) {
    DataPanel* unlock = nullptr;
    DataPanel* store = nullptr;
    DataPanel* day = nullptr;
    panels.RegisterNamed("UIUnlockPanel", [&] { auto p = std::make_unique<DataPanel>(); unlock = p.get(); return p; });
    panels.RegisterNamed("UIStorePanel", [&] { auto p = std::make_unique<DataPanel>(); store = p.get(); return p; });
    panels.RegisterNamed("UIDayRewardPanel", [&] { auto p = std::make_unique<DataPanel>(); day = p.get(); return p; });

    Sprite picture;
    picture.name = "工具_喷漆罐_2";
    // The event carries only the address of picture, so the sprite has to outlive the call.
    bus.Publish(Event_UnlockObjScreen{&picture});
    // Still null if the factory never ran; stopping here avoids reading through it.
    ASSERT_NE(unlock, nullptr);
    EXPECT_EQ(std::any_cast<UIUnlockPanelData>(unlock->data).m_UnlockSprite.name, "工具_喷漆罐_2");

    SingleUnlockObj arriving;
    arriving.m_UnlockId = "4_2_2";
    bus.Publish(Event_UI_OpenStorePanel{arriving});
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(std::any_cast<UIStorePanelData>(store->data).m_SingleUnlockObj.m_UnlockId, "4_2_2");

    bus.Publish(Event_BigLevelEnd{3});
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(std::any_cast<UIDayRewardPanelData>(day->data).m_Day, 3);
    EXPECT_TRUE(inGame.m_ShouldAutoOpenFurniturePanel);

    for (const char* name : {"UIUnlockPanel", "UIStorePanel", "UIDayRewardPanel"})
        EXPECT_NE(std::find(journal.begin(), journal.end(), std::string("open ") + name + " popup"), journal.end())
            << name;
}
} // namespace
} // namespace atelier
