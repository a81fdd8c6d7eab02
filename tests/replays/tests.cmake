# Every shipped solution replay reaches its level's goal headless (listed by level).
set(world1_levels 1 2 3 4 5 6 7 8 9 10 11 12)
foreach(n IN LISTS world1_levels)
  set(level 1-${n})
  add_test(NAME replay.${level}
           COMMAND ${CMAKE_COMMAND} -DHAULYARD=$<TARGET_FILE:haulyard>
                   -DREPLAY=${PROJECT_SOURCE_DIR}/data/replays/${level}.replay -DSCENE=${level}
                   -DPREFS=${CMAKE_CURRENT_BINARY_DIR}/replay-${level}-prefs.json
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/replays/check_replay.cmake
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()

# Played in order from one fresh preferences file, the replays unlock each next level.
# Only a world whose every level ships takes part.
set(world1_all 1 2 3 4 5 6 7 8 9 10 11 12)
if(world1_levels STREQUAL world1_all)
  add_test(NAME replay.world1-in-order
           COMMAND ${CMAKE_COMMAND} -DHAULYARD=$<TARGET_FILE:haulyard> -DDATA=${PROJECT_SOURCE_DIR}/data
                   -DWORLD=1 "-DLEVELS=${world1_levels}"
                   -DPREFS=${CMAKE_CURRENT_BINARY_DIR}/replay-world1-prefs.json
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/replays/check_world_progress.cmake
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endif()
