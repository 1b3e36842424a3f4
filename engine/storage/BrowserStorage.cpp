/*
 * Calls the page's atelierPersist hook in Emscripten builds, if the page defines one.
 */
#include "engine/storage/BrowserStorage.hpp"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace atelier {
void PersistBrowserStorage() {
#ifdef __EMSCRIPTEN__
    EM_ASM({
        if (Module.atelierPersist) Module.atelierPersist();
    });
#endif
}
} // namespace atelier
