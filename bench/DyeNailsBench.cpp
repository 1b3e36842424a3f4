// The nail-dyeing step's busiest frames: the drill sweeping over the old nail while its pieces
// break off and fall under physics (trigger contacts, three bodies with convex hulls and the
// room's table), with the judge, the spin and the touch handling of the state. One iteration is
// one frame of the game's order without rendering; every 80 frames the step is built afresh
// (untimed), so each stretch covers the press, the three breaks and the fall.
// Reported: median and 99th percentile of the frame, in milliseconds.
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/flow/SequenceScheduler.hpp"
#include "engine/flow/TweenManager.hpp"
#include "engine/input/Input.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "engine/storage/MemoryKeyValueStore.hpp"
#include "engine/ui/PanelManager.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/LevelFacade.hpp"
#include "game/content/Module_DataSave.hpp"
#include "game/level/IPlayProcessSwitch.hpp"
#include "game/level/LevelCreate.hpp"
#include "game/level/RoomCreate.hpp"
#include "game/level/RoomFacade.hpp"
#include "game/presentation/effects/UIEffectPanel.hpp"
#include "game/play/PlayerInputHandler.hpp"
#include "game/play/PlayerInputState.hpp"
#include "game/play/dyenails/DyeNailsAssets.hpp"
#include "game/play/dyenails/DyeNailsAutoplay.hpp"
#include "game/play/dyenails/DyeNailsCreate.hpp"
#include "game/play/dyenails/DyeNailsFacade.hpp"
#include "game/play/dyenails/PlayProcessState_DyeNails.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/effects/EffectAssets.hpp"
#include "game/presentation/effects/Module_Effect.hpp"
#include "game/rooms/IRoomDyeNails.hpp"
#include "game/rooms/RoomAssets.hpp"
#include "game/rooms/RoomStage.hpp"
#include "game/content/Module_DataInGame.hpp"
#include "game/settings/GameMainSettings.hpp"
#include "game/settings/Module_LayerIndex.hpp"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

namespace {
using namespace atelier;

// Sets up a game around one nail step, then advances it a frame per iteration and times each frame
// with a steady clock. NailScene owns the services and outlives every stretch, while Rebuild
// replaces only the nail objects and the state. Rebuild also fills `path` with finger positions;
// the benchmark loop hands these to `rawInput` one at a time, and Frame carries them through the
// input handler to the state before the scene, scheduler and physics advance. A rebuild has to
// come before the first timed frame, because until then there is neither a state nor a path.
class NoSwitch final : public IPlayProcessSwitch {
public:
    // Requests to change the play process are dropped, so the run stays in the step that NailScene
    // drives by hand.
    void ChangeState(PlayProcessStates) override {}
};

// Members are built in the order written and destroyed in reverse, and many take references to
// earlier ones, so a new member must stand below everything it is given.
struct NailScene {
    static constexpr float kFrame = 1.0f / 60.0f;
    Time time;
    TweenManager tweens;
    SequenceScheduler scheduler{time, tweens};
    AssetDatabase db{ATELIER_SOURCE_ASSET_DIR};
    AssetCache cache{db, &time};
    EventBus bus;
    Random random{7};
    Logger logger;
    SilentAudioPlayer audio{cache, time, logger};
    MemoryKeyValueStore store;
    Module_PlayerPrefs prefs{store};
    Module_DataReadOnly readOnly;
    Module_DataSave save{prefs, readOnly, logger};
    Module_DataInGame inGame{save};
    GameConfigRead configRead{cache, logger};
    LevelFacade levelFacade{save, inGame, configRead};
    PanelManager panels;
    Scene scene{"MainScene", 1};
    GameMainSettings heights;
    // A reference into the rig built in `scene`, so `scene` and `heights` must be declared above
    // it.
    StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
    PhysicsWorld physics;
    Input rawInput;
    PlayerInputState input;
    PlayerInputHandler inputHandler{rawInput, input};
    RoomCreate roomCreate{cache};
    RoomFacade rooms{stage, roomCreate, scheduler};
    NoSwitch machine;
    LevelCreate levelCreate{bus, logger, scheduler, tweens, audio, levelFacade, rooms, stage, machine};
    Module_Effect effect{save, bus, scheduler, panels, cache, audio, stage, logger};
    PlayProcessState_DyeNailsSettings settings;
    Module_LayerIndex layers;
    DyeNailsFacade facade{rooms};
    DyeNailsCreate nailCreate{cache, levelCreate, facade, stage, physics, scheduler, bus, random, layers};
    // Null until the first Rebuild; Frame checks for this, which lets the constructor run frames
    // without a step.
    std::unique_ptr<PlayProcessState_DyeNails> state;
    std::vector<Vec2> path;

