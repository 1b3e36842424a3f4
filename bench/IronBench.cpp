// Ironing's busiest frame: the iron held and swept over the garment, the screen-hit painter
// pressing the normal map every frame with every piece's change counter live, the steam, the
// vibration loop, the progress watch, and her turning under the iron. Counters give the median
// and the 99th percentile of the frames.
#include "bench/StepBenchScene.hpp"
#include "game/play/iron/IronAutoplay.hpp"
#include "game/play/iron/IronAssets.hpp"
#include "game/play/iron/IronCreate.hpp"
#include "game/play/iron/IronFacade.hpp"
#include "game/play/iron/PlayProcessState_Iron.hpp"
#include "game/presentation/tools/ToolAssets.hpp"
#include "game/settings/PlayProcessState_IronSettings.hpp"

#include <cmath>

namespace {
using namespace atelier;
using namespace atelier::bench;

struct IronScene : StepBenchScene {
    PlayProcessState_IronSettings settings;
    IronFacade facade;
    PlayerInputState input;
    IronCreate ironCreate{cache, scheduler, physics, levelCreate, levelFacade, modelFacade, facade, stage, input, settings, layers};
    std::unique_ptr<PlayProcessState_Iron> state;
    IronAutoplay::ScreenBox box;
    int frame = 0;

    explicit IronScene(int cloth) : StepBenchScene(cloth, "11") {
        IronAssets::Register(cache);
        RegisterToolAssets(cache);
        settings.All_StartPos = Vec3(-0.12f, 0.75f, -1.6f);
        settings.All_StartRot = Vec3(20, -35, -10);
        settings.Model_StartRot = Vec3(90.386f, -77.646f, 93.867f);
        settings.CameraDistance = 1.1f;
        settings.ResetTime = 0.3f;
        settings.ControlObjFollowLerp = 0.3f;
        settings.RotateSpeedParam_ChooseModel = 30;
        settings.RotateSpeedParam_ChooseControlObj = 0.25f;
        settings.RotateParam_ControlObj_X = -0.05f;
        settings.RotateParam_ControlObj_Y = -0.05f;
        ironCreate.M_setIronCloth();
        ironCreate.M_createIron();
        for (int i = 0; i < 30; ++i) Frame();
        state = std::make_unique<PlayProcessState_Iron>(bus, scheduler, tweens, time, random, audio, physics, settings,
                                                        layers, levelFacade, input, modelFacade, facade, inGame, effect,
                                                        stage);
        state->Start();
        update = [this] { state->Update(); };
        Frame();
        // The finger picks the iron up and the view comes closer.
        const Vec2 at = *IronAutoplay::IronPoint(stage.mainCamera, facade);
        Touch(at, true);
        Frame();
        for (int i = 0; i < 24; ++i) {
            Touch(at, false);
            Frame();
        }
        box = *IronAutoplay::GarmentBox(stage.mainCamera, modelFacade);
    }
    ~IronScene() override {
        update = nullptr;
        state->Dispose();
        state.reset();
    }
    void Touch(Vec2 at, bool enter) {
        // In the input handler's order: the position first, the movement last.
        const Vec3 was = input.MousePosition.Value();
        input.MousePosition = Vec3(at, 0);
        input.HandleEnter = enter;
        input.HandleOut = false;
        input.HandleStay = true;
        input.MouseOffset = enter ? Vec3(0) : Vec3(at, 0) - was;
    }
    // A steady sweep up and down the garment, right of her middle so that she keeps turning.
    void PressFrame() {
        const float t = 0.5f + 0.5f * std::sin(float(frame++) * 0.12f);
        Touch(Vec2(395, box.min.y + 10 + (box.max.y - box.min.y - 20) * t - 64), false);
        Frame();
    }
    bool Done() const { return !state->IsWatching() || state->Grabbed() != PlayProcessState_Iron::Grab::Iron; }
};

void BM_Iron_PressingFrame(benchmark::State& st) {
    std::vector<double> frames;
    auto scene = std::make_unique<IronScene>(3006);
    int rebuilds = 0;
    for (auto _ : st) {
        // A garment ironed through (or let go) starts again, untimed.
        if (scene->Done()) {
            scene = std::make_unique<IronScene>(3006);
            ++rebuilds;
        }
        const auto t0 = std::chrono::steady_clock::now();
        scene->PressFrame();
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        frames.push_back(seconds);
        st.SetIterationTime(seconds);
    }
    st.counters["fresh_garments"] = rebuilds;
    st.counters["ironed_pct"] = scene->facade.IronedShare() * 100;
    ReportFrames(st, std::move(frames));
}
BENCHMARK(BM_Iron_PressingFrame)->UseManualTime()->Iterations(3000)->Unit(benchmark::kMicrosecond);
} // namespace
