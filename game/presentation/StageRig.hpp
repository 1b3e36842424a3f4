#pragma once
// The main scene's cameras and light, built in code before the scene's container composes:
//
//   Main Camera        Camera + CameraBrain (tag "MainCamera"), moved by the brain
//   CameraRig          this component; eleven children, one VirtualCamera each, in CameraType order
//   Directional Light  DirectionalLight, in the normal-light rotation
//   ScreenshotCamera   Camera for the success photo, inactive until Module_Screenshot uses it
//   ModelRoot          parent of every character root (idle height between levels)
//   IdleRoom / GameRoom / CatwalkRoom   parents of the shop, the step room and the runway
//   ControlObjs / MainObjs              parents of a step's tools and of its main objects
//
// The customer stands at x = 0, z = 0 of her stage and faces -z; the cameras stand on the -z side.
// The shop views sit at the idle height, the play views at the play height and the runway view at
// the catwalk height (GameMainSettings), so one band never shows another. Only Idle_MainDefault
// starts active, so it is the live view until the first SetCamera; the others become active (and
// stay so) when they are first asked for.
#include "engine/core/Math.hpp"
#include "engine/scene/Component.hpp"
#include "game/types/CameraType.hpp"
#include "game/presentation/StageRigObjects.hpp"

#include <string_view>

namespace atelier {
class Scene;
struct GameMainSettings;

// Where a camera set-up stands, the point it looks at (its subject) and its lens; world space.
struct CameraPlacement {
    Vec3 position{0};
    Vec3 lookAt{0, 0, 1};
    float fieldOfView = 60.0f;
    // Looking from position at lookAt with the world up; no roll.
    Quat Rotation() const;
};

class StageRig final : public Component {
public:
    static constexpr std::string_view MainCameraName = "Main Camera";
    static constexpr std::string_view MainCameraTag = "MainCamera";
    static constexpr std::string_view RigName = "CameraRig";
    static constexpr std::string_view LightName = "Directional Light";
    static constexpr std::string_view CaptureCameraName = "ScreenshotCamera";
    static constexpr std::string_view ModelAnchorName = "ModelRoot";
    static constexpr std::string_view IdleRoomName = "IdleRoom";
    static constexpr std::string_view GameRoomName = "GameRoom";
    static constexpr std::string_view CatwalkRoomName = "CatwalkRoom";
    static constexpr std::string_view ControlObjsName = "ControlObjs";
    static constexpr std::string_view MainObjsName = "MainObjs";
    static constexpr int CameraCount = 11;

    explicit StageRig(StageRigObjects objects) : m_objects(objects) {}

    // Creates the objects above as root nodes of the scene; the record lives on the rig node, as
    // long as the scene. Call once per scene.
    static StageRig& Build(Scene& scene, const GameMainSettings& heights);
    // The placement of a set-up; Null or an impossible value throws naming it.
    static CameraPlacement PlacementOf(CameraType type, const GameMainSettings& heights);

    StageRigObjects& Objects() { return m_objects; }

private:
    StageRigObjects m_objects;
};
} // namespace atelier
