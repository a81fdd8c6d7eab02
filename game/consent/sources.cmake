target_sources(game PRIVATE
  consent/register_consent.cpp
)
