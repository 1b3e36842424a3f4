// Plays the game off-screen into the shop, shows the start panel for the first customer, then makes
// the next customer a VIP, shows her offer, declines it and shows the start button for the customer
// after her. Writes PNGs:
//   preview_start_panel OUT_DIR
// (start_panel, start_panel_vip_offer, start_panel_vip_close, start_panel_after_decline).
#include "engine/platform/AppOptions.hpp"
#include "engine/app/Application.hpp"
#include "engine/app/GameHost.hpp"
#include "engine/di/Container.hpp"
#include "engine/flow/EventBus.hpp"
#include "game/startup/GameApp.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/types/events/Event_GameStateChange.hpp"

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>

using namespace atelier;

namespace {
constexpr const char* kScript = R"(# The first customer walks in; the start panel waits for her.
until Event_GameStateChange _GameStateChange=InitMainScene within 10
until Event_ShowStartButton within 10
wait 0.8
expect panels.UIStartPanel == common
screenshot start_panel
# The next customer is a VIP: her offer, and its close button two seconds later.
emit Event_GameStateChange _GameStateChange=NextLevelPart1
until Event_ShowStartButton within 15
wait 0.6
expect ingame.IsVip == true
screenshot start_panel_vip_offer
wait 2
screenshot start_panel_vip_close
# Declined: she leaves, and the customer after her gets the start button.
press Btn_VIP_Close
until Event_ShowStartButton within 15
wait 0.8
screenshot start_panel_after_decline
press Btn_Start
expect panels.UIStartPanel == null
wait 0.5
quit
)";

// The game itself, plus, once, the choice of a VIP for the next customer (made before the data side
// reads it, as the success panel does after the levels that bring one).
class PreviewHost : public GameHost {
public:
    void Boot(Application& app) override {
        m_state = app.Bus().Subscribe<Event_GameStateChange>([this](const Event_GameStateChange& e) {
            if (e._GameStateChange != GameStateChange::NextLevelPart1 || m_vipMade || !m_game.InitContainer())
                return;
            if (auto* inGame = m_game.InitContainer()->TryResolve<Module_DataInGame>()) {
                m_vipMade = true;
                inGame->IsVip().SetValue(true);
            }
        });
        m_game.Boot(app);
    }
    void Tick() override { m_game.Tick(); }
    nlohmann::json Snapshot() override { return m_game.Snapshot(); }
    void Shutdown() override {
        m_state.Dispose();
        m_game.Shutdown();
    }

private:
    GameApp m_game;
    Disposable m_state;
    bool m_vipMade = false;
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: preview_start_panel OUT_DIR\n");
        return 2;
    }
    try {
        const std::filesystem::path out = std::filesystem::absolute(argv[1]);
        std::filesystem::create_directories(out);
        // A fresh player every run.
        const std::filesystem::path data = out / "data";
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        const std::filesystem::path script = out / "preview_start_panel.script";
        std::ofstream(script) << kScript;

        AppOptions options;
        options.mode = RunMode::Offscreen;
        options.dataDir = data.string();
        options.scriptPath = script.string();
        options.screenshotDir = out.string();
        options.tracePath = (out / "trace.jsonl").string();
        options.maxSeconds = 120;
        Application app(options);
        PreviewHost host;
        return app.Run(host);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preview_start_panel: %s\n", e.what());
        return 1;
    }
}
