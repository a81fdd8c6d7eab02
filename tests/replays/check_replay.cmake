# Plays one shipped replay headless twice with a fresh preferences file and checks the
# result line, the stored progress, and that the second run gives the same time and
# keeps the record.
#   cmake -DHAULYARD=... -DREPLAY=data/replays/1-1.replay -DSCENE=1-1 -DPREFS=... -P check_replay.cmake
file(REMOVE "${PREFS}")
string(REGEX MATCH "^([0-9]+)-([0-9]+)$" level "${SCENE}")
if(NOT level)
  message(FATAL_ERROR "${SCENE} is not a level scene")
endif()
set(world ${CMAKE_MATCH_1})
set(number ${CMAKE_MATCH_2})

set(times "")
foreach(run 1 2)
  execute_process(COMMAND "${HAULYARD}" --headless --replay "${REPLAY}" --prefs "${PREFS}"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  string(STRIP "${out}" out)
  if(NOT code EQUAL 0 OR NOT out MATCHES "(^|\n)goal ${SCENE} time ([0-9]+\\.[0-9])$")
    message(FATAL_ERROR "run ${run} of ${REPLAY}: exit ${code}, output '${out}'\n${err}")
  endif()
  list(APPEND times ${CMAKE_MATCH_2})
  file(READ "${PREFS}" prefs)
  string(JSON highest GET "${prefs}" values "HighestLevelPassedWorld${world}" int)
  # The file keeps the shortest text that reads back as the stored float; read that text,
  # since CMake's JSON reader would print the number as a double (69.299999...).
  string(REGEX MATCH "\"BestTimeWorld${world}Level${number}\": *{ *\"float\": *([-0-9.eE+]+)" _ "${prefs}")
  set(best "${CMAKE_MATCH_1}")
  if(NOT best MATCHES "\\.")
    set(best "${best}.0")
  endif()
  if(highest LESS number)
    message(FATAL_ERROR "run ${run}: HighestLevelPassedWorld${world} is ${highest}, expected at least ${number}")
  endif()
  list(GET times 0 first)
  if(NOT best STREQUAL first)
    message(FATAL_ERROR "run ${run}: BestTimeWorld${world}Level${number} is ${best}, expected ${first}")
  endif()
endforeach()
list(GET times 0 t1)
list(GET times 1 t2)
if(NOT t1 STREQUAL t2)
  message(FATAL_ERROR "the replay is not deterministic: ${t1} then ${t2}")
endif()
message(STATUS "goal ${SCENE} time ${t1}, twice")
