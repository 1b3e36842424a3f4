#include "game/presentation/StageRig.hpp"

#include "engine/render/Camera.hpp"
#include "engine/render/CameraBrain.hpp"
#include "engine/render/DirectionalLight.hpp"
#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Node.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/Module_Light.hpp"
#include "game/settings/GameMainSettings.hpp"

#include <fmt/format.h>
#include <stdexcept>
#include <string>

namespace atelier {
namespace {
// Which floor height a set-up is measured from.
enum class Band { Idle, Game, Catwalk };

struct Row {
    CameraType type;
    Band band;
    Vec3 position; // above the band's floor
    Vec3 lookAt;   // above the band's floor
    float fieldOfView;
};

// The customer is about 1.65 tall; her chest is near 1.1 and her waist near 0.95. The room
// templates put the necklace rope and the puzzle board in front of her spot at table height
// (about 0.8 to 1), and the nail hand off to the side at x = -1.21, where the photo camera of a nail
// level looks. Portrait screens are narrow, so the shop view stands back far enough to show her
// walk in from the side.
constexpr Row kRows[StageRig::CameraCount] = {
    {CameraType::Idle_MainDefault, Band::Idle, {0.0f, 1.45f, -4.6f}, {0.0f, 0.95f, 0.0f}, 45.0f},
    {CameraType::Idle_MainChange, Band::Idle, {0.0f, 1.2f, -3.0f}, {0.0f, 0.95f, 0.0f}, 45.0f},
    // Stands back and looks a little higher than her middle, so her head sits under the playing
    // panel's top bar (heading, progress, order card) while her feet stay in view.
    {CameraType::Game_FocusWomanDefault, Band::Game, {0.0f, 1.15f, -3.2f}, {0.0f, 1.05f, 0.0f}, 40.0f},
    {CameraType::Game_FocusWomanHold, Band::Game, {0.0f, 1.05f, -1.9f}, {0.0f, 0.95f, 0.0f}, 40.0f},
    {CameraType::Game_MakeNecklaceDefault, Band::Game, {0.0f, 1.5f, -1.4f}, {0.0f, 0.95f, 0.0f}, 45.0f},
    {CameraType::Game_PuzzleDefault, Band::Game, {0.0f, 1.7f, -0.55f}, {0.0f, 0.8f, 0.05f}, 45.0f},
    {CameraType::Game_PuzzleSuccess, Band::Game, {0.0f, 1.35f, -0.9f}, {0.0f, 0.9f, 0.05f}, 42.0f},
    {CameraType::Game_DyeNailsDefault, Band::Game, {-1.21f, 1.32f, -0.32f}, {-1.21f, 1.04f, 0.12f}, 40.0f},
    {CameraType::Game_FurDefault, Band::Game, {0.0f, 1.15f, -1.8f}, {0.0f, 1.05f, 0.0f}, 40.0f},
    {CameraType::Game_CatwalkDefault, Band::Catwalk, {0.0f, 1.6f, -5.5f}, {0.0f, 1.0f, 0.0f}, 45.0f},
    // Looks straight ahead (no yaw, no roll): the furniture camera walk swings its yaw either side.
    {CameraType::UI_Furniture, Band::Idle, {0.0f, 2.1f, -3.4f}, {0.0f, 1.2f, 1.6f}, 55.0f},
};

float FloorOf(Band band, const GameMainSettings& h) {
    switch (band) {
    case Band::Idle: return h.IdleBasePos_Y;
    case Band::Game: return h.GameBasePos_Y;
    case Band::Catwalk: return h.CatwalkBasePos_Y;
    }
    return h.IdleBasePos_Y;
}

// A warm shop wall; the stage cameras never show a sky.
constexpr Color kBackground{0.93f, 0.86f, 0.80f, 1.0f};

void SetUpLens(Camera& camera) {
    camera.SetClearFlags(CameraClearFlags::SolidColor);
    camera.SetBackgroundColor(kBackground);
    // Close-ups come within a hand's width of the nails; the bands lie 100 apart, so a far plane
    // well inside that keeps them out of each other's pictures.
    camera.SetClipPlanes(0.05f, 60.0f);
}
} // namespace

Quat CameraPlacement::Rotation() const {
    const Vec3 forward = glm::normalize(lookAt - position);
    // Cameras look along +z with +y up.
    return glm::quatLookAtLH(forward, Vec3(0, 1, 0));
}

CameraPlacement StageRig::PlacementOf(CameraType type, const GameMainSettings& heights) {
    const int index = static_cast<int>(type);
    if (index < 0 || index >= CameraCount)
        throw std::invalid_argument(fmt::format("stage rig: camera set-up {} has no placement", index));
    const Row& row = kRows[index];
    const Vec3 floor(0, FloorOf(row.band, heights), 0);
    return {floor + row.position, floor + row.lookAt, row.fieldOfView};
}

StageRig& StageRig::Build(Scene& scene, const GameMainSettings& heights) {
    if (scene.Find(RigName))
        throw std::logic_error(fmt::format("stage rig: scene '{}' already has a {}", scene.Name(), RigName));

    Node& cameraNode = scene.CreateNode(std::string(MainCameraName));
    cameraNode.SetTag(std::string(MainCameraTag));
    Camera& mainCamera = cameraNode.AddComponent<Camera>();
    SetUpLens(mainCamera);
    CameraBrain& brain = cameraNode.AddComponent<CameraBrain>();
    // Start where the shop view is, so the first frame already shows the shop.
    const CameraPlacement idle = PlacementOf(CameraType::Idle_MainDefault, heights);
    cameraNode.SetPosition(idle.position);
    cameraNode.SetRotation(idle.Rotation());
    mainCamera.SetFieldOfView(idle.fieldOfView);

    Node& rig = scene.CreateNode(std::string(RigName));
    for (int i = 0; i < CameraCount; ++i) {
        const auto type = static_cast<CameraType>(i);
        const CameraPlacement p = PlacementOf(type, heights);
        Node& node = scene.CreateNode(std::string(ToString(type)), &rig);
        node.SetPosition(p.position);
        node.SetRotation(p.Rotation());
        node.AddComponent<VirtualCamera>().SetFieldOfView(p.fieldOfView);
        node.SetActive(type == CameraType::Idle_MainDefault);
    }

    Node& lightNode = scene.CreateNode(std::string(LightName));
    DirectionalLight& light = lightNode.AddComponent<DirectionalLight>();
    const Vec3& rot = Module_Light::DefaultLightConfigs()[0].Rot;
    lightNode.SetRotation(EulerDegrees(rot.x, rot.y, rot.z));

    Node& captureNode = scene.CreateNode(std::string(CaptureCameraName));
    Camera& captureCamera = captureNode.AddComponent<Camera>();
    SetUpLens(captureCamera);
    // The photo stands about a metre in front of her at chest height (Module_Screenshot places it);
    // this lens takes in her hair down to the hem of a knee-length dress on the portrait print.
    captureCamera.SetFieldOfView(66.0f);
    // Drawn before the stage camera if it were ever left on; it only draws while capturing.
    captureCamera.SetDepth(-1);
    captureNode.SetActive(false);

    // The model's parent starts at the shop height; the stage direction lowers it for a level. A new
    // root waits under it at local x = -2 (off the stage, turned half round) until its walk-in brings
    // it to local x = 0, the customer's spot at x = 0, z = 0, facing -z.
    Node& modelAnchor = scene.CreateNode(std::string(ModelAnchorName));
    modelAnchor.SetPosition(Vec3(0, heights.IdleBasePos_Y, 0));
    Node& idleRoom = scene.CreateNode(std::string(IdleRoomName));
    idleRoom.SetPosition(Vec3(0, heights.IdleBasePos_Y, 0));
    Node& gameRoom = scene.CreateNode(std::string(GameRoomName));
    gameRoom.SetPosition(Vec3(0, heights.GameBasePos_Y, 0));
    Node& catwalkRoom = scene.CreateNode(std::string(CatwalkRoomName));
    catwalkRoom.SetPosition(Vec3(0, heights.CatwalkBasePos_Y, 0));
    Node& controlObjs = scene.CreateNode(std::string(ControlObjsName));
    controlObjs.SetPosition(Vec3(0, heights.GameBasePos_Y, 0));
    Node& mainObjs = scene.CreateNode(std::string(MainObjsName));
    mainObjs.SetPosition(Vec3(0, heights.GameBasePos_Y, 0));

    return rig.AddComponent<StageRig>(StageRigObjects{rig, brain, mainCamera, light, captureCamera, modelAnchor,
                                                      idleRoom, gameRoom, catwalkRoom, controlObjs, mainObjs});
}
} // namespace atelier
