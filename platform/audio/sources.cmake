target_sources(platform PRIVATE
  audio/audio.cpp
  audio/audio_engine.cpp
  audio/clips.cpp
  audio/register_audio.cpp
)
