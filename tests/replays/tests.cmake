# Every shipped solution replay reaches its level's goal headless (listed by level).
foreach(level IN ITEMS 1-1)
  add_test(NAME replay.${level}
           COMMAND ${CMAKE_COMMAND} -DHAULYARD=$<TARGET_FILE:haulyard>
                   -DREPLAY=${PROJECT_SOURCE_DIR}/data/replays/${level}.replay -DSCENE=${level}
                   -DPREFS=${CMAKE_CURRENT_BINARY_DIR}/replay-${level}-prefs.json
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/replays/check_replay.cmake
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()
