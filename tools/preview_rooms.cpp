// Renders every room template off-screen from the stage cameras that look at it, at the portrait
// reference size, with the customer standing where she stands in that room, and writes PNGs:
//   preview_rooms OUT_DIR
// One PNG per room and camera set-up (the shop also from the furniture camera turned to each group).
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
#include "game/presentation/Module_Light.hpp"
#include "game/presentation/StageRig.hpp"
#include "game/presentation/characters/CharacterBuilder.hpp"
#include "game/presentation/characters/ModelView.hpp"
#include "game/rooms/CatwalkView.hpp"
#include "game/rooms/RoomAssets.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

using namespace atelier;

namespace {
// Photographs the room templates from the stage's own camera placements, one PNG per row of a shot
// table. For a row, main builds a new scene, raises a carrier node to the floor height that
// belongs to the camera, puts the room and its cast under it, and captures the result. FloorOf and
// StageRig::PlacementOf work from the same settings object, which keeps floor and camera together.
// The backend sees the scene through the pointer current, valid from the start of a pass until the
// capture. Rooms that are not built are skipped, while a failed capture or write ends the run.
constexpr int kWidth = 720, kHeight = 1280;

// Who stands in the picture: nobody, one customer at the room's origin, or three models at the end
// of the catwalk.
enum class Cast { None, Customer, Runway };

// The last two fields have defaults, so a row of four values means no extra turn and a customer. A
// row that needs another cast has to spell out the yaw as well.
struct Shot {
    const char* file;
    const char* room;
    CameraType camera;
    int light;        // index into Module_Light's configurations
    float yaw = 0;    // extra yaw of the camera (the furniture camera's swing)
    Cast cast = Cast::Customer;
};

// Picks the floor height for a camera. The shop cameras share the idle floor and the catwalk has
// its own; other camera types fall through to the game floor, so a new one outside the game rooms
// needs its own case.
float FloorOf(CameraType type, const GameMainSettings& h) {
    switch (type) {
    case CameraType::Idle_MainDefault:
    case CameraType::Idle_MainChange:
    case CameraType::UI_Furniture: return h.IdleBasePos_Y;
    case CameraType::Game_CatwalkDefault: return h.CatwalkBasePos_Y;
    default: return h.GameBasePos_Y;
    }
}

// A character standing at local position p of parent, facing -z as the stage turns her.
void Stand(Scene& scene, Node& parent, const Vec3& p, const CharacterLook& look, int cloth) {
    Node& spot = scene.CreateNode("Spot", &parent);
    spot.SetLocalPosition(p);
    // The builder's characters face +z, so half a turn makes her face -z.
    spot.SetLocalEulerDegrees({0, 180, 0});
    CharacterBuilder::Assemble(scene, &spot, look, cloth);
}
} // namespace

