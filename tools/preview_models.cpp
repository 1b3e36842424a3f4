// Photographs the characters as the game assembles them: through Event_Res_CreateModel, the model
// builder and the built templates, on the stage's own character anchor and light.
//   preview_models OUT_DIR [--rest]
// Sheets of four characters each, every one front | side: the customer of every garment the
// levels and VIP levels use (with that level's character), then the salesman and the two catwalk
// rivals (the second in the undone garment). The order is printed as the sheets are written.
// They stand after a second of their idle; --rest shows the pieces' rest pose instead.
#include "engine/anim/Animator.hpp"
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/audio/SilentAudioPlayer.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/Time.hpp"
#include "engine/platform/GlWindow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/platform/GlRenderBackend.hpp"
#include "engine/render/ImageFile.hpp"
#include "engine/scene/Scene.hpp"
#include "game/content/CharacterLooks.hpp"
#include "game/content/GameConfigRead.hpp"
#include "game/content/StepEntry.hpp"
#include "game/presentation/ModelCreate.hpp"
#include "game/presentation/ModelFacade.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/startup/GameAssets.hpp"
#include "game/types/events/Event_Res_CreateModel.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

using namespace atelier;

namespace {
// Photographs characters made the way the running game makes them, by publishing a creation event
// instead of calling the builder. Samples turns the game configuration into a list of labelled
// model requests; main publishes them one at a time, fetches the resulting view from the facade by
// its target number, lets it idle, captures front and side, and destroys it again. One scene and
// one stage serve the whole run, so a model has to be gone before the next is requested. Paste
// joins the captures into sheets of up to four characters.
struct Sample {
    std::string label;
    ModelIndex index;
};

// Builds the request for one model. The single skin number serves body and face alike. target
// names the place she is made for and is the key main later uses to find her view: 0 for
// customers, 2 for the salesman, 4 and 5 for the rivals.
ModelIndex IndexOf(const CharacterLooks& looks, int cloth, int target, bool undone) {
    ModelIndex i;
    i.m_BodySkinIndex = i.m_FaceSkinIndex = looks.Skin;
    i.m_HairIndex = looks.Hair;
    i.m_EyesIndex = looks.Eyes;
    i.m_ClothIndex = cloth;
    i.m_Target = target;
    i.m_Undone = undone;
    return i;
}

std::vector<Sample> Samples(const GameConfig& config) {
    std::vector<Sample> samples;
    std::set<int> seen;
    // A character number missing from the configuration makes at() throw, which ends in main's
    // catch with exit code 1.
    auto looksOf = [&](int character) { return *CharacterLooks::TryParse(config.Characters.at(character)); };
    // Plain levels come before VIP levels, so a garment used by both is shown on the plain level's
    // character.
    for (const auto* levels : {&config.Levels, &config.VipLevels})
        for (const auto& [key, level] : *levels)
            if (seen.insert(level.ClothIndex).second)
                samples.push_back({"customer " + std::to_string(level.ClothIndex),
                                   IndexOf(looksOf(level.CharacterIndex), level.ClothIndex, 0, false)});
    samples.push_back({"salesman", IndexOf({2, 4, 2}, 3005, 2, false)});
    // The first catwalk of the levels: its two rivals in the level's garment.
    for (const auto& [key, level] : config.Levels)
        for (const StepEntry& step : ParseStepList(level.StepStr))
            if (step.CatwalkRivals.size() >= 2) {
                samples.push_back({"rival 1", IndexOf(looksOf(step.CatwalkRivals[0]), level.ClothIndex, 4, false)});
                // The second rival differs from the first in target as well as state, so each is
                // looked up under her own number.
                samples.push_back({"rival 2 (undone)", IndexOf(looksOf(step.CatwalkRivals[1]), level.ClothIndex, 5, true)});
                return samples;
            }
    return samples;
}

void Paste(Texture& dst, const Texture& src, int x0) {
    // The bounds of both textures are checked, so a source that is too large is cut off at the
    // sheet's edge.
    for (int y = 0; y < src.Height() && y < dst.Height(); ++y)
        for (int x = 0; x < src.Width() && x0 + x < dst.Width(); ++x) {
            const std::uint8_t* s = src.PixelAt(x, y);
            std::uint8_t* d = dst.PixelAt(x0 + x, y);
            for (int k = 0; k < 3; ++k) d[k] = s[k];
        }
}
} // namespace

