# Runs one scripted playthrough headless in a fresh data directory; a failed command fails the test.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
execute_process(
  COMMAND ${ATELIER} --headless --data-dir ${WORK}/data --seed 7 --script ${SCRIPT} --trace ${WORK}/trace.jsonl
          --screenshot-dir ${WORK} --max-seconds 600
  RESULT_VARIABLE rc)
if(NOT rc EQUAL 0)
  file(READ ${WORK}/trace.jsonl trace LIMIT 200000)
  string(REGEX MATCHALL "[^\n]*\"kind\":\"error\"[^\n]*" errors "${trace}")
  message(FATAL_ERROR "script ${SCRIPT} failed (exit ${rc}): ${errors}")
endif()
