target_sources(platform PRIVATE
  physics/collider.cpp
  physics/joint.cpp
  physics/physics_world.cpp
  physics/register_physics.cpp
  physics/rigidbody.cpp
)
