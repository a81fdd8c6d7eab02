# The authoring tools (tools/): prefabs, the pilot, the linter, the overview.
haulyard_test(tools_tests tools/prefabs_test.cpp tools/pilot_test.cpp)
target_link_libraries(tools_tests PRIVATE tool_common)
target_compile_definitions(tools_tests PRIVATE PILOT_BINARY="$<TARGET_FILE:pilot>")
add_dependencies(tools_tests pilot)
