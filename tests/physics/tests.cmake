haulyard_test(physics_tests
  physics/body_test.cpp
  physics/contact_test.cpp
  physics/determinism_test.cpp
  physics/joint_test.cpp
)
target_link_libraries(physics_tests PRIVATE box2d::box2d)
