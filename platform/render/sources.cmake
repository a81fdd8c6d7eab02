target_sources(platform PRIVATE
  render/draw_list.cpp
  render/geometry.cpp
  render/register_render.cpp
  render/render.cpp
  render/sdl_backend.cpp
  render/sdl_input.cpp
  render/sprite.cpp
)
