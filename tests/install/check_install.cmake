# Installs the build into a fresh prefix, checks the tree a desktop expects, then plays
# level 1-1's replay with the installed program from an unrelated folder: it must find
# its data beside itself, not in the source tree or the current folder.
#   cmake -DBUILD=... -DPREFIX=... -DREPLAY=... -P check_install.cmake
file(REMOVE_RECURSE "${PREFIX}")
execute_process(COMMAND "${CMAKE_COMMAND}" --install "${BUILD}" --prefix "${PREFIX}"
                RESULT_VARIABLE code OUTPUT_QUIET ERROR_VARIABLE err)
if(NOT code EQUAL 0)
  message(FATAL_ERROR "cmake --install failed (${code}):\n${err}")
endif()

set(expected
  bin/haulyard
  share/haulyard/settings.json
  share/haulyard/scenes/1-1.json
  share/haulyard/replays/1-1.replay
  share/applications/com.haulyard.game.desktop
  share/metainfo/com.haulyard.game.metainfo.xml
  share/icons/hicolor/scalable/apps/com.haulyard.game.svg
  share/man/man6/haulyard.6.gz)
foreach(size 16 32 48 64 128 256)
  list(APPEND expected share/icons/hicolor/${size}x${size}/apps/com.haulyard.game.png)
endforeach()
foreach(f IN LISTS expected)
  if(NOT EXISTS "${PREFIX}/${f}")
    message(FATAL_ERROR "the install has no ${f}")
  endif()
endforeach()

set(elsewhere "${PREFIX}/elsewhere")
file(MAKE_DIRECTORY "${elsewhere}")
execute_process(COMMAND "${PREFIX}/bin/haulyard" --headless --replay "${REPLAY}"
                        --prefs "${elsewhere}/prefs.json" --trace "${elsewhere}/trace.log"
                WORKING_DIRECTORY "${elsewhere}"
                RESULT_VARIABLE code OUTPUT_VARIABLE out ERROR_VARIABLE err)
string(STRIP "${out}" out)
if(NOT code EQUAL 0 OR NOT out MATCHES "goal 1-1 time")
  message(FATAL_ERROR "the installed program did not solve 1-1: exit ${code}, '${out}'\n${err}")
endif()
file(READ "${elsewhere}/trace.log" trace)
if(NOT trace MATCHES "data folder ${PREFIX}/share/haulyard")
  message(FATAL_ERROR "the installed program did not use its installed data:\n${trace}")
endif()

execute_process(COMMAND "${PREFIX}/bin/haulyard" --version OUTPUT_VARIABLE version)
string(STRIP "${version}" version)
file(READ "${PREFIX}/share/metainfo/com.haulyard.game.metainfo.xml" metainfo)
string(REGEX MATCH "release version=\"([^\"]+)\"" _ "${metainfo}")
if(NOT version STREQUAL "haulyard ${CMAKE_MATCH_1}")
  message(FATAL_ERROR "--version says '${version}', the metainfo's release is '${CMAKE_MATCH_1}'")
endif()
file(REMOVE_RECURSE "${PREFIX}")
message(STATUS "installed, and the installed program solved 1-1 from ${elsewhere}")
