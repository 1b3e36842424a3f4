# Runs one scripted playthrough headless in a fresh data directory; a failed command fails the test.
# Beside NAME.script there may be:
#   NAME.order   lines of text that must appear in the trace in this order (one match per line);
#   NAME.again   a second script run afterwards on the same data directory (a restart);
#   NAME.assets  a folder of assets that replace the shipped ones of the same names (a test
#                configuration), for both runs.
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
            --screenshot-dir ${WORK} --max-seconds 600 ${overlay}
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

if(EXISTS ${dir}/${name}.order)
  file(READ ${WORK}/trace.jsonl trace)
  file(STRINGS ${dir}/${name}.order wanted)
  set(rest "${trace}")
  foreach(line IN LISTS wanted)
    if(line STREQUAL "" OR line MATCHES "^#")
      continue()
    endif()
    string(FIND "${rest}" "${line}" at)
    if(at EQUAL -1)
      message(FATAL_ERROR "trace of ${name}: '${line}' missing or out of order")
    endif()
    string(LENGTH "${line}" len)
    math(EXPR next "${at} + ${len}")
    string(SUBSTRING "${rest}" ${next} -1 rest)
  endforeach()
endif()

# NAME.shots lists the screenshots the script must have written.
if(EXISTS ${dir}/${name}.shots)
  file(STRINGS ${dir}/${name}.shots shots)
  foreach(shot IN LISTS shots)
    if(NOT EXISTS ${WORK}/${shot}.png)
      message(FATAL_ERROR "${name}: screenshot ${shot}.png was not written")
    endif()
    file(SIZE ${WORK}/${shot}.png size)
    if(size LESS 1000)
      message(FATAL_ERROR "${name}: screenshot ${shot}.png is too small to hold a picture")
    endif()
  endforeach()
endif()

if(EXISTS ${dir}/${name}.again)
  run_one(${dir}/${name}.again ${WORK}/trace2.jsonl)
endif()
