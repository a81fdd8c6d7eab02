# Every shipped solution replay of a level reaches its goal headless. The list comes from
# data/replays/: each NAME.replay whose scene line names a level (W-L), so a level's
# replay is tested as soon as it is committed (alternatives such as 1-4.alt.replay too).
file(GLOB replay_files CONFIGURE_DEPENDS ${PROJECT_SOURCE_DIR}/data/replays/*.replay)
list(SORT replay_files)
set(levels_with_replay "")
foreach(file IN LISTS replay_files)
  get_filename_component(name ${file} NAME)
  string(REGEX REPLACE "\\.replay$" "" name "${name}")
  file(STRINGS ${file} scene_line REGEX "^scene " LIMIT_COUNT 1)
  string(REGEX REPLACE "^scene +" "" level "${scene_line}")
  if(NOT level MATCHES "^[0-9]+-[0-9]+$")
    continue()
  endif()
  if(name STREQUAL level)
    list(APPEND levels_with_replay ${level})
  endif()
  add_test(NAME replay.${name}
           COMMAND ${CMAKE_COMMAND} -DHAULYARD=$<TARGET_FILE:haulyard>
                   -DREPLAY=${file} -DSCENE=${level}
                   -DPREFS=${CMAKE_CURRENT_BINARY_DIR}/replay-${name}-prefs.json
                   -P ${CMAKE_CURRENT_SOURCE_DIR}/replays/check_replay.cmake
           WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
endforeach()

# Played in order from one fresh preferences file, the replays unlock each next level.
# Only a world whose every level has its replay takes part.
foreach(world RANGE 1 9)
  set(count 12)
  if(world EQUAL 5)
    set(count 11)
  endif()
  set(levels "")
  foreach(n RANGE 1 ${count})
    if(NOT "${world}-${n}" IN_LIST levels_with_replay)
      set(levels "")
      break()
    endif()
    list(APPEND levels ${n})
  endforeach()
  if(levels)
    add_test(NAME replay.world${world}-in-order
             COMMAND ${CMAKE_COMMAND} -DHAULYARD=$<TARGET_FILE:haulyard> -DDATA=${PROJECT_SOURCE_DIR}/data
                     -DWORLD=${world} "-DLEVELS=${levels}"
                     -DPREFS=${CMAKE_CURRENT_BINARY_DIR}/replay-world${world}-prefs.json
                     -P ${CMAKE_CURRENT_SOURCE_DIR}/replays/check_world_progress.cmake
             WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
  endif()
endforeach()

# Pausing 1-1 and pressing Watch plays its solution to the same goal and keeps nothing.
add_test(NAME replay.watch-1-1
         COMMAND ${CMAKE_COMMAND} -DHAULYARD=$<TARGET_FILE:haulyard> -DDATA=${PROJECT_SOURCE_DIR}/data
                 -DWATCH=${PROJECT_SOURCE_DIR}/tests/fixtures/replays/watch-1-1.replay -DSCENE=1-1
                 -DPREFS=${CMAKE_CURRENT_BINARY_DIR}/watch-1-1/prefs.json
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/replays/check_watch.cmake
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
