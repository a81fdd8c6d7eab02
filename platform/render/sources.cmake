target_sources(platform PRIVATE
  render/register_render.cpp
)
