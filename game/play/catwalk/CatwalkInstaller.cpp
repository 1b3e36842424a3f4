/*
 * Binds the facade and the builder as single instances, so whatever resolves them shares one
 * show's models and scores.
 */
#include "game/play/catwalk/CatwalkInstaller.hpp"

#include "engine/di/Container.hpp"
#include "game/play/catwalk/CatwalkCreate.hpp"
#include "game/play/catwalk/CatwalkFacade.hpp"

namespace atelier {
void CatwalkInstaller::Install(Container& c, Scene&, StageRigObjects&) {
    c.Bind<CatwalkFacade>().AsSingle();
    c.Bind<CatwalkCreate>().AsSingle();
}
} // namespace atelier
