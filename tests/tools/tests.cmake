# The authoring tools (tools/): prefabs, the pilot, the linter, the overview.
haulyard_test(tools_tests tools/prefabs_test.cpp tools/pilot_test.cpp tools/lint_test.cpp tools/overview_test.cpp)
target_link_libraries(tools_tests PRIVATE tool_common)
target_compile_definitions(tools_tests PRIVATE PILOT_BINARY="$<TARGET_FILE:pilot>")
add_dependencies(tools_tests pilot)

# Every shipped level passes the level linter, but for the findings the allow-list keeps
# for levels not yet conforming.
add_test(NAME lint.levels
         COMMAND level_lint --data ${PROJECT_SOURCE_DIR}/data --manifest ${PROJECT_SOURCE_DIR}/tools/levels-manifest.json
                 --allow ${CMAKE_CURRENT_LIST_DIR}/lint-allow.txt
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})

# The overview screenshots (a window, under Xvfb) and the contact sheet of them.
add_test(NAME overview.contact-sheet
         COMMAND ${CMAKE_COMMAND} -DHAULYARD=$<TARGET_FILE:haulyard> -DSHEET=$<TARGET_FILE:contact_sheet>
                 -DOUT=${CMAKE_CURRENT_BINARY_DIR}/overview-test -P ${CMAKE_CURRENT_LIST_DIR}/check_overview.cmake
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})

# The include layers of game/ and platform/ (LAYERS in tools/include_graph.py): no include
# of a folder above or beside, no cycle. The second test checks the checker on small trees.
find_package(Python3 REQUIRED COMPONENTS Interpreter)
add_test(NAME include.layers
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/include_graph.py --check --root ${PROJECT_SOURCE_DIR})
add_test(NAME include.layers-check
         COMMAND ${Python3_EXECUTABLE} -m unittest -q include_graph_test
         WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})

# Every checked-in file a data generator writes (tools/datagen) is what it writes now; the
# second test checks the check.
add_test(NAME prefabs.generated
         COMMAND ${Python3_EXECUTABLE} ${PROJECT_SOURCE_DIR}/tools/datagen --check)
add_test(NAME prefabs.generated-check
         COMMAND ${Python3_EXECUTABLE} -m unittest -q datagen_test
         WORKING_DIRECTORY ${CMAKE_CURRENT_LIST_DIR})
