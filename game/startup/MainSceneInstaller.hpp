#pragma once
// Binds the main scene's stage services; the container sees every start-up service through its parent.
#include "engine/di/Container.hpp"

namespace atelier {
class Scene;
struct StageRigObjects;

struct MainSceneInstaller {
    // Builds the scene's own objects (camera rig, light) and binds its services; returns the rig.
    static StageRigObjects& Install(Container& container, Scene& scene);
};
} // namespace atelier
