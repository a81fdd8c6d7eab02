target_sources(game PRIVATE
  consent/age_screen.cpp
  consent/consent.cpp
  consent/interstitial_and_rating.cpp
  consent/register_consent.cpp
  consent/settings_url.cpp
)
