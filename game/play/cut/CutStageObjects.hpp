#pragma once
// The scene objects the cut works with besides the stage rig: the spare virtual camera that flies
// the view between segments, the pivot it orbits (on her vertical axis), the temporary parent
// objects rest on while they change pivots, and what the rig already has (the brain, the tools'
// parent, the virtual-camera set-ups).
#include "engine/scene/Component.hpp"

namespace atelier {
class Camera;
class CameraBrain;
class Node;
class Scene;
class VirtualCamera;
struct StageRigObjects;

class CutStageObjects final : public Component {
public:
    static CutStageObjects& Build(Scene& scene, StageRigObjects& stage, float gameBaseY);

    CameraBrain* brain = nullptr;
    Camera* mainCamera = nullptr;        // the real camera, whose pose a lift starts from
    VirtualCamera* tempCamera = nullptr; // under cameraPivot; off until a cut needs it
    Node* toolsParent = nullptr;         // parent of the loose scissors
    Node* tempParent = nullptr;
    Node* cameraPivot = nullptr;
    Node* virtualCameras = nullptr;      // the rig: child index = CameraType
};
} // namespace atelier
