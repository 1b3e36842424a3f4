#pragma once
// The order of one frame, written once: the application, the preview tools and every test that steps
// frames run it. A part left out (nullptr, or an empty hook) is skipped; the order of the rest holds.
//
//   time  → input (platform events, scripted touches, the UI's pointer, asset loads)
//         → scene loading → container ticks → scene updates → panel updates
//         → sequences, timers and tweens → physics → animation → late updates
//         → end-of-frame sequences → deferred destroys → render
#include <functional>

namespace atelier {
class AnimationSystem;
class PanelManager;
class PhysicsWorld;
class RunStats;
class Scene;
class SceneManager;
class SequenceScheduler;
class Time;

class FrameLoop {
public:
    static constexpr float kFrame = 1.0f / 60.0f;

    struct Parts {
        Time& time;
        SequenceScheduler* scheduler = nullptr; // sequences, timers and tweens
        SceneManager* scenes = nullptr;         // every loaded scene (the application)
        Scene* scene = nullptr;                 // or one scene of its own (tools, tests)
        PanelManager* panels = nullptr;
        PhysicsWorld* physics = nullptr;
        AnimationSystem* animation = nullptr;
        std::function<void()> input;  // before anything is updated
        std::function<void()> tick;   // the containers' ticks (the game, a test's state)
        std::function<void()> render; // after the deferred destroys
        RunStats* stats = nullptr;    // times the phases when set
    };

    explicit FrameLoop(Parts parts) : m_parts(std::move(parts)) {}

    // One frame of dt seconds (scaled by the clock's time scale where the parts run on game time).
    void Frame(float dt = kFrame);
    void Frames(int n);
    // Whole frames of 1/60 s, rounded to the nearest frame.
    void Seconds(float seconds);
    // Frames until `done` holds, checked before each frame; false when it still fails after
    // `limitSeconds`.
    bool RunUntil(const std::function<bool()>& done, float limitSeconds = 30);

    Parts& GetParts() { return m_parts; }

private:
    Parts m_parts;
};
} // namespace atelier
