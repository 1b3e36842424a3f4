# Runs `atelier --autoplay LEVELS` headless on a test configuration in a fresh data directory, as a
# player would let the built-in player go on: it must play every level (one report line each) and
# end with exit code 0.
file(REMOVE_RECURSE ${WORK})
file(MAKE_DIRECTORY ${WORK})
# OVERLAY may be empty (the shipped configuration); ADS defaults to fill.
set(overlay_args "")
if(OVERLAY)
  set(overlay_args --asset-overlay ${OVERLAY})
endif()
if(NOT ADS)
  set(ADS fill)
endif()
execute_process(
  COMMAND ${ATELIER} --headless --data-dir ${WORK}/data --seed 7 ${overlay_args}
          --autoplay ${LEVELS} --autoplay-policy ${POLICY} --ads ${ADS}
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
# The end line: levels, steps by kind, coins, game and wall time.
if(NOT out MATCHES "autoplay: ${LEVELS} levels, [0-9]+ steps \\([A-Za-z]+ [0-9]+[^)]*\\), [0-9]+ coins, [0-9.]+ s of game time in [0-9.]+ s of wall time")
  message(FATAL_ERROR "autoplay ${LEVELS} (${POLICY}, ${ADS}): no summary line with steps by kind:\n${out}")
endif()
# OFFERS: the run must have met every screen around the levels, and under accept with a filling
# network served VIP customers.
if(OFFERS)
  foreach(panel UIUnlockPanel UIDayRewardPanel UIFurniturePanel UILotteryPanel UIModelsTakeObjPanel)
    if(NOT "${out}\n${err}" MATCHES "autoplay: ${panel} Btn_")
      message(FATAL_ERROR "autoplay ${LEVELS} (${POLICY}, ${ADS}) never answered ${panel}")
    endif()
  endforeach()
  if("${POLICY}|${ADS}" STREQUAL "accept|fill")
    string(FIND "${out}" " (VIP): " vip)
    if(vip EQUAL -1)
      message(FATAL_ERROR "autoplay ${LEVELS} (${POLICY}, ${ADS}) served no VIP customer")
    endif()
  endif()
endif()
