// Interstitial pacing and the rating prompt.
//
// No advertising service is linked: deciding that an interstitial is due only sets the
// "shown in this loop" flag that the rating prompt respects, and the banner calls only
// check that the pacing instance exists. The counters are class-wide and live for the
// whole run; each class keeps one instance that survives scene loads.
//
// InterstitialAndRating is the one the menus call. Interstitial and RatingScreen are the
// two older single-purpose classes with the same logic and their own counters.
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/object.h"

namespace game {

/// A counter is due with frequency f when counter mod f is 0; -1 is always due and
/// 0 never (there is nothing to divide by).
bool IsDue(int32_t counter, int32_t frequency);

/// Pacing of interstitials and of the rating prompt, called by the menus.
/// One instance (a root object, kept across scene loads); a later copy destroys itself.
class InterstitialAndRating : public hy::Behaviour {
    HY_COMPONENT(InterstitialAndRating)
public:
    // Class-wide state, with its start-of-run values ---------------------------------
    static inline hy::Ref<InterstitialAndRating> Instance;
    /// Ad unit identifiers (settings "adUnitIdBanner", "adUnitIdInterstitial").
    static inline std::string IdBanner;
    static inline std::string IdInterstitial;
    static inline bool InterstitialRequested = false;
    static inline int32_t InterstitialCounter1 = 1;
    static inline int32_t InterstitialCounter2 = 1;
    static inline int32_t InterstitialPoppingFrequency1 = 1;
    static inline int32_t InterstitialPoppingFrequency2 = 3;
    static inline bool InterstitialShownInThisLoop1 = false;
    static inline bool InterstitialShownInThisLoop2 = false;
    static inline bool RatingScreenIsVisible = false;
    /// Store page of the game (setting "storeUrl": "market://details?id=" + package id).
    static inline std::string RateAddress;
    static inline bool AskToRate = true;
    /// 1 once the player pressed "rate" (loaded from "PlayerHasRated" at creation).
    static inline int32_t PlayerHasPressedRateButton = 0;
    static inline int32_t RateCounter1 = 1;
    static inline int32_t RateCounter2 = 1;
    static inline int32_t RatePoppingFrequency1 = 2;
    static inline int32_t RatePoppingFrequency2 = 8;

    /// The rating screen: the scene object "ImgRatingScreen" (own child first).
    hy::Ref<hy::GameObject> RatingScreenImage;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;

    /// id 1: interstitial decision only; id 2: interstitial decision, then the rating
    /// prompt when no interstitial was due. Other ids, or no instance: nothing.
    static void ShowInterstitialOrRatingScreen(int id);
    /// Advances the interstitial counter of `id` (1 or 2).
    static void ShowInterstitial(int id);
    /// The rating half on its own (nothing once the player has rated).
    static void ShowRatingScreen(int id);
    static void HideRatingScreen();
    /// Stores "PlayerHasRated" = 1, opens the store page and hides the prompt.
    static void RateTheGame();
    /// Banner calls: no ad service, they only check that the instance exists.
    static void ShowBanner();
    static void HideBanner();
    static bool InstanceExists();
    /// The rating image is up (for the back button).
    static bool RatingScreenShown();

    // Buttons of the rating screen.
    void BtnNotnowPressed();
    void BtnRatePressed();

    /// Back to the start-of-run values of the class-wide state (a new run; tests).
    static void ResetClassState();
};

/// The older interstitial pacing: the same decision with its own counters.
class Interstitial : public hy::Behaviour {
    HY_COMPONENT(Interstitial)
public:
    static inline hy::Ref<Interstitial> Instance;
    static inline std::string IdInterstitial;
    static inline bool InterstitialRequested = false;
    static inline int32_t InterstitialCounter1 = 0;
    static inline int32_t InterstitialCounter2 = 1;
    static inline int32_t InterstitialPoppingFrequency1 = 1;
    static inline int32_t InterstitialPoppingFrequency2 = 4;
    static inline bool InterstitialShownInThisLoop1 = false;
    static inline bool InterstitialShownInThisLoop2 = false;

    void OnCreate() override;

    /// Interstitial decision for `id` (1 or 2); for id 2 the frequency drops to 6
    /// once the counter passes 12. Nothing without an instance.
    static void Show(int id);
    static bool InstanceExists();
    static void ResetClassState();
};

/// The older rating prompt: the rating half with its own counters.
class RatingScreen : public hy::Behaviour {
    HY_COMPONENT(RatingScreen)
public:
    static inline hy::Ref<RatingScreen> Instance;
    static inline std::string RateAddress;
    static inline bool AskToRate = true;
    static inline int32_t PlayerHasPressedRateButton = 0;
    static inline int32_t RateCounter1 = 1;
    static inline int32_t RateCounter2 = 1;
    static inline int32_t RatePoppingFrequency1 = 2;
    static inline int32_t RatePoppingFrequency2 = 4;

    hy::Ref<hy::GameObject> RatingScreenImage;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;

    static void Show(int id);
    static void Hide();
    static bool InstanceExists();
    void BtnNotnowPressed();
    void BtnRatePressed();
    static void ResetClassState();
};

}  // namespace game
