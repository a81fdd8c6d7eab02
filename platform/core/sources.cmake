target_sources(platform PRIVATE
  core/fields.cpp
  core/handle.cpp
  core/log.cpp
  core/object.cpp
  core/registry.cpp
  core/scene.cpp
  core/scheduler.cpp
)
