target_sources(platform PRIVATE
  core/fields.cpp
  core/handle.cpp
  core/json_fields.cpp
  core/layers.cpp
  core/loader_builder.cpp
  core/loader_files.cpp
  core/log.cpp
  core/object.cpp
  core/outside_text.cpp
  core/registry.cpp
  core/scene.cpp
  core/scene_loader.cpp
  core/scheduler.cpp
)