int main(int argc, char** argv) {
    if (argc != 2 || std::strcmp(argv[1], "--help") == 0) {
        std::fprintf(stderr, "usage: preview_rooms OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    Logger log;
    log.AddSink([](LogLevel, std::string_view t) { std::fprintf(stderr, "%.*s\n", int(t.size()), t.data()); });
    auto window = GlWindow::TryCreateOffscreen(log);
    if (!window) {
        std::fprintf(stderr, "preview_rooms: no off-screen GL context on this machine\n");
        return 1;
    }
    try {
        AssetDatabase database(ATELIER_SOURCE_ASSET_DIR);
        AssetCache cache(database);
        RegisterRoomAssets(cache);
        ResourceLoader loader(cache);
        GlRenderBackend backend(*window, log);
        // Read by the callback at the time of a capture; null makes it report no scene.
        Scene* current = nullptr;
        backend.SetSceneSource([&current](std::vector<Scene*>& scenes) {
            if (current) scenes.push_back(current);
        });
        const GameMainSettings heights;
        const std::vector<Shot> shots = {
            {"room_1_focus.png", "Room_1", CameraType::Game_FocusWomanDefault, 0},
            {"room_1_hold.png", "Room_1", CameraType::Game_FocusWomanHold, 0},
            {"room_2_necklace.png", "Room_2", CameraType::Game_MakeNecklaceDefault, 1, 0, Cast::None},
            {"room_3_puzzle.png", "Room_3", CameraType::Game_PuzzleDefault, 2, 0, Cast::None},
            {"room_3_puzzle_success.png", "Room_3", CameraType::Game_PuzzleSuccess, 2, 0, Cast::None},
            {"room_4_nails.png", "Room_4", CameraType::Game_DyeNailsDefault, 3, 0, Cast::None},
            {"room_5_fur.png", "Room_5", CameraType::Game_FurDefault, 0},
            {"room_5_focus.png", "Room_5", CameraType::Game_FocusWomanDefault, 0},
            {"catwalk.png", "Catwalk", CameraType::Game_CatwalkDefault, 0, 0, Cast::Runway},
            {"shop_main.png", "Room_Shop", CameraType::Idle_MainDefault, 0},
            {"shop_change.png", "Room_Shop", CameraType::Idle_MainChange, 0},
            {"shop_furniture_left.png", "Room_Shop", CameraType::UI_Furniture, 0, -40, Cast::None},
            {"shop_furniture_middle.png", "Room_Shop", CameraType::UI_Furniture, 0, 0, Cast::None},
            {"shop_furniture_right.png", "Room_Shop", CameraType::UI_Furniture, 0, 40, Cast::None},
        };
        for (const Shot& shot : shots) {
            // A missing room costs just its own pictures: the row is reported and passed over, and
            // the exit code is not affected.
            if (!cache.HasBuilt<Prefab>(shot.room)) {
                std::fprintf(stderr, "preview_rooms: %s is not built yet, skipped\n", shot.room);
                continue;
            }
            Scene scene("PreviewRooms", 0);
            current = &scene;
            Node& sun = scene.CreateNode("Directional Light");
            // The row's number is used unchecked as an index, so it has to stay within the
            // configured lights.
            const Vec3& rot = Module_Light::DefaultLightConfigs()[static_cast<std::size_t>(shot.light)].Rot;
            sun.SetRotation(EulerDegrees(rot.x, rot.y, rot.z));
            sun.AddComponent<DirectionalLight>();
            // The shadow range follows the light: 10 for light 0, 0.15 * 4 = 0.6 for light 3 and 3
            // for the others. The nails row, with light 3, gets 0.6 and the necklace row, with
            // light 1, gets 3.
            backend.Settings().shadowDistance = shot.light == 3 ? 0.15f * 4 : (shot.light == 0 ? 10.0f : 3.0f);

            Node& band = scene.CreateNode("Band");
            // Moving this one node moves room and cast together, so positions below can be given
            // relative to the floor.
            band.SetPosition({0, FloorOf(shot.camera, heights), 0});
            Node& room = loader.Load<Prefab>(std::string("resources://") + shot.room)->Instantiate(scene, &band);
            // The room's origin is the customer's place, directly on the floor.
            if (shot.cast == Cast::Customer) Stand(scene, band, Vec3(0), {1, 2, 2}, 3001);
            if (shot.cast == Cast::Runway) {
                // The three models on their podiums at the end of the walk.
                auto* view = room.GetComponent<CatwalkView>();
                // The end point's local x and z are reused as positions under the band, which fits
                // as long as nothing between the two shifts or turns them.
                const Vec3 end = view->EndPoint().LocalPosition();
                const float d = view->ModelSpacing();
                // The height is set to 0 instead of the end point's y, so the models stand at
                // floor level. With x = 0 and a spacing of 1.2 the three are at 0, -1.2 and 1.2.
                Stand(scene, band, {end.x, 0, end.z}, {1, 2, 2}, 3001);
                Stand(scene, band, {end.x - d, 0, end.z}, {2, 4, 1}, 4001);
                Stand(scene, band, {end.x + d, 0, end.z}, {3, 5, 3}, 3005);
            }

            const CameraPlacement p = StageRig::PlacementOf(shot.camera, heights);
            Node& camNode = scene.CreateNode("PreviewCamera");
            camNode.SetPosition(p.position);
            // Multiplying the yaw from the left turns the camera around the world's vertical axis
            // and leaves its tilt alone; in the other order it would swing around its own tilted
            // axis.
            camNode.SetRotation(glm::angleAxis(glm::radians(shot.yaw), Vec3(0, 1, 0)) * p.Rotation());
            auto& cam = camNode.AddComponent<Camera>();
            cam.SetClearFlags(CameraClearFlags::SolidColor);
            cam.SetBackgroundColor({0.93f, 0.86f, 0.80f, 1});
            cam.SetFieldOfView(p.fieldOfView);
            cam.SetClipPlanes(0.05f, 60.0f);
            auto image = backend.CaptureCamera(cam, kWidth, kHeight);
            // The scene dies at the end of this pass, or at the return just below, so the pointer
            // is dropped first.
            current = nullptr;
            // Pictures written before a failure stay on disk, but the rows after it are not tried.
            if (!image || !WritePng(*image, out / shot.file, log)) {
                std::fprintf(stderr, "preview_rooms: could not write %s\n", shot.file);
                return 1;
            }
            std::printf("preview_rooms: wrote %s\n", (out / shot.file).string().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "preview_rooms: %s\n", e.what());
        return 1;
    }
    return 0;
}
