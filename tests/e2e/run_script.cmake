# Runs one scripted playthrough headless in a fresh data directory; a failed command fails the test.
# Beside NAME.script there may be:
#   NAME.order   records the trace must hold, in this order, one a line (TYPE FIELD=VALUE ...;
#                engine/automation/TraceOrder.hpp has the rules), checked by CHECK (e2e_check);
#   NAME.shots   screenshots the script must write, each more than one colour;
#   NAME.again   a second script run afterwards on the same data directory (a restart);
#   NAME.assets  a folder of assets that replace the shipped ones of the same names (a test
#                configuration), for both runs.
# With EVERY_FRAME set the script runs again drawing every frame, and each screenshot must come out
# the same as with only the frames a screenshot reads drawn.
if(NOT MODE)
  set(MODE headless)
endif()
get_filename_component(dir ${SCRIPT} DIRECTORY)
get_filename_component(name ${SCRIPT} NAME_WE)
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})

set(overlay "")
if(IS_DIRECTORY ${dir}/${name}.assets)
  set(overlay --asset-overlay ${dir}/${name}.assets)
endif()

function(run_one script trace)
  execute_process(
    COMMAND ${ATELIER} --${MODE} --data-dir ${WORK}/data --seed 7 --script ${script} --trace ${trace}
            --screenshot-dir ${WORK} --max-seconds 600 ${overlay} ${ARGN}
    RESULT_VARIABLE rc ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    set(errors "")
    if(EXISTS ${trace})
      file(READ ${trace} text LIMIT 400000)
      string(REGEX MATCHALL "[^\n]*\"kind\":\"error\"[^\n]*" errors "${text}")
    endif()
    message(FATAL_ERROR "script ${script} failed (exit ${rc}): ${errors}\n${err}")
  endif()
endfunction()

run_one(${SCRIPT} ${WORK}/trace.jsonl)

function(check)
  execute_process(COMMAND ${CHECK} ${ARGN} RESULT_VARIABLE rc OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "${name}: ${out}${err}")
  endif()
endfunction()

if(EXISTS ${dir}/${name}.order)
  check(order ${WORK}/trace.jsonl ${dir}/${name}.order)
endif()

set(shots "")
if(EXISTS ${dir}/${name}.shots)
  file(STRINGS ${dir}/${name}.shots shots)
  foreach(shot IN LISTS shots)
    if(NOT EXISTS ${WORK}/${shot}.png)
      message(FATAL_ERROR "${name}: screenshot ${shot}.png was not written")
    endif()
    check(colours ${WORK}/${shot}.png)
  endforeach()
endif()

if(EVERY_FRAME)
  set(first ${WORK})
  set(WORK ${first}/every-frame)
  file(MAKE_DIRECTORY ${WORK})
  run_one(${SCRIPT} ${WORK}/trace.jsonl --every-frame)
  foreach(shot IN LISTS shots)
    check(same ${first}/${shot}.png ${WORK}/${shot}.png)
  endforeach()
  set(WORK ${first})
endif()

if(EXISTS ${dir}/${name}.again)
  run_one(${dir}/${name}.again ${WORK}/trace2.jsonl)
endif()
