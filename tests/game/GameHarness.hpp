#pragma once
// The game as it runs, for tests: the real application and the real installers' containers (the
// start-up scene's and the main scene's), headless, so with the null renderer, silent audio and
// the scripted finger. Time runs only when the test steps frames. A test of a step, a panel or a
// director sets up in a few lines:
//
//   GameHarness game({.assetOverlay = "tests/e2e/cut_level.assets"});
//   ASSERT_TRUE(game.StartLevel());            // shop, customer, Start, the first step entered
//   game.Touches().Down(game.ToTouch(world));  // then Frames / RunUntil and look at the services
#include "engine/app/Application.hpp"
#include "engine/di/Container.hpp"
#include "engine/input/ScriptedTouches.hpp"
#include "game/startup/GameApp.hpp"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace atelier::gametest {
struct HarnessOptions {
    std::string assetOverlay; // relative to the source tree, like the e2e scripts' overlays
    std::uint64_t seed = 1;
};

class GameHarness {
public:
    explicit GameHarness(HarnessOptions options = {});
    ~GameHarness();
    GameHarness(const GameHarness&) = delete;
    GameHarness& operator=(const GameHarness&) = delete;

    Application& App() { return *m_app; }
    GameApp& Game() { return m_game; }
    Container& Init();
    // The main scene's container (which also finds the start-up scene's services).
    Container& Main();
    template <class T> T& Get() { return Main().Resolve<T>(); }

    void Frame() { m_app->Frame(Application::kFixedDelta); }
    void Frames(int n);
    void Seconds(float seconds);
    // Frames until `done` holds (checked before each frame); false after `limitSeconds`.
    bool RunUntil(const std::function<bool()>& done, float limitSeconds = 30);

    // The main scene is up and the customer waits at the counter with the start button shown.
    bool ReachShop(float limitSeconds = 20);
    // From the shop: Start, as the start button does, until the level's first step is entered.
    bool StartLevel(float limitSeconds = 20);

    ScriptedTouches& Touches() { return m_app->Touches(); }
    // Where a world point appears to the finger through the main camera (origin bottom left).
    Vec2 ToTouch(const Vec3& world);

private:
    std::filesystem::path m_dir;
    std::unique_ptr<Application> m_app;
    GameApp m_game;
    bool m_startButton = false;
    Disposable m_startWatch;
};
} // namespace atelier::gametest
