/*
 * Builds the cut's own small node tree and returns a component that points into it and into the
 * stage rig. The spare camera hangs under a pivot at the game's base height, so turning the pivot
 * swings the camera round the vertical axis.
 */
#include "game/play/cut/CutStageObjects.hpp"

#include "engine/render/VirtualCamera.hpp"
#include "engine/scene/Scene.hpp"
#include "game/presentation/StageRigObjects.hpp"

namespace atelier {
CutStageObjects& CutStageObjects::Build(Scene& scene, StageRigObjects& stage, float gameBaseY) {
    Node& root = scene.CreateNode("CutRig");
    auto& objects = root.AddComponent<CutStageObjects>();
    Node& pivot = scene.CreateNode("Cut_CameraPivot", &root);
    pivot.SetPosition(Vec3(0, gameBaseY, 0));
    Node& cam = scene.CreateNode("Cut_TempCamera", &pivot);
    cam.SetLocalPosition(Vec3(0, 1.2f, -2.0f));
    cam.SetLocalEulerDegrees(Vec3(6, 0, 0));
    auto& vcam = cam.AddComponent<VirtualCamera>();
    vcam.SetFieldOfView(40);
    // Off until the cut switches it on: an active one would take the live view at once.
    cam.SetActive(false);
    Node& temp = scene.CreateNode("Cut_TempParent", &root);
    temp.SetPosition(Vec3(0, gameBaseY, 0));

    // These are plain pointers into the rig passed in, so its objects have to stay alive for as
    // long as the cut uses this component.
    objects.brain = &stage.brain;
    objects.mainCamera = &stage.mainCamera;
    objects.tempCamera = &vcam;
    objects.toolsParent = &stage.controlObjs;
    objects.tempParent = &temp;
    objects.cameraPivot = &pivot;
    objects.virtualCameras = &stage.rig;
    return objects;
}
} // namespace atelier
