# The authoring tools (tools/): prefabs, the pilot, the linter, the overview.
haulyard_test(tools_tests tools/prefabs_test.cpp tools/pilot_test.cpp tools/lint_test.cpp)
target_link_libraries(tools_tests PRIVATE tool_common)
target_compile_definitions(tools_tests PRIVATE PILOT_BINARY="$<TARGET_FILE:pilot>")
add_dependencies(tools_tests pilot)

# Every shipped level passes the level linter, but for the findings the allow-list keeps
# for levels not yet conforming.
add_test(NAME lint.levels
         COMMAND level_lint --data ${PROJECT_SOURCE_DIR}/data --manifest ${PROJECT_SOURCE_DIR}/tools/levels-manifest.json
                 --allow ${CMAKE_CURRENT_LIST_DIR}/lint-allow.txt
         WORKING_DIRECTORY ${PROJECT_SOURCE_DIR})
