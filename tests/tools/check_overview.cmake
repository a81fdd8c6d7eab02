# Overview screenshots of two levels and their contact sheet: each picture is written, the
# sheet holds both side by side.
#   cmake -DHAULYARD=... -DSHEET=... -DOUT=dir -P check_overview.cmake
file(REMOVE_RECURSE "${OUT}")
file(MAKE_DIRECTORY "${OUT}")
foreach(level 1-1 1-5)
  execute_process(COMMAND "${HAULYARD}" --scene ${level} --overview --screenshot "${OUT}/${level}.png" --frames 5
                          --prefs "${OUT}/prefs.json"
                  RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
  if(NOT code EQUAL 0 OR NOT EXISTS "${OUT}/${level}.png")
    message(FATAL_ERROR "overview of ${level}: exit ${code}\n${out}\n${err}")
  endif()
endforeach()
execute_process(COMMAND "${SHEET}" "${OUT}/sheet.png" "${OUT}/1-1.png" "${OUT}/1-5.png" --columns 2 --cell-width 320
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
if(NOT code EQUAL 0 OR NOT out MATCHES "2 pictures, 652 x 188")
  message(FATAL_ERROR "contact sheet: exit ${code}, '${out}'\n${err}")
endif()
execute_process(COMMAND "${SHEET}" "${OUT}/bad.png" "${OUT}/1-1.png" "${OUT}/missing.png"
                RESULT_VARIABLE code ERROR_VARIABLE err)
if(NOT code EQUAL 2 OR NOT err MATCHES "cannot read .*missing.png")
  message(FATAL_ERROR "a missing picture: exit ${code}, '${err}'")
endif()
message(STATUS "${out}")
