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

/// One turn of a counter: whether it is due, then it advances (wrapping, never
/// overflowing, in a very long run).
bool TakeTurn(int32_t& counter, int32_t frequency);

/// The interstitial counters of a pacing class (`Owner`), for its two call sites (ids 1
/// and 2), with their start-of-run values. Each owner has its own.
template <class Owner, int32_t StartCounter1, int32_t StartFrequency2>
struct InterstitialPacing {
    static inline std::string IdInterstitial;
    static inline bool InterstitialRequested = false;
    static inline int32_t InterstitialCounter1 = StartCounter1;
    static inline int32_t InterstitialCounter2 = 1;
    static inline int32_t InterstitialPoppingFrequency1 = 1;
    static inline int32_t InterstitialPoppingFrequency2 = StartFrequency2;
    static inline bool InterstitialShownInThisLoop1 = false;
    static inline bool InterstitialShownInThisLoop2 = false;

    /// The interstitial decision of `id`: whether one would be shown in this loop.
    static void DecideInterstitial(int id) {
        if (id == 1) InterstitialShownInThisLoop1 = TakeTurn(InterstitialCounter1, InterstitialPoppingFrequency1);
        if (id == 2) InterstitialShownInThisLoop2 = TakeTurn(InterstitialCounter2, InterstitialPoppingFrequency2);
    }
    /// Past 12 calls of id 2, every 6th is due.
    static void SlowDownAfterTwelve() {
        if (InterstitialCounter2 > 12) InterstitialPoppingFrequency2 = 6;
    }
    static void ResetInterstitialPacing() {
        IdInterstitial.clear();
        InterstitialRequested = false;
        InterstitialCounter1 = StartCounter1;
        InterstitialCounter2 = 1;
        InterstitialPoppingFrequency1 = 1;
        InterstitialPoppingFrequency2 = StartFrequency2;
        InterstitialShownInThisLoop1 = false;
        InterstitialShownInThisLoop2 = false;
    }
};

/// The rating prompt's counters of a pacing class (`Owner`), for ids 1 and 2, with their
/// start-of-run values. Each owner has its own.
template <class Owner, int32_t StartFrequency2>
struct RatingPacing {
    /// Store page of the game (setting "storeUrl": "market://details?id=" + package id).
    static inline std::string RateAddress;
    static inline bool AskToRate = true;
    /// 1 once the player pressed "rate" (loaded from "PlayerHasRated" at creation).
    static inline int32_t PlayerHasPressedRateButton = 0;
    static inline int32_t RateCounter1 = 1;
    static inline int32_t RateCounter2 = 1;
    static inline int32_t RatePoppingFrequency1 = 2;
    static inline int32_t RatePoppingFrequency2 = StartFrequency2;

    /// The prompt's turn for `id`: whether it is due (never while `interstitialShown`
    /// for id 2); the counter advances either way.
    static bool RatingDue(int id, bool interstitialShown) {
        if (id == 1) return TakeTurn(RateCounter1, RatePoppingFrequency1);
        if (id == 2) return TakeTurn(RateCounter2, RatePoppingFrequency2) && !interstitialShown;
        return false;
    }
    static void ResetRatingPacing() {
        RateAddress.clear();
        AskToRate = true;
        PlayerHasPressedRateButton = 0;
        RateCounter1 = 1;
        RateCounter2 = 1;
        RatePoppingFrequency1 = 2;
        RatePoppingFrequency2 = StartFrequency2;
    }
};

/// Pacing of interstitials and of the rating prompt, called by the menus.
/// One instance (a root object, kept across scene loads); a later copy destroys itself.
class InterstitialAndRating : public hy::Behaviour,
                              public InterstitialPacing<InterstitialAndRating, 1, 3>,
                              public RatingPacing<InterstitialAndRating, 8> {
    HY_COMPONENT(InterstitialAndRating)
public:
    // Class-wide state besides the counters, with its start-of-run values ------------
    static inline hy::Ref<InterstitialAndRating> Instance;
    /// Ad unit identifiers (settings "adUnitIdBanner", "adUnitIdInterstitial").
    static inline std::string IdBanner;
    static inline bool RatingScreenIsVisible = false;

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
class Interstitial : public hy::Behaviour, public InterstitialPacing<Interstitial, 0, 4> {
    HY_COMPONENT(Interstitial)
public:
    static inline hy::Ref<Interstitial> Instance;

    void OnCreate() override;

    /// Interstitial decision for `id` (1 or 2); for id 2 the frequency drops to 6
    /// once the counter passes 12. Nothing without an instance.
    static void Show(int id);
    static bool InstanceExists();
    static void ResetClassState();
};

/// The older rating prompt: the rating half with its own counters.
class RatingScreen : public hy::Behaviour, public RatingPacing<RatingScreen, 4> {
    HY_COMPONENT(RatingScreen)
public:
    static inline hy::Ref<RatingScreen> Instance;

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
