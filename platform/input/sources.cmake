target_sources(platform PRIVATE
  input/input.cpp
)
