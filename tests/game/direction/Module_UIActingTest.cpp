#include "game/direction/Module_UIActing.hpp"

#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/Panel.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/content/Module_PlayerPrefs.hpp"
#include "game/panels/UIBlackMaskPanel.hpp"
#include "game/startup/Module_DataInGame.hpp"
#include "game/startup/events/Event_1Of3.hpp"
#include "game/startup/events/Event_BigLevelEnd.hpp"
#include "game/startup/events/Event_GameStateChange.hpp"
#include "game/startup/settings/Module_SceneIndex.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace atelier {
namespace {
// A stand-in registered under a real panel's name: it only tells when it opens and closes.
class NamedPanel final : public Panel {};

// The real panel manager with stand-ins for the level panels; the manager's observer writes what
// was opened and closed. Time runs in frames of 1/60 s.
class Module_UIActingTest : public ::testing::Test {
protected:
    static constexpr float kFrame = 1.0f / 60.0f;

    Module_UIActingTest() {
        logger.SetKeepLines(true);
        save.Initialize();
        for (const char* name : {"UIPlayingPanel", "UISuccessPanel", "UIEffectPanel"})
            panels.RegisterNamed(name, [] { return std::make_unique<NamedPanel>(); });
        panels.Register<UIBlackMaskPanel>(
            [this] { return std::make_unique<UIBlackMaskPanel>(scheduler, tweens); });
        panels.SetObserver([this](std::string_view op, std::string_view panel, PanelLayer layer) {
            journal.push_back(std::string(op) + " " + std::string(panel) + " " +
                              std::string(ToString(layer)));
        });
        acting.Initialize();
    }
    ~Module_UIActingTest() override { acting.Dispose(); }

    void Frame() {
        time.BeginFrame(kFrame);
        scheduler.Update();
        scheduler.EndOfFrame();
    }
    // Frames until the entry appears (at most 5 s); the seconds that took.
    float Until(const std::string& entry) {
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
    Module_UIActing acting{bus, panels, scheduler, sceneIndex, inGame, logger};
    std::vector<std::string> journal;
};

TEST_F(Module_UIActingTest, AfterSuccessThePlayingPanelStays071ThenNothingFor02ThenTheSuccessPanel) {
    panels.OpenNamed("UIPlayingPanel", PanelLayer::Common);
    journal.clear();
    State(GameStateChange::Success);
    EXPECT_NEAR(Until("close UIPlayingPanel common"), 0.71f, 0.04f);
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
}

TEST_F(Module_UIActingTest, BigLevelEndSetsTheFurnitureFlagEvenThoughItsPanelIsNotThereAndSaysSo) {
    bus.Publish(Event_BigLevelEnd{3});
    EXPECT_TRUE(inGame.m_ShouldAutoOpenFurniturePanel);
    EXPECT_TRUE(Logged("UIDayRewardPanel"));
    bus.Publish(Event_1Of3{});
    EXPECT_TRUE(Logged("UILotteryPanel"));
    EXPECT_TRUE(panels.OpenPanels().empty());
}
} // namespace
} // namespace atelier
