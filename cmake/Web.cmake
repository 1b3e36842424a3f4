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

add_library(atelier_web_libs INTERFACE)
target_include_directories(atelier_web_libs SYSTEM INTERFACE "${P}/include" "${P}/include/SDL2" "${P}/include/bullet"
                           "${P}/include/stb")
target_link_libraries(atelier_web_libs INTERFACE
  "${P}/lib/libSDL2_mixer.a" "${P}/lib/libSDL2_ttf.a" "${P}/lib/libfreetype.a" "${P}/lib/libSDL2.a"
  "${P}/lib/libBulletSoftBody.a" "${P}/lib/libBulletDynamics.a" "${P}/lib/libBulletCollision.a"
  "${P}/lib/libLinearMath.a" "${P}/lib/libsqlite3.a")

# The timed sequences are coroutines that hand over to each other (symmetric transfer), which needs
# WebAssembly's tail calls.
# C++ exceptions are part of the game's error handling (a failed script command, a bad asset):
# WebAssembly's own exception handling keeps them cheap where nothing throws.
add_compile_options(-fwasm-exceptions -mtail-call)
add_link_options(-fwasm-exceptions -mtail-call)

set(ATELIER_ASSET_DIR "/assets")
add_subdirectory(engine)
add_subdirectory(game)
add_subdirectory(app)
