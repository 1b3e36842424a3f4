// Renders the model animations off-screen to PNGs, for a look at how they read:
//   preview_animation OUT_DIR
// Each character is assembled as the game does it (body, head, separate garment), with an Animator
// playing "Animator_Model" and a ModelAnimator on the body and on the garment; the states are
// driven by the same broadcast the stage direction sends (or the catwalk's direct calls) and the
// frames are ticked at 60 a second before the shot. Sheets show front | side unless noted.
#include "engine/anim/AnimationSystem.hpp"
#include "engine/anim/Animator.hpp"
#include "engine/anim/AnimatorController.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Random.hpp"
#include "engine/core/Time.hpp"
#include "engine/flow/EventBus.hpp"
#include "engine/platform/GlWindow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/platform/GlRenderBackend.hpp"
#include "engine/render/ImageFile.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/ModelAnimator.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/ModelAnimation.hpp"
#include "game/presentation/characters/ModelPoint.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/types/events/Event_ModelAnimatorChange.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

using namespace atelier;

namespace {
// The fixed step of the preview's clock: Run counts in whole frames of this length, so every shot
// falls on a frame boundary.
constexpr float kFrame = 1.0f / 60.0f;

// One camera placement. Only yaw turns the camera, so it looks level from its own height; with yaw
// 0 along +z, 180 looks along -z and -90 along -x.
struct Shot {
    Vec3 position;
    float yaw; // degrees; 180 looks along -z at her face
    float fov;
};

// The shortest turn that takes +z onto d: the axis is their cross product and the angle comes from
// their dot product. For d = (1, 0, 0) that is 90 degrees about +y. d needs a length, as a zero
// vector can't be normalized.
Quat LookAlong(Vec3 d) {
    d = glm::normalize(d);
    const Vec3 z(0, 0, 1);
    const Vec3 axis = glm::cross(z, d);
    // With d along z the cross product vanishes and gives no axis: the same direction needs no
    // turn, the opposite one takes a half turn about y.
    if (glm::length(axis) < 1e-5f) return glm::dot(z, d) > 0 ? Quat(1, 0, 0, 0) : glm::angleAxis(3.14159265f, Vec3(0, 1, 0));
    // Rounding can push the dot product of two unit vectors just past 1, where acos gives NaN; the
    // clamp prevents that.
    return glm::angleAxis(std::acos(glm::clamp(glm::dot(z, d), -1.0f, 1.0f)), glm::normalize(axis));
}

// Copies src into dst from column x0 on, cutting off what runs over the right or bottom edge. x0
// must not be negative. Three bytes a pixel are copied, so both textures need at least three
// channels and a fourth is ignored.
void Paste(Texture& dst, const Texture& src, int x0) {
    for (int y = 0; y < src.Height() && y < dst.Height(); ++y)
        for (int x = 0; x < src.Width() && x0 + x < dst.Width(); ++x) {
            const std::uint8_t* s = src.PixelAt(x, y);
            std::uint8_t* d = dst.PixelAt(x0 + x, y);
            for (int k = 0; k < 3; ++k) d[k] = s[k];
        }
}

// One scene of characters on a floor, their animation, and what they need to react.
class Stage {
public:
    Stage(AudioPlayer& audio, std::shared_ptr<const AnimatorController> controller)
        : m_audio(audio), m_controller(std::move(controller)) {
        Node& sun = scene.CreateNode("Sun");
        sun.SetRotation(LookAlong({-0.35f, -0.6f, -0.72f}));
        auto& light = sun.AddComponent<DirectionalLight>();
        light.SetColor({1.0f, 0.97f, 0.93f, 1});
        light.SetShadows(LightShadows::None);
    }

