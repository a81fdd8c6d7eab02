target_sources(platform PRIVATE
  prefs/prefs.cpp
)
