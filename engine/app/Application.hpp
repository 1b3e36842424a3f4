#pragma once
// The engine services every run has, and the run itself; one frame is the FrameLoop's order (input
// → container ticks → sequences, timers and tweens → physics → animation → end-of-frame sequences →
// deferred destroys → render).
// Headless runs advance in fixed frames of 1/60 s; a run driven by a script goes as fast as the
// machine allows, one without a script keeps to real time.
// A window draws every frame. Off-screen runs draw only the frames whose pixels are read — the
// frame a script's `screenshot` will write — and simulate the others as headless runs do; the
// captures the game asks for (the success photo) render on demand. Drawing changes no state, so
// a picture is the same whichever frames were drawn before it (--every-frame draws them all).
#include "engine/platform/AppOptions.hpp"
#include "engine/app/FrameLoop.hpp"
#include "engine/app/RunStats.hpp"
#include "engine/app/GameHost.hpp"
#include "engine/anim/AnimationSystem.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/audio/AudioPlayer.hpp"
#include "engine/input/Input.hpp"
#include "engine/input/ScriptedTouches.hpp"
#include "engine/platform/Platform.hpp"
#include "engine/render/RenderBackend.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/automation/ScriptRunner.hpp"
#include "engine/automation/Trace.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/scene/SceneManager.hpp"
#include "engine/storage/KeyValueStore.hpp"
#include "engine/ui/PanelManager.hpp"
#include "engine/render/UiDrawList.hpp"

#include <chrono>
#include <memory>
#include <optional>
#include <set>

namespace atelier {
class MixerAudioPlayer;
class Application {
public:
    static constexpr float kFixedDelta = 1.0f / 60.0f;
    // The longest step of game time one window frame may take (a stall is not a jump).
    static constexpr float kMaxWindowDelta = 0.1f;
    static constexpr float kReferenceHeight = 1280.0f;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // Boots the game and plays frames until the script ends, `quit`, --max-seconds or Quit().
    // Returns the process exit code.
    int Run(GameHost& game);
    // Run in three parts, for a host that calls each frame itself (the browser's main loop):
    // BeginRun boots, StepRun plays one frame and says whether the run goes on, EndRun shuts the
    // game down and returns the exit code.
    void BeginRun(GameHost& game);
    bool StepRun();
    int EndRun();
    // Frames follow the wall clock (a window without a script); otherwise fixed frames of 1/60 s.
    bool RealTime() const;
    // Only the frames a screenshot reads are drawn (off-screen, and scripted runs in the browser,
    // unless --every-frame); the others are simulated as in a headless run.
    bool DrawsOnlyReadFrames() const;
    bool LastFrameDrawn() const { return m_lastFrameDrawn; }
    // Boots the game without running the loop, so that a test can step it frame by frame (Frame);
    // Detach shuts it down. Run does both itself.
    void Attach(GameHost& game);
    void Detach();
    // One frame of the loop; public so tests can step a composed game by hand.
    void Frame(float dt);
    void Quit() { m_quit = true; }
    // Ends the run as a failure (exit code 1): a running script fails with the message, otherwise the
    // loop stops after this frame and the message is printed.
    void Fail(const std::string& message);
    // A script command served by the game (the game knows its own records); call during Boot.
    // Where a world point appears on the reference screen (origin top left), for the *-world
    // script commands; the game sets it once its main camera exists.
    using WorldToScreenFn = std::function<Vec2(const Vec3&)>;
    void SetWorldToScreen(WorldToScreenFn fn) { m_worldToScreen = std::move(fn); }
    void AddScriptCommand(std::string name, std::function<void(const ScriptCommand&)> handler) {
        if (m_runner) m_runner->SetCommand(std::move(name), std::move(handler));
    }
    // From inside a script command's handler: the script goes on once `busy` turns false.
    void ScriptWaitWhile(std::function<bool()> busy) {
        if (m_runner) m_runner->WaitWhile(std::move(busy));
    }

    const AppOptions& Options() const { return m_options; }
    Logger& Log() { return m_log; }
    Time& GetTime() { return m_time; }
    Random& GetRandom() { return m_random; }
    EventBus& Bus() { return m_bus; }
    SequenceScheduler& Scheduler() { return *m_scheduler; }
    TweenManager& Tweens() { return *m_tweens; }
    SceneManager& Scenes() { return m_scenes; }
    PanelManager& Panels() { return m_panels; }
    AssetDatabase& Assets() { return *m_assets; }
    AssetCache& Cache() { return *m_cache; }
    // Opened on first use, so a game that refuses to start (bad configuration) never touches it.
    KeyValueStore& Store();
    Trace& GetTrace() { return m_trace; }
    RunStats& Stats() { return *m_stats; }
    AnimationSystem& Animation() { return m_animation; }
    PhysicsWorld& Physics() { return *m_physics; }
    Input& GetInput() { return m_input; }
    // The scripted finger (touch, tap, drag commands write into it).
    ScriptedTouches& Touches() { return m_scriptedTouches; }
    AudioPlayer& Audio() { return *m_audio; }
    RenderBackend& Renderer() { return m_platform->Renderer(); }
    RunMode Mode() const { return m_platform->Mode(); }
    // The current touch began on a UI control (the world ignores it).
    bool PointerOverUi() const { return m_pointerOverUi; }

private:
    void OpenStore();
    void M_runTouch(const ScriptCommand& c);
    void M_routePointerToUi();
    void M_pumpPlatform();
    void M_createPlatform();
    void M_setUpQuality();
    void M_adjustQuality();
    void M_render();
    void M_draw();
    bool M_framePixelsUsed() const;
    void M_screenshot(const std::string& name);
    void M_runError(const std::string& text);

    AppOptions m_options;
    Logger m_log;
    Time m_time;
    Random m_random;
    Trace m_trace{m_time};
    std::unique_ptr<RunStats> m_stats;
    EventBus m_bus;
    std::unique_ptr<AssetDatabase> m_assets;
    std::unique_ptr<AssetCache> m_cache;
    std::unique_ptr<KeyValueStore> m_store;
    PanelManager m_panels;
    std::unique_ptr<Platform> m_platform;
    Input m_input;
    ScriptedTouches m_scriptedTouches{m_input};
    std::unique_ptr<AudioPlayer> m_audio;
    MixerAudioPlayer* m_mixer = nullptr; // m_audio when it plays on the sound device
    std::unique_ptr<TweenManager> m_tweens;
    std::unique_ptr<SequenceScheduler> m_scheduler;
    SceneManager m_scenes;
    std::optional<Script> m_script;
    std::optional<ScriptRunner> m_runner;
    GameHost* m_game = nullptr;
    bool m_quit = false;
    bool m_running = false;
    int m_runCode = 0;
    std::chrono::steady_clock::time_point m_lastFrameAt;
    std::string m_failure;
    bool m_pointerOverUi = false;
    std::set<int> m_heldFingers; // the platform's fingers that are down
    UiDrawList m_uiDrawList;
    // The last frame played was drawn (what a screenshot writes is that frame).
    bool m_lastFrameDrawn = false;
    std::optional<QualityGovernor> m_qualityGovernor; // a window at --quality auto
    AnimationSystem m_animation;
    WorldToScreenFn m_worldToScreen;
    std::unique_ptr<PhysicsWorld> m_physics = std::make_unique<PhysicsWorld>();
    std::unique_ptr<FrameLoop> m_frameLoop; // made once every part of it exists
};
} // namespace atelier
