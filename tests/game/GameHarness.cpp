/*
 * Runs a headless Application over a temporary folder of its own and lets a test move it on frame
 * by frame. The constructor starts listening for the start button and then attaches the game; from
 * there time passes only through Frame. RunUntil is the waiting loop under ReachShop and
 * StartLevel, and StartLevel goes on from the shop by publishing a state change on the bus. The
 * main container's services can be used only once the main scene is loaded, and Main throws before
 * that.
 */
#include "GameHarness.hpp"

#include "engine/render/Camera.hpp"
#include "game/play/Module_Controller.hpp"
#include "game/play/StepRegistry.hpp"
#include "game/presentation/StageRigObjects.hpp"
#include "game/types/events/Event_GameStateChange.hpp"
#include "game/types/events/Event_ShowStartButton.hpp"

#include <random>
#include <stdexcept>

namespace atelier::gametest {
namespace {
AppOptions OptionsFor(const HarnessOptions& h, const std::filesystem::path& dir) {
    AppOptions o;
    o.mode = RunMode::Headless;
    o.dataDir = (dir / "data").string();
    o.seed = h.seed;
    // The shipped assets lie at the top of the source tree, beside tests/.
    const std::filesystem::path source = std::filesystem::path(ATELIER_SOURCE_ASSET_DIR).parent_path();
    if (!h.assetOverlay.empty()) o.assetOverlay = (source / h.assetOverlay).string();
    return o;
}
} // namespace

// The random suffix keeps harnesses running side by side out of each other's saved data.
GameHarness::GameHarness(HarnessOptions options)
    : m_dir(std::filesystem::temp_directory_path() / ("atelier-harness-" + std::to_string(std::random_device{}()))) {
    std::filesystem::create_directories(m_dir);
    m_app = std::make_unique<Application>(OptionsFor(options, m_dir));
    // Subscribed before Attach, so a start button shown early is not missed.
    m_startWatch = m_app->Bus().Subscribe<Event_ShowStartButton>([this](const Event_ShowStartButton&) { m_startButton = true; });
    m_app->Attach(m_game);
}

GameHarness::~GameHarness() {
    // The order matters: the subscription ends while the bus still exists, and the folder goes
    // only after the application that uses it.
    m_startWatch.Dispose();
    m_app->Detach();
    m_app.reset();
    std::error_code ignored;
    std::filesystem::remove_all(m_dir, ignored);
}

Container& GameHarness::Init() {
    if (!m_game.InitContainer()) throw std::logic_error("harness: the start-up scene is not loaded yet");
    return *m_game.InitContainer();
}

Container& GameHarness::Main() {
    if (!m_game.MainContainer()) throw std::logic_error("harness: the main scene is not loaded yet");
    return *m_game.MainContainer();
}

void GameHarness::Frames(int n) {
    for (int i = 0; i < n; ++i) Frame();
}

// Adding a half rounds to the nearest frame, so a product just under a whole number loses none.
void GameHarness::Seconds(float seconds) { Frames(static_cast<int>(seconds * 60.0f + 0.5f)); }

bool GameHarness::RunUntil(const std::function<bool()>& done, float limitSeconds) {
    for (int i = 0; i < static_cast<int>(limitSeconds * 60); ++i) {
        if (done()) return true;
        Frame();
    }
    // The last frame may have met the condition, so it is checked once more.
    return done();
}

bool GameHarness::ReachShop(float limitSeconds) {
    return RunUntil([this] { return m_startButton; }, limitSeconds);
}

bool GameHarness::StartLevel(float limitSeconds) {
    if (!ReachShop(limitSeconds)) return false;
    // The limit applies to each of the two waits, so the call may take twice as long.
    m_app->Bus().Publish(Event_GameStateChange{GameStateChange::Start});
    return RunUntil(
        [this] {
            const auto kind = Get<Module_Controller>().CurrentStateKind();
            return kind && Get<StepRegistry>().Find(*kind);
        },
        limitSeconds);
}

Vec2 GameHarness::ToTouch(const Vec3& world) {
    // The camera counts from the top left, as a screenshot does; the finger from the bottom left.
    const Vec3 p = Get<StageRigObjects>().mainCamera.WorldToScreenPoint(world, Vec2(720, Application::kReferenceHeight));
    return Vec2(p.x, Application::kReferenceHeight - p.y);
}
} // namespace atelier::gametest
