#pragma once
// Binds the main scene's stage services; the container sees every start-up service through its parent.
#include "engine/di/Container.hpp"

namespace atelier {
class Scene;

struct MainSceneInstaller {
    static void Install(Container& container, Scene& scene);
};
} // namespace atelier
