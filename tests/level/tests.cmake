haulyard_test(level_tests
  level/lap_time_manager_test.cpp
  level/goal_test.cpp
  level/failure_test.cpp
  level/demo_test.cpp
)
