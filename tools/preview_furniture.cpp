// Renders the shop furnished to the top of every group (each slot shows the last level configured
// for it in "FurnitureConfig") off-screen from the main shop camera and from the furniture camera
// turned to each group, and writes PNGs:
//   preview_furniture OUT_DIR
#include "engine/assets/AssetCache.hpp"
#include "engine/assets/AssetDatabase.hpp"
#include "engine/assets/ResourceLoader.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/GlWindow.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/platform/GlRenderBackend.hpp"
#include "engine/render/ImageFile.hpp"
#include "engine/scene/Prefab.hpp"
#include "engine/scene/Scene.hpp"
#include "game/meta/furniture/FurnitureConfigRead.hpp"
#include "game/presentation/Module_Light.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/rooms/RoomAssets.hpp"
#include "game/rooms/furniture/FurnitureAssets.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace atelier;

namespace {
// Furnishes the shop completely and photographs it once per entry of a shot table. The furniture
// configuration is parsed once; then, for each shot, main builds a new scene with light, shop,
// furniture base and the pieces for the slots, adds the customer if the shot wants her, and
// captures it through a camera placed by StageRig. The backend finds the scene through the pointer
// current, which is set at the start of a pass and cleared right after the capture. The first
// picture that cannot be captured or written ends the run with exit code 1.
constexpr int kWidth = 720, kHeight = 1280;

struct Shot {
    const char* file;
    CameraType camera;
    // Extra turn in degrees, added to the rotation StageRig gives for the camera.
    float yaw;
    bool customer;
};
} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: preview_furniture OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Logger log;
    log.AddSink([](LogLevel, std::string_view t) { std::fprintf(stderr, "%.*s\n", int(t.size()), t.data()); });
    auto window = GlWindow::TryCreateOffscreen(log);
    if (!window) {
        std::fprintf(stderr, "preview_furniture: no off-screen GL context on this machine\n");
        return 1;
    }
    try {
        AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
        AssetCache cache(database);
        RegisterRoomAssets(cache);
        RegisterFurnitureAssets(cache);
        ResourceLoader loader(cache);
        const FurnitureConfig config = FurnitureConfigRead::Parse(loader.LoadText("resources://FurnitureConfig")->text);
        GlRenderBackend backend(*window, log);
        // The callback below captures this variable by reference, so assigning it is enough to
        // switch scenes; null means there is nothing to draw.
        Scene* current = nullptr;
        backend.SetSceneSource([&current](std::vector<Scene*>& scenes) {
            if (current) scenes.push_back(current);
        });
        const GameMainSettings heights;
        const std::vector<Shot> shots = {
            {"furnished_main.png", CameraType::Idle_MainDefault, 0, true},
            {"furnished_left.png", CameraType::UI_Furniture, -40, false},
            {"furnished_middle.png", CameraType::UI_Furniture, 0, true},
            {"furnished_right.png", CameraType::UI_Furniture, 40, false},
            {"furnished_swing_left.png", CameraType::UI_Furniture, -50, true},
        };
        for (const Shot& shot : shots) {
            // A new scene per shot, so the customer of one picture cannot appear in one that
            // leaves her out.
            Scene scene("PreviewFurniture", 0);
            current = &scene;
            Node& sun = scene.CreateNode("Directional Light");
            const Vec3& rot = Module_Light::DefaultLightConfigs()[0].Rot;
            sun.SetRotation(EulerDegrees(rot.x, rot.y, rot.z));
            sun.AddComponent<DirectionalLight>();
            backend.Settings().shadowDistance = 10.0f;

            Node& band = scene.CreateNode("Band");
            // Room, furniture and customer all hang under this node, so one offset brings them to
            // the idle floor height. The camera placement is computed from the same heights.
            band.SetPosition({0, heights.IdleBasePos_Y, 0});
            loader.Load<Prefab>("resources://Room_Shop")->Instantiate(scene, &band);
            // The base supplies the anchors: its child g is a group and that child's child s is a
            // slot.
            Node& base = loader.Load<Prefab>("resources://Furniture_Base")->Instantiate(scene, &band);
            for (int g = 0; g < 3; ++g) {
                // The last level configured for a slot is what a player at the top sees there.
                std::string inSlot[4];
                // An entry overwrites the name stored earlier for its slot, so list order decides:
                // if two entries name slot 2, the later one stays. m_Location is used as an array
                // index and has to be 0 to 3.
                for (const auto& [level, entry] : config.ListOf(static_cast<FurnitureLocation>(g))) inSlot[entry.m_Location] = entry.m_ResName;
                for (int s = 0; s < 4; ++s)
                    if (!inSlot[s].empty())
                        loader.Load<Prefab>("resources://" + inSlot[s])->Instantiate(scene, base.Child(static_cast<std::size_t>(g))->Child(static_cast<std::size_t>(s)));
            }
            if (shot.customer) {
                Node& spot = scene.CreateNode("Spot", &band);
                // Half a turn, because the builder's characters face +z and the camera stands on
                // the -z side.
                spot.SetLocalEulerDegrees({0, 180, 0});
                CharacterBuilder::Assemble(scene, &spot, {1, 2, 2}, 3001);
            }
            const CameraPlacement p = StageRig::PlacementOf(shot.camera, heights);
            Node& camNode = scene.CreateNode("PreviewCamera");
            camNode.SetPosition(p.position);
            // The yaw is multiplied from the left, so it turns the finished camera rotation around
            // the world's vertical axis and keeps its tilt. A level view along +z turned by -40
            // looks along about (-0.64, 0, 0.77), to the left.
            camNode.SetRotation(glm::angleAxis(glm::radians(shot.yaw), Vec3(0, 1, 0)) * p.Rotation());
            auto& cam = camNode.AddComponent<Camera>();
            cam.SetClearFlags(CameraClearFlags::SolidColor);
            cam.SetBackgroundColor({0.93f, 0.86f, 0.80f, 1});
            cam.SetFieldOfView(p.fieldOfView);
            cam.SetClipPlanes(0.05f, 60.0f);
            auto image = backend.CaptureCamera(cam, kWidth, kHeight);
            // Cleared as soon as the image is in hand, before the return below or the end of the
            // pass destroys the scene.
            current = nullptr;
            // The null test comes first, so WritePng is not reached without an image.
            if (!image || !WritePng(*image, out / shot.file, log)) {
                std::fprintf(stderr, "preview_furniture: could not write %s\n", shot.file);
                return 1;
            }
            std::printf("preview_furniture: wrote %s\n", (out / shot.file).string().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preview_furniture: %s\n", e.what());
        return 1;
    }
    return 0;
}