int main(int argc, char** argv) {
    // True for exactly two arguments with --rest as the second; another second argument leads to
    // the usage text.
    const bool rest = argc == 3 && std::strcmp(argv[2], "--rest") == 0;
    // With no arguments the first half is already true, so argv[1] is not compared.
    if ((argc != 2 && !rest) || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: preview_models OUT_DIR [--rest]\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Logger log;
    log.AddSink([](LogLevel, std::string_view t) { std::fprintf(stderr, "%.*s\n", int(t.size()), t.data()); });
    auto window = GlWindow::TryCreateOffscreen(log);
    if (!window) {
        std::fprintf(stderr, "preview_models: no off-screen GL context on this machine\n");
        return 1;
    }
    try {
        AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
        AssetCache cache(database);
        RegisterGameAssets(cache);
        const GameConfig config = GameConfigRead::Parse(database.ReadText("GameConfig"));

        Time time;
        SilentAudioPlayer audio(cache, time, log);
        Random random(1);
        EventBus bus;
        Scene scene("MainScene", 1);
        GameMainSettings heights;
        StageRigObjects& stage = StageRig::Build(scene, heights).Objects();
        ModelFacade facade(bus);
        ModelCreate create(bus, cache, stage, facade, audio, random);
        // Both are initialized before the first event is published, the facade ahead of the
        // creator that was built with it.
        facade.Initialize();
        create.Initialize();

        GlRenderBackend backend(*window, log);
        // A single scene lives through the whole run, so the callback can name it directly.
        backend.SetSceneSource([&scene](std::vector<Scene*>& list) { list.push_back(&scene); });
        backend.Settings().ambientColor = {0.22f, 0.21f, 0.24f, 1};

        const int w = 200, h = 356, perSheet = 4;
        const std::vector<Sample> samples = Samples(config);
        for (std::size_t first = 0; first < samples.size(); first += perSheet) {
            // The last sheet may be shorter: ten samples give sheets of 4, 4 and 2, and the last
            // is 2 * 2 * 200 = 800 pixels wide instead of 1600.
            const std::size_t count = std::min<std::size_t>(perSheet, samples.size() - first);
            Texture sheet("Sheet", w * 2 * static_cast<int>(count), h, TextureFormat::RGB8);
            std::string names;
            for (std::size_t k = 0; k < count; ++k) {
                const Sample& s = samples[first + k];
                bus.Publish(Event_Res_CreateModel{s.index});
                // The view is asked for straight after Publish, so the model must exist by the
                // time Publish returns.
                Node& root = facade.RequireView(s.index.m_Target).GetNode();
                // A second of the default idle, so she stands as she does on the stage.
                std::vector<Animator*> animators;
                root.GetComponentsInChildren(animators);
                // Sixty steps of a sixtieth make one second. With --rest there are no steps, and
                // the pose stays as assembled.
                for (int f = 0; f < (rest ? 0 : 60); ++f)
                    for (Animator* a : animators) a->Tick(1.0f / 60.0f);
                // The stage decides where a target stands, so the cameras are placed relative to
                // this point.
                const Vec3 at = root.Position();
                // The root faces -z: the front camera stands on that side, the side one on her right.
                const struct {
                    Vec3 offset;
                    float yaw;
                } shots[2] = {{{0, 0.88f, -4.2f}, 0}, {{-4.2f, 0.88f, 0}, 90}};
                for (int v = 0; v < 2; ++v) {
                    Node& camNode = scene.CreateNode("PreviewCamera");
                    camNode.SetPosition(at + shots[v].offset);
                    camNode.SetLocalEulerDegrees({0, shots[v].yaw, 0});
                    auto& cam = camNode.AddComponent<Camera>();
                    cam.SetClearFlags(CameraClearFlags::SolidColor);
                    cam.SetBackgroundColor({0.96f, 0.92f, 0.90f, 1});
                    cam.SetFieldOfView(28);
                    cam.SetClipPlanes(0.05f, 50);
                    auto image = backend.CaptureCamera(cam, w, h);
                    // Two columns per character: the side view (v = 1) of the third one (k = 2)
                    // starts at (2 * 2 + 1) * 200 = 1000.
                    if (image) Paste(sheet, *image, static_cast<int>(k * 2 + v) * w);
                    scene.DestroyImmediate(camNode);
                }
                // Customers all use target 0, so one left standing would be in the next one's
                // picture.
                scene.DestroyImmediate(root);
                names += (names.empty() ? "" : " | ") + s.label;
            }
            // Sheets are numbered from 1: first = 4 gives 4 / 4 + 1 = 2.
            const auto file = out / ("models_" + std::to_string(first / perSheet + 1) + ".png");
            if (!WritePng(sheet, file, log)) return 1;
            std::printf("preview_models: wrote %s: %s\n", file.string().c_str(), names.c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preview_models: %s\n", e.what());
        return 1;
    }
    return 0;
}
