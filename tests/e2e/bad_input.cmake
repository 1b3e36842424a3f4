# Bad input at start-up: a malformed and a missing configuration asset stop the game with a message
# naming the asset and leave the saved progress byte for byte as it was; a corrupted save file is
# moved aside and the game starts fresh; a bool key holding 2 reads as false.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
set(cases ${SOURCE}/tests/e2e/bad_input)

function(seed_save dir)
  execute_process(COMMAND ${SAVE_TOOL} ${dir} set-int Coin 555 RESULT_VARIABLE rc)
  if(NOT rc EQUAL 0)
    message(FATAL_ERROR "save_tool failed")
  endif()
endfunction()

function(expect_refusal label assets fragment)
  set(data ${WORK}/${label}/data)
  seed_save(${data})
  file(SHA256 ${data}/progress.db before)
  execute_process(COMMAND ${ATELIER} --headless --asset-dir ${assets} --data-dir ${data} --max-seconds 5
                  RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
  if(rc EQUAL 0)
    message(FATAL_ERROR "${label}: the game started on bad content")
  endif()
  string(FIND "${err}" "${fragment}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${label}: message does not say '${fragment}': ${err}")
  endif()
  file(SHA256 ${data}/progress.db after)
  if(NOT before STREQUAL after)
    message(FATAL_ERROR "${label}: the saved progress was touched")
  endif()
  message(STATUS "${label}: refused as expected: ${err}")
endfunction()

# 1. GameConfig that does not parse: a comma removed on line 3.
file(COPY ${SOURCE}/assets DESTINATION ${WORK}/malformed)
file(GLOB_RECURSE config ${WORK}/malformed/assets/*/GameConfig.json)
file(STRINGS ${config} lines)
file(READ ${config} text)
string(REGEX REPLACE "\",\n" "\"\n" broken "${text}")
file(WRITE ${config} "${broken}")
expect_refusal(malformed ${WORK}/malformed/assets "GameConfig: line ")

# 2. A missing asset.
file(COPY ${SOURCE}/assets DESTINATION ${WORK}/missing)
file(GLOB_RECURSE pose ${WORK}/missing/assets/*/PoseConfig.json)
file(REMOVE ${pose})
expect_refusal(missing ${WORK}/missing/assets "PoseConfig")

# 3. A save file that is not a database: moved aside, the game starts with defaults.
set(data ${WORK}/corrupt/data)
file(MAKE_DIRECTORY ${data})
file(WRITE ${data}/progress.db "this is not a database, just some bytes that got there\n")
execute_process(COMMAND ${ATELIER} --headless --data-dir ${data} --script ${cases}/reach_shop.script
                        --trace ${WORK}/corrupt/trace.jsonl --max-seconds 30
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "corrupt save: the game did not start: ${err}")
endif()
file(GLOB aside ${data}/progress.db.corrupt-*)
list(LENGTH aside n)
if(NOT n EQUAL 1)
  message(FATAL_ERROR "corrupt save: expected one file moved aside, found '${aside}'")
endif()
file(READ ${aside} kept)
if(NOT kept MATCHES "not a database")
  message(FATAL_ERROR "corrupt save: the moved file lost its bytes")
endif()
file(READ ${WORK}/corrupt/trace.jsonl trace)
get_filename_component(aside_name ${aside} NAME)
string(FIND "${trace}" "${aside_name}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "corrupt save: the log does not name ${aside_name}")
endif()
if(NOT trace MATCHES "\"Coin\":100")
  message(FATAL_ERROR "corrupt save: the new store does not hold the default coins")
endif()

# 4. A bool key holding 2.
set(data ${WORK}/booltwo/data)
seed_save(${data})
execute_process(COMMAND ${SAVE_TOOL} ${data} set-int SoundOn 2)
execute_process(COMMAND ${ATELIER} --headless --data-dir ${data} --script ${cases}/bool_two.script
                        --trace ${WORK}/booltwo/trace.jsonl --max-seconds 30
                RESULT_VARIABLE rc ERROR_VARIABLE err OUTPUT_QUIET)
if(NOT rc EQUAL 0)
  message(FATAL_ERROR "bool key holding 2: ${err}")
endif()
