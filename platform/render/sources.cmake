target_sources(platform PRIVATE
  render/register_render.cpp
  render/sdl_backend.cpp
)
