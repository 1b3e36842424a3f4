#include "game/startup/MainSceneInstaller.hpp"

#include "game/startup/Module_GameSceneInit.hpp"

namespace atelier {
void MainSceneInstaller::Install(Container& c, Scene& /*scene*/) {
    // The stage services (step facades, cameras, models, level builder and manager, rooms, the
    // play-process factories and controller, stage director, effects) are bound here ahead of
    // Module_GameSceneInit as they are built; it stays last.
    c.Bind<Module_GameSceneInit>().AsSingle();
}
} // namespace atelier
