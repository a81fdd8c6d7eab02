target_sources(platform PRIVATE
  app/app.cpp
  app/command_line.cpp
  app/replay.cpp
  app/runner.cpp
  app/settings.cpp
)
# The source tree's data folder, the last place the program looks for its data.
set_property(SOURCE app/runner.cpp APPEND PROPERTY COMPILE_DEFINITIONS
  HAULYARD_SOURCE_DATA="${PROJECT_SOURCE_DIR}/data")
