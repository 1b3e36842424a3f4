/*
 * Builds the engine services in one constructor, then plays a game on them frame by frame. Each
 * frame goes through the FrameLoop, whose input, tick and render callbacks lead back here:
 * platform events and scripted touches become input, the game ticks, and the picture is drawn if
 * its pixels are used. BeginRun, StepRun and EndRun belong in that order, and Run calls them so
 * itself; they share m_running and m_runCode. Exceptions they catch end the run with exit code 1.
 * Log lines, bus events, panel changes and saves are written to the trace.
 */
#include "engine/app/Application.hpp"
#include "engine/app/StopSignal.hpp"

#include "engine/anim/AnimationAssetKinds.hpp"
#include "engine/audio/AudioTraceObserver.hpp"
#include "engine/audio/MixerAudioPlayer.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/storage/SqliteKeyValueStore.hpp"
#include "engine/ui/Canvas.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <fmt/format.h>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>

namespace atelier {
namespace {
// The path "-" reads standard input to its end. A file is opened in binary mode, so its line
// endings reach the parser unchanged.
std::string ReadScript(const std::string& path) {
    if (path == "-") {
        std::ostringstream ss;
        ss << std::cin.rdbuf();
        return ss.str();
    }
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error(fmt::format("script: cannot read '{}'", path));
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}
} // namespace

// m_options is declared before m_random, so the seed is read from the member after the move and
// not from the emptied parameter. The trace and the log sink come first, because the steps after
// them already log.
Application::Application(AppOptions options) : m_options(std::move(options)), m_random(m_options.seed) {
    m_trace.Open(m_options.tracePath);
    const bool traceOnStdout = m_options.tracePath == "-";
    m_log.SetKeepLines(false);
    m_log.AddSink([this, traceOnStdout](LogLevel level, std::string_view text) {
        m_trace.Write(level == LogLevel::Error ? "error" : "log", {{"text", text}});
        // With the trace on stdout the log is already there; otherwise it goes to stderr.
        if (!traceOnStdout) std::fprintf(stderr, "%.*s\n", static_cast<int>(text.size()), text.data());
    });
    // The runner exists only from BeginRun on; events published before that go to the trace alone.
    m_bus.SetPublishObserver([this](std::string_view type, const nlohmann::json& fields) {
        m_trace.Event(type, fields);
        if (m_runner) m_runner->OnEvent(type, fields);
    });
    m_panels.SetObserver([this](std::string_view op, std::string_view panel, PanelLayer layer) {
        m_trace.Write("panel", {{"op", op}, {"panel", panel}, {"layer", ToString(layer)}});
    });

    // May log a fallback warning, so it has to follow AddSink.
    M_createPlatform();
    const std::string assetDir = m_options.assetDir.empty() ? std::string(ATELIER_SOURCE_ASSET_DIR) : m_options.assetDir;
    m_assets = std::make_unique<AssetDatabase>(assetDir);
    if (!m_options.assetOverlay.empty()) m_assets->AddOverlay(m_options.assetOverlay);
    m_cache = std::make_unique<AssetCache>(*m_assets, &m_time);
    RegisterAnimationAssetKinds(*m_cache);
    m_cache->SetSizeOf<Prefab>([](const Prefab& p) { return p.RetainedBytes(); });
    // Follows the mode asked for in the options, not the one the platform ended up with.
    if (m_options.mode == RunMode::Headless) m_audio = std::make_unique<SilentAudioPlayer>(*m_cache, m_time, m_log);
    else {
        auto mixer = std::make_unique<MixerAudioPlayer>(*m_cache, m_time, m_log);
        // A plain pointer taken before ownership moves to m_audio; it stays valid as long as
        // m_audio holds the player, and it is null with the silent one.
        m_mixer = mixer.get();
        m_audio = std::move(mixer);
    }
    m_audio->SetPlayObserver(MakeAudioTraceObserver(m_trace));
    m_tweens = std::make_unique<TweenManager>();
    m_scheduler = std::make_unique<SequenceScheduler>(m_time, *m_tweens);
    m_stats = std::make_unique<RunStats>(m_trace, m_options.statsPath, m_options.statsEvery);
    M_setUpQuality();
    // Takes raw pointers to the services, so they must exist by now. m_frameLoop is the last
    // member declared and so the first destroyed, before the parts it points to.
    m_frameLoop = std::make_unique<FrameLoop>(FrameLoop::Parts{
        .time = m_time,
        .scheduler = m_scheduler.get(),
        .scenes = &m_scenes,
        .panels = &m_panels,
        .physics = m_physics.get(),
        .animation = &m_animation,
        .input =
            [this] {
                // Real and scripted touches go in before BeginFrame, and the UI is offered the
                // pointer after it. All this precedes the game's tick, so PointerOverUi() is up to
                // date when the game asks. Scripted touches advance by unscaled time, so a changed
                // time scale does not alter their pace.
                M_pumpPlatform();
                m_scriptedTouches.Advance(m_time.UnscaledDeltaTime());
                m_input.BeginFrame();
                M_routePointerToUi();
                m_cache->PumpAsync();
                if (m_mixer) m_mixer->Poll();
            },
        .tick =
            [this] {
                if (m_game) m_game->Tick();
            },
        .render = [this] { M_render(); },
        .stats = m_stats.get(),
    });

    // Parsed before anything runs, so a typo in a script costs no start-up.
    if (!m_options.scriptPath.empty()) m_script = Script::Parse(ReadScript(m_options.scriptPath));
}

Application::~Application() = default;

// Only a window run may fall back to headless, either because no display is announced or because
// creating the platform throws. The fallback changes the local mode and leaves m_options.mode as
// requested, so code that needs the real mode asks the platform.
void Application::M_createPlatform() {
    PlatformOptions po;
    po.screenshotDir = m_options.dataDir.empty() ? SqliteKeyValueStore::DefaultDataDir() : std::filesystem::path(m_options.dataDir);
    RunMode mode = m_options.mode;
#ifdef __EMSCRIPTEN__
    constexpr bool kDesktop = false; // the page's canvas is always there
#else
    constexpr bool kDesktop = true;
#endif
    if (kDesktop && mode == RunMode::Window && !std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) {
        // No desktop to open a window on: play on, headless, in real time.
        m_log.Warning("no display found: running headless (use --offscreen for screenshots)");
        mode = RunMode::Headless;
    }
    try {
        m_platform = std::make_unique<Platform>(mode, po, m_log);
    } catch (const std::exception& e) {
        // An off-screen run was asked for its pictures, so its failure goes to the caller instead
        // of turning into a run that draws nothing.
        if (mode != RunMode::Window) throw;
        m_log.Warning(fmt::format("no window ({}): running headless", e.what()));
        m_platform = std::make_unique<Platform>(RunMode::Headless, po, m_log);
    }
    m_platform->Renderer().UseScenes(m_scenes, &m_panels.UiScene());
}

// Needs m_platform and m_stats, so the constructor calls it after both are made. Without a chosen
// quality the start is High; a window then gets a governor that may change it, while an off-screen
// run stays at High.
void Application::M_setUpQuality() {
    if (m_platform->Mode() == RunMode::Headless) return;
    const RenderQuality start = m_options.quality.value_or(RenderQuality::High);
    ApplyRenderQuality(m_platform->Renderer().Settings(), start);
    m_stats->SetQuality(std::string(ToString(start)));
    if (!m_options.quality && m_platform->Mode() == RunMode::Window) m_qualityGovernor.emplace(start);
    m_log.Info(fmt::format("render: quality {}{}", ToString(start), m_qualityGovernor ? " (auto)" : ""));
}

// Frame calls this after EndFrame, because it reads the last wall time from the stats. Frames that
// were not drawn are left out, as their times say nothing about the cost of rendering.
void Application::M_adjustQuality() {
    if (!m_qualityGovernor || !m_lastFrameDrawn) return;
    const std::optional<RenderQuality> next = m_qualityGovernor->Frame(m_stats->LastWallMs());
    if (!next) return;
    ApplyRenderQuality(m_platform->Renderer().Settings(), *next);
    m_stats->SetQuality(std::string(ToString(*next)));
    m_trace.Write("quality", {{"level", ToString(*next)}});
    m_log.Info(fmt::format("render: quality {} (auto, from the frame times)", ToString(*next)));
}

void Application::M_pumpPlatform() {
    // Pointer events arrive in reference pixels with the origin top left; touches are y up.
    for (const PlatformEvent& e : m_platform->PumpEvents()) {
        // With a height of 1280, an event at y 100 becomes a touch at y 1180.
        const Vec2 p(e.position.x, kReferenceHeight - e.position.y);
        // Looked up before the switch changes the set. A move without a press, such as a hovering
        // mouse, is dropped.
        const bool held = m_heldFingers.count(e.finger) > 0;
        switch (e.type) {
        case PlatformEvent::Type::Quit: m_quit = true; break;
        case PlatformEvent::Type::PointerDown:
            m_input.FingerDown(e.finger, p);
            m_heldFingers.insert(e.finger);
            break;
        case PlatformEvent::Type::PointerMove: if (held) m_input.FingerMove(e.finger, p); break;
        case PlatformEvent::Type::PointerUp:
            m_input.FingerUp(e.finger, p);
            m_heldFingers.erase(e.finger);
            break;
        // The release may never arrive once the focus is gone, so held fingers are cancelled here.
        // Their later moves are ignored until a new press.
        case PlatformEvent::Type::FocusLost:
            for (int finger : m_heldFingers) m_input.FingerCancel(finger);
            m_heldFingers.clear();
            break;
        default: break;
        }
    }
    if (m_platform->QuitRequested()) m_quit = true;
}

bool Application::DrawsOnlyReadFrames() const {
#ifdef __EMSCRIPTEN__
    // A scripted run in the browser is a test: like an off-screen run it draws what it reads.
    const bool scriptedPage = m_platform->Mode() == RunMode::Window && m_runner.has_value();
#else
    const bool scriptedPage = false;
#endif
    return !m_options.drawEveryFrame && (m_platform->Mode() == RunMode::Offscreen || scriptedPage);
}

// Script commands run before a frame, so a screenshot reads the frame played just before it. The
// frame is therefore needed if the runner says a screenshot may start before the next one; without
// a runner the answer is no.
bool Application::M_framePixelsUsed() const {
    if (!DrawsOnlyReadFrames()) return true;
    return m_runner && m_runner->MayStartBeforeNextFrame("screenshot", m_time.UnscaledTime());
}

void Application::M_render() {
    // Cleared first, so that a headless or skipped frame leaves it false; only M_draw sets it.
    m_lastFrameDrawn = false;
    if (m_platform->Mode() == RunMode::Headless) return;
    if (!M_framePixelsUsed()) {
        m_platform->Renderer().SkipFrame();
        return;
    }
    M_draw();
}

// The draw list is rebuilt from the panels and handed over before Render. Besides M_render,
// M_screenshot calls this for a frame that was skipped.
void Application::M_draw() {
    m_uiDrawList.Clear();
    m_panels.BuildDrawList(m_uiDrawList);
    m_platform->Renderer().DrawUi(m_uiDrawList);
    m_platform->Renderer().Render();
    m_lastFrameDrawn = true;
}

void Application::M_screenshot(const std::string& name) {
    // The name becomes a file in the screenshot folder with ".png" added. A slash or two dots in a
    // row are refused, even in a name like "a..b".
    if (name.empty() || name.find('/') != std::string::npos || name.find("..") != std::string::npos)
        throw std::runtime_error(fmt::format("screenshot: '{}' is not a plain file name", name));
    if (m_platform->Mode() == RunMode::Headless)
        throw std::runtime_error("screenshot: headless runs draw nothing; use --offscreen");
    const std::filesystem::path dir = m_options.screenshotDir.empty() ? std::filesystem::path(".") : std::filesystem::path(m_options.screenshotDir);
    std::filesystem::create_directories(dir);
    // The loop draws the frames a screenshot may read (M_framePixelsUsed); should that guess
    // ever miss, the frame is drawn now, from the state it left.
    if (!m_lastFrameDrawn && m_time.FrameCount() > 0) M_draw();
    const auto file = dir / (name + ".png");
    if (!m_platform->Renderer().SaveScreenshot(file))
        throw std::runtime_error(fmt::format("screenshot: could not write {}", file.string()));
    m_log.Info(fmt::format("screenshot {}", file.string()));
}

KeyValueStore& Application::Store() {
    if (!m_store) OpenStore();
    return *m_store;
}

void Application::OpenStore() {
    const std::filesystem::path dir = m_options.dataDir.empty() ? SqliteKeyValueStore::DefaultDataDir() : std::filesystem::path(m_options.dataDir);
    auto store = std::make_unique<SqliteKeyValueStore>(dir / std::string(SqliteKeyValueStore::FileName), m_log);
    // Set before the store is handed out, so the first write is traced too.
    store->SetWriteObserver([this](std::string_view key, const StoredValue& value) {
        m_trace.Write("save", {{"key", key}, {"value", ToJson(value)}});
    });
    // Assigned last: if opening throws, m_store stays empty and the next Store() tries again.
    m_store = std::move(store);
}

void Application::Frame(float dt) {
    m_stats->BeginFrame();
    m_frameLoop->Frame(dt);
    // A headless run has no picture to wait for, so its frames count as presented without being
    // drawn.
    const bool presented = m_lastFrameDrawn || m_platform->Mode() == RunMode::Headless;
    m_stats->EndFrame(m_lastFrameDrawn ? &m_platform->Renderer().LastFrameStats() : nullptr);
    if (presented) m_stats->MarkFirstFrame();
    M_adjustQuality();
}

void Application::M_routePointerToUi() {
    // The UI sees a touch first; the world only gets the touches the UI did not catch.
    if (m_input.TouchCount() == 0 && !m_input.PointerUp()) return;
    const Vec2 p = m_input.PointerPosition();
    // The canvas counts y from the top, so the flip made for touches is undone.
    const Vec2 screen(p.x, kReferenceHeight - p.y);
    // Decided only at the press and kept until the release, so a touch that began on a control
    // stays with the UI even when it slides off.
    if (m_input.PointerDown()) m_pointerOverUi = m_panels.GetCanvas().PointerDown(screen);
    if (m_input.PointerUp()) {
        m_panels.GetCanvas().PointerUp(screen);
        m_pointerOverUi = false;
    }
}

// With a runner the failure is the script's, and StepRun turns it into the exit code. Otherwise
// the first message is kept, later ones are dropped, and the next StepRun ends the run.
void Application::Fail(const std::string& message) {
    if (m_runner) {
        m_runner->Fail(message);
        return;
    }
    if (m_failure.empty()) {
        m_failure = message;
        m_trace.Error(message);
    }
    m_quit = true;
}

void Application::M_runTouch(const ScriptCommand& c) {
    // Text that is not a number counts as 0, while a missing argument throws from at().
    auto num = [&](std::size_t i) { return static_cast<float>(std::atof(c.args.at(i).c_str())); };
    // Scripts give points as in a screenshot (origin top left, y down); touches are y up.
    auto at = [&](std::size_t i) { return Vec2(num(i), kReferenceHeight - num(i + 1)); };
    // The three world coordinates pass through the game's projection, which answers with y down,
    // so the result is flipped like any script point.
    if (c.name.ends_with("-world")) {
        if (!m_worldToScreen) throw std::runtime_error(fmt::format("{}: there is no main camera yet", c.name));
        const Vec2 s = m_worldToScreen(Vec3(num(0), num(1), num(2)));
        const Vec2 p(s.x, kReferenceHeight - s.y);
        if (c.name == "tap-world") m_scriptedTouches.Tap(p);
        else if (c.name == "down-world") m_scriptedTouches.Down(p);
        else m_scriptedTouches.Move(p);
        return;
    }
    // A drag takes five numbers: start x and y, end x and y, and a last one passed on to Drag.
    if (c.name == "down") m_scriptedTouches.Down(at(0));
    else if (c.name == "move") m_scriptedTouches.Move(at(0));
    else if (c.name == "up") m_scriptedTouches.Up();
    else if (c.name == "tap") m_scriptedTouches.Tap(at(0));
    else if (c.name == "drag") m_scriptedTouches.Drag(at(0), at(2), num(4));
}

// Makes no script runner and catches nothing, so an exception from Boot reaches the caller.
void Application::Attach(GameHost& game) {
    m_game = &game;
    game.Boot(*this);
}

void Application::Detach() {
    if (!m_game) return;
    GameHost& game = *m_game;
    // Cleared before Shutdown, so a second Detach does nothing, even if the first one threw.
    m_game = nullptr;
    game.Shutdown();
}

// If booting fails, the first StepRun returns false and EndRun still shuts the game down.
int Application::Run(GameHost& game) {
    BeginRun(game);
    // A window without a script keeps to real time: each frame advances the game by the wall
    // time it took (clamped, so a stall is not a jump), so a slow machine shows fewer frames, not
    // slow motion. Scripts and headless runs step fixed frames as fast as the machine allows.
    const bool paced = RealTime();
    // The earliest start of the coming frame. After a 40 ms frame it moves up to the present, so
    // lost time is not made up by a burst of short frames.
    auto next = std::chrono::steady_clock::now();
    while (StepRun()) {
        if (!paced) continue;
        // Never faster than 60 frames a second; a slow frame starts the next at once.
        next = std::max(next + std::chrono::microseconds(16667), std::chrono::steady_clock::now());
        std::this_thread::sleep_until(next);
    }
    return EndRun();
}

// BeginRun creates the runner, so the answer holds for a scripted run only after that.
bool Application::RealTime() const {
    return !m_runner && m_platform && m_platform->Mode() == RunMode::Window;
}

void Application::BeginRun(GameHost& game) {
    m_runCode = 0;
    m_running = false;
    try {
        // Set before Boot, so that EndRun also shuts down a game whose Boot threw.
        m_game = &game;
        if (m_script) {
            // Must exist before Boot, since AddScriptCommand drops a handler when there is no
            // runner. The game is captured by reference and has to outlive the run.
            m_runner.emplace(std::move(*m_script), m_trace, [&game] { return game.Snapshot(); });
            m_runner->SetTouchDriver({[this](const ScriptCommand& c) { M_runTouch(c); },
                                      [this] { return m_scriptedTouches.IsBusy(); }});
            m_runner->SetCommand("screenshot", [this](const ScriptCommand& c) { M_screenshot(c.args.at(0)); });
            m_runner->SetCommand("press", [this](const ScriptCommand& c) {
                auto result = m_panels.Press(c.args.at(0));
                if (!result) throw std::runtime_error(result.message);
            });
        }
        StopSignal::Install();
        game.Boot(*this);
        m_running = true;
        // Taken after Boot, so loading time is not counted into the first frame.
        m_lastFrameAt = std::chrono::steady_clock::now();
    } catch (const std::exception& e) {
        M_runError(e.what());
    }
}

// Shared by BeginRun and StepRun for a caught exception. It replaces any earlier exit code with 1,
// which also makes EndRun leave out the closing figures.
void Application::M_runError(const std::string& text) {
    m_trace.Error(text);
    std::fprintf(stderr, "atelier: %s\n", text.c_str());
    // A window that simply vanished would tell the player nothing.
    if (m_platform) m_platform->ShowFatalError(text);
    m_runCode = 1;
    m_running = false;
}

// Either finds a reason to stop or plays one frame, never both. The reasons are tested in order:
// signal, quit, script finished, time limit. A Quit() during a frame therefore takes effect at the
// next call.
bool Application::StepRun() {
    if (!m_running) return false;
    try {
        if (const int signal = StopSignal::Requested()) {
            m_log.Info(fmt::format("stopped by signal {}", signal));
            // The shell convention: an interrupt, signal 2, gives 130.
            m_runCode = 128 + signal;
            m_running = false;
        } else if (m_quit) {
            m_running = false;
        } else if (m_runner && m_runner->BeforeFrame(m_time.UnscaledTime()) == ScriptRunner::Next::Finished) {
            m_running = false;
        } else if (m_options.maxSeconds > 0 && m_time.UnscaledTime() >= m_options.maxSeconds) {
            // Running out of time is a failure only for an unfinished script; without one it is a
            // normal end.
            if (m_runner && !m_runner->Done())
                m_runner->Fail(fmt::format("--max-seconds {} reached with the script still running", m_options.maxSeconds));
            m_running = false;
        } else if (RealTime()) {
            const auto now = std::chrono::steady_clock::now();
            const float elapsed = std::chrono::duration<float>(now - m_lastFrameAt).count();
            m_lastFrameAt = now;
            // Between 1/120 s and 0.1 s: a stall of 2 s advances the game by 0.1 s, and a 3 ms
            // frame by about 8.3 ms.
            Frame(std::clamp(elapsed, kFixedDelta * 0.5f, kMaxWindowDelta));
        } else {
            Frame(kFixedDelta);
        }
        if (!m_running) {
            // A failed script does not replace a signal's code, whereas a message left by Fail()
            // does.
            if (m_runner && m_runner->Failed() && m_runCode == 0) m_runCode = 1;
            if (!m_failure.empty()) {
                std::fprintf(stderr, "atelier: %s\n", m_failure.c_str());
                if (m_platform) m_platform->ShowFatalError(m_failure);
                m_runCode = 1;
            }
        }
    } catch (const std::exception& e) {
        M_runError(e.what());
    }
    return m_running;
}

int Application::EndRun() {
    int code = m_runCode;
    // Codes above 128 are stops by signal, which still get their figures.
    m_running = false;
    // The closing figures, unless the run failed: then its trace ends with the error.
    if (code == 0 || code > 128) m_stats->Finish();
    GameHost* game = m_game;
    // Cleared before Shutdown, so a repeated EndRun does not shut the game down twice.
    m_game = nullptr;
    if (game) {
        try {
            game->Shutdown();
        } catch (const std::exception& e) {
            m_trace.Error(e.what());
            std::fprintf(stderr, "atelier: %s\n", e.what());
            code = 1;
        }
    }
    if (m_runner && m_runner->Failed()) std::fprintf(stderr, "atelier: %s\n", m_runner->Error().c_str());
    return code;
}
} // namespace atelier
