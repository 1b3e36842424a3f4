# The layer check on a few files laid out as they would be in the tree, against the real map of the
# build (MAP): an engine header that includes the game, and a shared type that includes a step, fail
# it with the layering error; an include down the layers passes. Then the same through a build: a tiny
# project of three layers, whose middle one comes to include the top one, must fail to build.
#   cmake -DMAP=<build>/layers/map.cmake -DCHECK=<source>/cmake/CheckLayers.cmake
#         -DLAYERS=<source>/cmake/AtelierLayers.cmake -DWORK=<dir> -P check_layers_test.cmake
cmake_minimum_required(VERSION 3.25)
file(REMOVE_RECURSE ${WORK})

function(expect_output out)
  foreach(want IN LISTS ARGN)
    string(FIND "${out}" "${want}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "expected \"${want}\" in:\n${out}")
    endif()
  endforeach()
endfunction()

function(run_check root result_var out_var)
  execute_process(COMMAND ${CMAKE_COMMAND} -DROOT=${root} -DMAP=${MAP} -P ${CHECK}
                  RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${out_var} "${out}" PARENT_SCOPE)
endfunction()

# Forbidden edges of the real layers.
set(bad ${WORK}/bad)
file(WRITE ${bad}/engine/core/Reaches.hpp "#pragma once\n#include \"engine/core/Math.hpp\"\n#include \"game/play/StepRegistry.hpp\"\n")
file(WRITE ${bad}/game/types/Reaches.cpp "#include \"game/types/CameraType.hpp\"\n  #  include <game/play/cut/CutStep.hpp>\n")
file(WRITE ${bad}/game/content/Reaches.cpp "#include \"game/presentation/ModelFacade.hpp\"\n")
file(WRITE ${bad}/game/newfolder/Thing.cpp "#include \"engine/core/Math.hpp\"\n")
run_check(${bad} result out)
if(result EQUAL 0)
  message(FATAL_ERROR "the layer check passed includes against the layers:\n${out}")
endif()
expect_output("${out}"
  "engine/core/Reaches.hpp: layering error: includes \"game/play/StepRegistry.hpp\" of layer game_registry, which layer engine_core is not built on"
  "game/types/Reaches.cpp: layering error: includes \"game/play/cut/CutStep.hpp\" of layer game_play, which layer game_types is not built on (game_types uses engine_core)"
  "game/content/Reaches.cpp: layering error: includes \"game/presentation/ModelFacade.hpp\" of layer game_presentation"
  "game/newfolder/Thing.cpp: layering error: the folder is in no layer"
  "4 include(s) against the layers")
string(FIND "${out}" "Math.hpp" at)
if(NOT at EQUAL -1)
  message(FATAL_ERROR "an include down the layers was reported:\n${out}")
endif()

# Includes down the layers, through layers used by used layers, and of a registry file from a step.
set(good ${WORK}/good)
file(WRITE ${good}/game/play/cut/Fine.cpp
  "#include \"game/play/StepRegistry.hpp\"\n#include \"game/types/CameraType.hpp\"\n#include \"engine/core/Math.hpp\"\n#include \"game/play/newcut/Other.hpp\"\n#include <vector>\n")
file(WRITE ${good}/game/panels/Fine.cpp "#include \"game/play/StepDescriptor.hpp\"\n#include \"engine/scene/Node.hpp\"\n")
run_check(${good} result out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the layer check failed includes down the layers:\n${out}")
endif()

# Through a build: a tiny project of three layers (the lowest only headers) whose middle one's source
# comes to include the top one.
set(project ${WORK}/project)
file(WRITE ${project}/CMakeLists.txt "cmake_minimum_required(VERSION 3.25)
project(layered LANGUAGES CXX)
add_library(atelier_defs INTERFACE)
target_include_directories(atelier_defs INTERFACE \${CMAKE_SOURCE_DIR})
add_library(atelier_warnings INTERFACE)
function(atelier_precompile_headers target)
endfunction()
include(${LAYERS})
atelier_layer(base FOLDER engine/base)
atelier_layer(low FOLDER engine/low USES base NO_PCH)
atelier_layer(high FOLDER game/high USES low NO_PCH)
atelier_layer_check()
")
file(WRITE ${project}/cmake/pch.cpp "")
file(WRITE ${project}/cmake/CheckLayers.cmake "include(${CHECK})\n")
file(WRITE ${project}/engine/base/Base.hpp "#pragma once\ninline int Base() { return 1; }\n")
file(WRITE ${project}/engine/low/Low.hpp "#pragma once\n#include \"engine/base/Base.hpp\"\ninline int Low() { return Base(); }\n")
file(WRITE ${project}/engine/low/Low.cpp "#include \"engine/low/Low.hpp\"\nint LowAgain() { return Low(); }\n")
file(WRITE ${project}/game/high/High.hpp "#pragma once\n#include \"engine/low/Low.hpp\"\ninline int High() { return Low() + 1; }\n")
file(WRITE ${project}/game/high/High.cpp "#include \"game/high/High.hpp\"\nint HighAgain() { return High(); }\n")
execute_process(COMMAND ${CMAKE_COMMAND} -S ${project} -B ${project}/build -G Ninja RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tiny project does not configure:\n${out}")
endif()
execute_process(COMMAND ${CMAKE_COMMAND} --build ${project}/build RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the tiny project does not build while its layers hold:\n${out}")
endif()
file(APPEND ${project}/engine/low/Low.cpp "#include \"game/high/High.hpp\"\n")
execute_process(COMMAND ${CMAKE_COMMAND} --build ${project}/build RESULT_VARIABLE result OUTPUT_VARIABLE out ERROR_VARIABLE out)
if(result EQUAL 0)
  message(FATAL_ERROR "the tiny project built with an include against its layers:\n${out}")
endif()
expect_output("${out}"
  "engine/low/Low.cpp: layering error: includes \"game/high/High.hpp\" of layer high, which layer low is not built on (low uses base)")
message(STATUS "layering errors, as the build reports them:\n${out}")
