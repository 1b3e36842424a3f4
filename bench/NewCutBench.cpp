// The free cut's busiest frame: the finger held, the joystick pushed along the line, the timelines
// playing, the scissors' trigger cutting dashes, the sparkle and the snipping scissors animated.
// Frames where no finger steers (the flights between segments) run untimed; the counters give the
// median and the 99th percentile of the timed frames.
#include "bench/StepBenchScene.hpp"
#include "game/play/newcut/NewCutAutoplay.hpp"
#include "game/panels/UIJoystickPanel.hpp"
#include "game/play/newcut/NewCutCreate.hpp"
#include "game/play/newcut/NewScissorAssets.hpp"
#include "game/play/newcut/NewScissorFacade.hpp"
#include "game/play/newcut/PlayProcessState_NewCut.hpp"

namespace {
using namespace atelier;
using namespace atelier::bench;

struct FreeCutScene : StepBenchScene {
    PlayProcessState_NewCutSettings settings;
    NewScissorFacade facade;
    NewCutCreate newCreate{cache, levelCreate, levelFacade, cutCreate, facade, objects, timeLines, settings};
    PlayerInputState input;
    std::unique_ptr<PlayProcessState_NewCut> state;

    explicit FreeCutScene(int cloth) : StepBenchScene(cloth, "13") {
        RegisterNewScissorAssets(cache);
        panels.Register<UIJoystickPanel>([this] { return std::make_unique<UIJoystickPanel>(cache); });
        settings.All_StartPos = Vec3(0.22f, 0.62f, -2.0f);
        settings.ResetTime = 0.3f;
        settings.EnterPathTime = 0.5f;
        settings.OutPathTime = 0.5f;
        cutCreate.CreateCutTimeLine();
        newCreate.CreateNewScissor();
        Frame();
        state = std::make_unique<PlayProcessState_NewCut>(bus, scheduler, tweens, settings, timeLines, levelFacade, input,
                                                          virtualCamera, cutCreate, inGame, effect, objects, facade,
                                                          panels);
        state->Start();
        update = [this] { state->Update(); };
    }
    ~FreeCutScene() override {
        update = nullptr;
        state->Dispose();
        state.reset();
    }

    void Finger(bool enter, bool held, Vec2 movement) {
        input.HandleEnter = enter;
        input.HandleOut = !held;
        input.HandleStay = held;
        input.MousePosition = input.MousePosition.Value() + Vec3(movement, 0);
        input.MouseOffset = Vec3(movement, 0);
    }
    bool Steering() const { return state->CouldRotateScissor() && state->IsTimelinePlaying(); }
    // One frame of the player's finger: touch when the step waits for one, steer while it lets.
    void PlayFrame() {
        if (state->IsIdleState() && !state->IsPathMoving()) {
            input.MousePosition = Vec3(360, 420, 0);
            Finger(true, true, Vec2(0));
        } else if (state->CouldRotateScissor()) {
            const Vec2 dir = NewCutAutoplay::CutScreenDirection(*objects.mainCamera, timeLines);
            Finger(false, true, dir * 90.0f - Vec2(state->TopOffset()));
        } else {
            Finger(false, !input.HandleOut.Value(), Vec2(0));
        }
        Frame();
    }
};

void BM_NewCut_SteeringFrame(benchmark::State& st) {
    std::vector<double> frames;
    auto scene = std::make_unique<FreeCutScene>(3004);
    for (auto _ : st) {
        // Untimed until the scissors cut again (a new segment, or a fresh cut once one is done).
        for (int guard = 0; !scene->Steering(); ++guard) {
            if (scene->state->IsSuccess() || guard > 600) scene = std::make_unique<FreeCutScene>(3004);
            scene->PlayFrame();
        }
        const auto t0 = std::chrono::steady_clock::now();
        scene->PlayFrame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames.push_back(seconds);
        st.SetIterationTime(seconds);
    }
    ReportFrames(st, std::move(frames));
}
BENCHMARK(BM_NewCut_SteeringFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
} // namespace