    // A character facing the front camera (the pieces face +z), at x.
    ModelAnimator& Add(float x, const CharacterLook& look, int cloth) {
        Node& spot = scene.CreateNode("Spot");
        spot.SetLocalPosition({x, 0, 0});
        ModelView& view = CharacterBuilder::Assemble(scene, &spot, look, cloth);
        ModelAnimator* body = nullptr;
        // The body comes first, so the driver kept below is the body's. A look without a separate
        // garment gives a null second entry, which is skipped.
        for (Node* piece : {&view.M_Model->GetNode(), view.m_ClothPoint->ChildCount() ? view.m_ClothPoint->Child(0) : nullptr}) {
            if (!piece) continue;
            // As the game attaches animation to each piece.
            auto& animator = piece->AddComponent<Animator>();
            animator.SetController(m_controller);
            animator.SetApplyRootMotion(true);
            // Both pieces listen on the stage's one bus, so that a single Send can move body and
            // garment together.
            auto& driver = piece->AddComponent<ModelAnimator>(bus, m_audio, random);
            if (!body) body = &driver;
        }
        // The body's driver goes back to the caller for the catwalk's direct calls and for reading
        // the state name.
        return *body;
    }
    void Send(ModelAnimatorStates state, float value) { bus.Publish(Event_ModelAnimatorChange{state, value}); }
    // Advances by the nearest whole number of frames: 0.47 s is 28.2 frames, so 28 are run. In
    // each one the animation is stepped between Update and LateUpdate, so it sees what Update
    // changed and LateUpdate sees the new pose.
    void Run(float seconds) {
        const int frames = static_cast<int>(std::lround(seconds / kFrame));
        for (int i = 0; i < frames; ++i) {
            scene.Update(kFrame);
            animation.Update(scene, kFrame);
            scene.LateUpdate(kFrame);
        }
    }

    Scene scene{"Preview", 0};
    EventBus bus;
    // Each stage starts its own generator from the same number, so the draws on one sheet don't
    // depend on the sheets made before it.
    Random random{7};
    AnimationSystem animation;

private:
    AudioPlayer& m_audio;
    std::shared_ptr<const AnimatorController> m_controller;
};

// Keeps one render backend for all the sheets, while the scenes come and go: Save lends it a scene
// through m_scene for the length of the call.
class Previewer {
public:
    Previewer(GlWindow& window, Logger& log) : m_log(log), m_backend(window, log) {
        // The callback holds this, so a Previewer has to stay where it was built. Outside Save the
        // pointer is null and no scene is handed over.
        m_backend.SetSceneSource([this](std::vector<Scene*>& out) {
            if (m_scene) out.push_back(m_scene);
        });
        m_backend.Settings().ambientColor = {0.22f, 0.21f, 0.24f, 1};
    }

    // Takes the shots one after another with a temporary camera placed in the scene itself, and
    // pastes them side by side: two shots of 360 × 640 make a sheet of 720 × 640, the second from
    // column 360.
    void Save(Scene& scene, const std::vector<Shot>& shots, int w, int h, const std::filesystem::path& file) {
        m_scene = &scene;
        Texture sheet("Sheet", w * static_cast<int>(shots.size()), h, TextureFormat::RGB8);
        for (std::size_t i = 0; i < shots.size(); ++i) {
            Node& camNode = scene.CreateNode("PreviewCamera");
            camNode.SetPosition(shots[i].position);
            camNode.SetLocalEulerDegrees({0, shots[i].yaw, 0});
            auto& cam = camNode.AddComponent<Camera>();
            cam.SetClearFlags(CameraClearFlags::SolidColor);
            cam.SetBackgroundColor({0.96f, 0.92f, 0.90f, 1});
            cam.SetFieldOfView(shots[i].fov);
            cam.SetClipPlanes(0.05f, 50);
            // A capture that yields no image leaves its column unpainted, and the remaining shots
            // are still taken.
            if (auto image = m_backend.CaptureCamera(cam, w, h)) Paste(sheet, *image, static_cast<int>(i) * w);
            // Removed at once, so that the next shot finds the scene without this camera.
            scene.DestroyImmediate(camNode);
        }
        // The caller's stage is gone soon after this call, so the pointer must not outlast it.
        m_scene = nullptr;
        if (WritePng(sheet, file, m_log)) std::printf("preview_animation: wrote %s\n", file.string().c_str());
    }

private:
    Logger& m_log;
    GlRenderBackend m_backend;
    Scene* m_scene = nullptr;
};

// The voice lines heard while a sheet was prepared, for the console.
struct VoiceLog {
    std::vector<std::string> names;
    std::string Joined() const {
        std::string out;
        for (auto& n : names) out += (out.empty() ? "" : ", ") + n;
        return out.empty() ? "(none)" : out;
    }
};
} // namespace