    NailScene() {
        // Registration comes before the effect, room and nail set-up, all of which work with this
        // cache.
        RegisterRoomAssets(cache);
        RegisterEffectAssets(cache);
        RegisterDyeNailsAssets(cache);
        panels.Register<UIEffectPanel>([this] {
            UIEffectPanel::TemplateSource source = [this](std::string_view name, Node& parent) -> Node& {
                ResourceLoader loader(cache);
                return loader.Load<Prefab>("resources://" + std::string(name))->Instantiate(parent.GetScene(), &parent);
            };
            return std::make_unique<UIEffectPanel>(random, tweens, scheduler, source, &cache);
        });
        save.Initialize();
        settings.Pos_Y = -0.982f;
        RoomStage::Build(stage, cache, physics);
        effect.Initialize();
        rooms.Initialize();
        rooms.CreateRoom(8);
        stage.brain.SetDefaultBlendTime(0);
        // The enum value serves as the child index, so the rig's children must keep the order of
        // CameraType.
        Node& close = *stage.rig.Child(static_cast<std::size_t>(CameraType::Game_DyeNailsDefault));
        // Switching off first makes the following activation a real change even if this camera was
        // already on.
        close.SetActive(false);
        close.SetActive(true);
        // Twenty steps of 1/60 s give the room and camera a third of a second to settle before any
        // screen position is worked out.
        for (int i = 0; i < 20; ++i) Frame();
        levelFacade.NeedIndexes() = {4, 5, 6};
    }
    // The step is disposed of first, while the services it refers to still exist; the members
    // themselves go afterwards.
    ~NailScene() {
        if (state) state->Dispose();
        state.reset();
        effect.Dispose();
        rooms.Dispose();
        levelCreate.Dispose();
    }

    // A fresh step with the drill pressed, and the finger's sweep over the three pieces.
    void Rebuild() {
        if (state) {
            // The finger is lifted and a frame run so that the old step sees the release. Without
            // it the next press would come while finger 0 was still down.
            rawInput.FingerUp(0, rawInput.PointerPosition());
            Frame();
            state->Dispose();
            state.reset();
        }
        nailCreate.CreateDyeNails();
        state = std::make_unique<PlayProcessState_DyeNails>(bus, scheduler, tweens, audio, cache, settings, facade,
                                                            levelFacade, input, inGame, effect, stage, physics, layers);
        state->Start();
        // A full frame passes between Start and the press, so the drill's place is read after the
        // scene has updated.
        Frame();
        Node& drill = *facade.Room().PointNailClean().Child(0);
        // The grip's centre is taken to world space and then to the screen, so the press follows
        // the drill if its placing or the camera changes.
        rawInput.FingerDown(0, DyeNailsAutoplay::TouchOf(stage.mainCamera, drill.TransformPoint(DyeNailsAssets::GripCentre)));
        Frame();
        path.clear();
        for (const auto& piece : facade.BreakPieces()->Children()) {
            Vec3 at = piece->Position();
            // One height for every piece: with Pos_Y at -0.982 the aim is at 0.982, whatever the
            // piece's own height.
            at.y = -settings.Pos_Y;
            const Vec2 finger = DyeNailsAutoplay::FingerFor(stage.mainCamera, at);
            // Twelve moves a piece, with offsets 0, 3, 6, 9 repeated three times to keep the
            // finger moving over it. Three pieces make 36 entries.
            for (int k = 0; k < 12; ++k) path.push_back(finger + Vec2(0, static_cast<float>(k % 4) * 3.0f));
        }
    }

    // The order matters: time advances before anything reads a delta, and raw input becomes
    // PlayerInputState before the state looks at it. The step is fixed, so the simulation doesn't
    // depend on how long a frame really took.
    void Frame() {
        time.BeginFrame(kFrame);
        rawInput.BeginFrame();
        inputHandler.Tick();
        if (state) state->Update();
        scene.Update(kFrame);
        panels.Update(time.DeltaTime(), time.UnscaledDeltaTime());
        scheduler.Update();
        physics.Step(kFrame);
        scene.LateUpdate(kFrame);
        panels.LateUpdate(time.DeltaTime());
        scheduler.EndOfFrame();
        // Destroyed nodes are cleared last, once every update pass and the scheduler's end of
        // frame are done.
        scene.FlushDestroyed();
        panels.FlushDestroyed();
    }
};

void BM_DyeNailsTrimFrame(benchmark::State& st) {
    NailScene s;
    constexpr int kStretch = 80;
    std::vector<double> ms;
    // Starting at the limit makes the first iteration build the step.
    int frame = kStretch;
    int broken = 0, stretches = 0;
    for (auto _ : st) {
        if (frame == kStretch) {
            st.PauseTiming();
            // Pieces are counted before Rebuild replaces the step. The first build has nothing to
            // count, and the last stretch is never added.
            if (s.state) {
                broken += s.facade._breakPieceNum;
                ++stretches;
            }
            s.Rebuild();
            frame = 0;
            st.ResumeTiming();
        }
        // Taken after any rebuild, so the samples leave set-up out as well.
        const auto t0 = std::chrono::steady_clock::now();
        // With 36 entries, frames 36 to 79 send no move: the finger stays down at its last place
        // while the pieces fall.
        if (frame < static_cast<int>(s.path.size())) s.rawInput.FingerMove(0, s.path[static_cast<std::size_t>(frame)]);
        s.Frame();
        ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count());
        ++frame;
    }
    std::sort(ms.begin(), ms.end());
    // Every stretch is meant to break the whole nail; a smaller figure means the sweep missed.
    if (stretches > 0) st.counters["pieces_per_stretch"] = static_cast<double>(broken) / stretches;
    // Guards the indexing, since `size() - 1` would wrap round on an empty list.
    if (!ms.empty()) {
        st.counters["median_ms"] = ms[ms.size() / 2];
        st.counters["p99_ms"] = ms[std::min(ms.size() - 1, ms.size() * 99 / 100)];
    }
}
// 4000 frames make 50 stretches of 80, of which 49 reach the piece counter. The unit applies to
// the library's own time; the counters are in milliseconds.
BENCHMARK(BM_DyeNailsTrimFrame)->Iterations(4000)->Unit(benchmark::kMicrosecond);
} // namespace
