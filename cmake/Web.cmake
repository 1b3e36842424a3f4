# The browser build (the web preset, compiled by em++): the engine, the game and the page's program.
# Tests, tools and benchmarks stay native. The C libraries come from scripts/web-deps.sh, which
# compiles them for WebAssembly once into a cache and names the prefix.
set(ATELIER_WEB_PREFIX "" CACHE PATH "Prefix of the WebAssembly libraries (scripts/web-deps.sh)")
if(NOT "$ENV{ATELIER_WEB_PREFIX}" STREQUAL "")
  set(ATELIER_WEB_PREFIX "$ENV{ATELIER_WEB_PREFIX}" CACHE PATH "Prefix of the WebAssembly libraries" FORCE)
endif()
if(NOT EXISTS "${ATELIER_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "web: no WebAssembly libraries in '${ATELIER_WEB_PREFIX}'; run ./web (or scripts/web-deps.sh, "
                      "which prints the prefix) and configure with ATELIER_WEB_PREFIX set to it")
endif()
set(P "${ATELIER_WEB_PREFIX}")

# Header-only libraries, from the Debian packages' headers copied into the prefix.
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json SYSTEM INTERFACE "${P}/include")
add_library(glm::glm INTERFACE IMPORTED)
target_include_directories(glm::glm SYSTEM INTERFACE "${P}/include")
add_library(fmt::fmt INTERFACE IMPORTED)
target_include_directories(fmt::fmt SYSTEM INTERFACE "${P}/include")
target_compile_definitions(fmt::fmt INTERFACE FMT_HEADER_ONLY)

# The libraries by the names the layers link them by on the desktop (engine/CMakeLists.txt).
set(web_includes "${P}/include" "${P}/include/SDL2" "${P}/include/bullet" "${P}/include/stb")
add_library(PkgConfig::SDL2 INTERFACE IMPORTED)
target_include_directories(PkgConfig::SDL2 SYSTEM INTERFACE ${web_includes})
target_link_libraries(PkgConfig::SDL2 INTERFACE "${P}/lib/libSDL2_mixer.a" "${P}/lib/libSDL2_ttf.a"
                      "${P}/lib/libfreetype.a" "${P}/lib/libSDL2.a")
# GL ES 3 comes with the compiler's own headers and library: nothing to add.
add_library(PkgConfig::EPOXY INTERFACE IMPORTED)
target_include_directories(PkgConfig::EPOXY SYSTEM INTERFACE ${web_includes})
add_library(PkgConfig::BULLET INTERFACE IMPORTED)
target_include_directories(PkgConfig::BULLET SYSTEM INTERFACE "${P}/include/bullet")
target_link_libraries(PkgConfig::BULLET INTERFACE "${P}/lib/libBulletSoftBody.a" "${P}/lib/libBulletDynamics.a"
                      "${P}/lib/libBulletCollision.a" "${P}/lib/libLinearMath.a")
add_library(SQLite::SQLite3 INTERFACE IMPORTED)
target_include_directories(SQLite::SQLite3 SYSTEM INTERFACE "${P}/include")
target_link_libraries(SQLite::SQLite3 INTERFACE "${P}/lib/libsqlite3.a")

# The timed sequences are coroutines that hand over to each other (symmetric transfer), which needs
# WebAssembly's tail calls.
# C++ exceptions are part of the game's error handling (a failed script command, a bad asset):
# WebAssembly's own exception handling keeps them cheap where nothing throws.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)

# As the desktop build composes the layers (CMakeLists.txt), with the assets where the page's
# package puts them.
set(ATELIER_ASSET_DIR "/assets")
add_library(atelier_defs INTERFACE)
target_include_directories(atelier_defs INTERFACE ${CMAKE_SOURCE_DIR})
target_link_libraries(atelier_defs INTERFACE nlohmann_json::nlohmann_json fmt::fmt glm::glm)
target_compile_definitions(atelier_defs INTERFACE GLM_FORCE_RADIANS GLM_ENABLE_EXPERIMENTAL
  ATELIER_SOURCE_ASSET_DIR="${ATELIER_ASSET_DIR}")
include(cmake/AtelierLayers.cmake)
add_subdirectory(engine)
add_subdirectory(game)
atelier_layer_check()
add_subdirectory(app)