int main(int argc, char** argv) {
    // The count is tested first, so argv[1] is read only when it exists.
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: preview_animation OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Logger log;
    // A string_view need not end in a zero byte, so the length is passed along with the pointer.
    log.AddSink([](LogLevel, std::string_view t) { std::fprintf(stderr, "%.*s\n", int(t.size()), t.data()); });
    auto window = GlWindow::TryCreateOffscreen(log);
    if (!window) {
        std::fprintf(stderr, "preview_animation: no off-screen GL context on this machine\n");
        return 1;
    }
    try {
        Time time;
        AssetDatabase sounds{std::filesystem::path(ATELIER_SOURCE_ASSET_DIR) / "sounds"};
        AssetCache cache{sounds, &time};
        SilentAudioPlayer audio{cache, time, log};
        VoiceLog voices;
        // The name is copied into a string, so the list doesn't depend on the record after the
        // call.
        audio.SetPlayObserver([&](const AudioPlayRecord& r) { voices.names.emplace_back(r.name); });
        const std::shared_ptr<const AnimatorController> controller = ModelAnimation::BuildController();
        Previewer preview(*window, log);

        // Both cameras stand 4.6 from the origin with the same height and field of view, so she
        // appears at the same scale in both halves.
        const Shot front{{0, 0.98f, 4.6f}, 180, 30}, side{{4.6f, 0.98f, 0}, -90, 30};
        const CharacterLook look{2, 2, 1};
        // A sheet's drive brings a fresh stage to the moment to be shown; the shots are then all
        // taken of that one frozen moment.
        struct Sheet {
            const char* file;
            std::function<void(Stage&, ModelAnimator&)> drive;
            std::vector<Shot> shots;
        };
        auto broadcast = [](ModelAnimatorStates s, float v, float seconds) {
            // Captured by copy, because the returned function runs long after the parameters are
            // gone. The half second before the send lets her settle first, so seconds counts from
            // the broadcast itself.
            return [=](Stage& stage, ModelAnimator&) {
                stage.Run(0.5f);
                stage.Send(s, v);
                stage.Run(seconds);
            };
        };
        // The walk times follow from 3 cycles in 2.7 s, or 0.9 s a cycle: 0.225 s more is a
        // quarter cycle, when the legs pass.
        const std::vector<Sheet> sheets = {
            {"idle_1.png", broadcast(ModelAnimatorStates::Idle, 1, 1.0f), {front, side}},
            {"idle_2.png", broadcast(ModelAnimatorStates::Idle, 2, 1.25f), {front, side}},
            {"idle_3.png", broadcast(ModelAnimatorStates::Idle, 3, 1.0f), {front, side}},
            {"pose_0.png", broadcast(ModelAnimatorStates::Pose, 0, 1.0f), {front, side}},
            {"pose_1.png", broadcast(ModelAnimatorStates::Pose, 1, 1.0f), {front, side}},
            // Heel strike (legs furthest apart) and the passing moment, 3 cycles in.
            {"walk_stride.png", broadcast(ModelAnimatorStates::Walk, 0, 2.7f + kFrame), {front, side}},
            {"walk_passing.png", broadcast(ModelAnimatorStates::Walk, 0, 2.7f + 0.225f), {front, side}},
            {"happy_1_spin.png", broadcast(ModelAnimatorStates::Happy, 1, 0.75f), {front, side}},
            {"happy_1_tada.png", broadcast(ModelAnimatorStates::Happy, 1, 1.62f), {front, side}},
            {"happy_2_clap.png", broadcast(ModelAnimatorStates::Happy, 2, 0.47f), {front, side}},
            {"happy_3_thumbs.png", broadcast(ModelAnimatorStates::Happy, 3, 0.52f), {front, side}},
            {"unhappy_stomp.png", broadcast(ModelAnimatorStates::Happy, -1, 0.32f), {front, side}},
            {"unhappy_folded.png", broadcast(ModelAnimatorStates::Happy, -1, 1.05f), {front, side}},
            {"catwalk_walk.png",
             [](Stage& s, ModelAnimator& m) {
                 s.Run(0.3f);
                 m.PlayCatwalkWalk();
                 s.Run(0.25f + 3.0f);
             },
             {front, side}},
            {"catwalk_idle.png",
             [](Stage& s, ModelAnimator& m) {
                 s.Run(0.3f);
                 m.PlayCatwalkIdle();
                 s.Run(1.0f);
             },
             {front, side}},
            {"catwalk_win.png",
             [](Stage& s, ModelAnimator& m) {
                 // Called on the new stage without a settling run, unlike the walk and idle above;
                 // the time to the shot is 2 s in all.
                 m.PlayCatwalkWin();
                 s.Run(0.25f + 1.2f + 0.55f);
             },
             {front, side}},
            {"catwalk_lose.png",
             [](Stage& s, ModelAnimator& m) {
                 m.PlayCatwalkLose();
                 s.Run(1.2f);
             },
             {front, side}},
        };
        for (const Sheet& sheet : sheets) {
            // A new stage for each sheet, so no state, clock or pose carries over from the last
            // one.
            Stage stage(audio, controller);
            ModelAnimator& body = stage.Add(0, look, -101);
            // Cleared after the character is built, so the console line names only what was heard
            // while this sheet was driven.
            voices.names.clear();
            sheet.drive(stage, body);
            std::printf("preview_animation: %s state %s, voices %s\n", sheet.file,
                        std::string(body.GetAnimator()->GetCurrentStateName()).c_str(), voices.Joined().c_str());
            preview.Save(stage.scene, sheet.shots, 360, 640, out / sheet.file);
        }
        // The struck catwalk poses, four to a sheet, as the catwalk calls them: pose float, then
        // Catwalk_Pose_1 (later turns go through Catwalk_Pose_2 first).
        for (int first = 0; first < 20; first += 4) {
            Stage stage(audio, controller);
            std::vector<ModelAnimator*> models;
            const int cloth[] = {-101, -102, -2001, 4001};
            // The places are 1.65, 0.55, -0.55 and -1.65, a row 1.1 apart and centred on the
            // camera's axis.
            for (int i = 0; i < 4; ++i)
                models.push_back(&stage.Add(1.65f - 1.1f * static_cast<float>(i), {1 + i % 3, 1 + i, 1 + i % 3}, cloth[i]));
            stage.Run(0.3f);
            for (auto* m : models) m->PlayCatwalkPose2();
            stage.Run(0.3f);
            for (int i = 0; i < 4; ++i) {
                // The float is set before the pose is started, with no frame run in between. The
                // sheet with first = 8 shows poses 8, 9, 10 and 11.
                models[static_cast<std::size_t>(i)]->SetCatwalkPoseFloat(static_cast<float>(first + i));
                models[static_cast<std::size_t>(i)]->PlayCatwalkPose1();
            }
            stage.Run(1.0f);
            const std::vector<Shot> row = {{{0, 0.95f, 7.2f}, 180, 36}};
            preview.Save(stage.scene, row, 900, 640, out / ("catwalk_poses_" + std::to_string(first) + "-" + std::to_string(first + 3) + ".png"));
        }
    } catch (const std::exception& e) {
        // An exception ends the run with code 1; the sheets written before it stay on disk.
        std::fprintf(stderr, "preview_animation: %s\n", e.what());
        return 1;
    }
    return 0;
}
