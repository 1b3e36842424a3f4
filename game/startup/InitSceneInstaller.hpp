#pragma once
// Binds the start-up scene's long-lived services, in the order the game relies on: three services
// with an explicit execution order first, then the rest at order 0, initialised in binding order.
#include "engine/di/Container.hpp"

namespace atelier {
struct InitSceneInstaller {
    static void Install(Container& container);
};
} // namespace atelier
