target_sources(platform PRIVATE
  audio/register_audio.cpp
)
