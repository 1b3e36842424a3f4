#pragma once
// The main scene's camera and light objects that the presentation services work on. StageRig builds
// them before the scene's container composes; the container then hands this record, bound as an
// instance, to the services that need a scene object (cameras, light, photo).
namespace atelier {
class Camera;
class CameraBrain;
class DirectionalLight;
class Node;

struct StageRigObjects {
    // Parent of the eleven virtual cameras, child index = CameraType value.
    Node& rig;
    // The blending brain on the real camera.
    CameraBrain& brain;
    // The real camera that draws the stage.
    Camera& mainCamera;
    // The sun of the stage, turned by Module_Light.
    DirectionalLight& light;
    // The camera that takes the success photo; inactive except while Module_Screenshot captures.
    Camera& captureCamera;
    // The character anchor: parent of every character root.
    Node& modelAnchor;
    // Parents of the shop between levels, of the room a level plays in, and of the runway.
    Node& idleRoom;
    Node& gameRoom;
    Node& catwalkRoom;
    // Parents of the tools of the step being played and of its main objects.
    Node& controlObjs;
    Node& mainObjs;
};
} // namespace atelier
