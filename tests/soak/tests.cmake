# Soak: every playable scene under seeded random input, and every shipped replay with
# the world checked each frame. The length comes from HAULYARD_SOAK_SECONDS (make soak).
haulyard_test(soak_tests soak/soak_test.cpp soak/fuzz_findings_test.cpp)
# Every shipped replay through the program itself (in the sanitizer build too).
add_test(NAME soak.PlayEveryReplay
         COMMAND ${CMAKE_COMMAND} -DHAULYARD=$<TARGET_FILE:haulyard> -DDATA=${PROJECT_SOURCE_DIR}/data
                 -DWORK=${CMAKE_CURRENT_BINARY_DIR}/play-replays
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/soak/play_replays.cmake
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
