target_sources(game PRIVATE
  controls/key_bindings.cpp
)
