// Registers the behaviours of game/consent with the scene loader.
#include "game/consent/age_screen.h"
#include "game/consent/consent.h"
#include "game/consent/interstitial_and_rating.h"
#include "game/consent/register_consent.h"
#include "platform/core/registry.h"

namespace game {
// Each behaviour is its own template argument, so a new class in this folder has to be added here
// by hand. The combined InterstitialAndRating and the two older classes are registered side by
// side.
void RegisterConsentComponents() {
    hy::ComponentRegistry::Register<Consent>();
    hy::ComponentRegistry::Register<Consent2>();
    hy::ComponentRegistry::Register<AgeScreen2>();
    hy::ComponentRegistry::Register<InterstitialAndRating>();
    hy::ComponentRegistry::Register<Interstitial>();
    hy::ComponentRegistry::Register<RatingScreen>();
}
}  // namespace game
