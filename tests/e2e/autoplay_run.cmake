# Runs `atelier --autoplay LEVELS` headless on a test configuration in a fresh data directory, as a
# player would let the built-in player go on: it must play every level (one report line each) and
# end with exit code 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${ATELIER} --headless --data-dir ${WORK}/data --seed 7 --asset-overlay ${OVERLAY}
          --autoplay ${LEVELS} --autoplay-policy ${POLICY}
  RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
file(WRITE ${WORK}/output.txt "${out}\n${err}")
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "autoplay ${LEVELS} (${POLICY}) ended with exit ${rc}:\n${err}")
endif()
string(REGEX MATCHALL "\nlevel [0-9]+[^\n]*: [0-9]+ steps?, " lines "\n${out}")
list(LENGTH lines played)
if(NOT played EQUAL LEVELS)
  message(FATAL_ERROR "autoplay ${LEVELS} (${POLICY}) reported ${played} levels")
endif()
