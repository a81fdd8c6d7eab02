/*
 * Paces interstitials and the rating prompt by counting calls, and handles the prompt's buttons.
 * Each of the three behaviours keeps one living instance, claimed in OnCreate, and most entry
 * points do nothing until it exists. The Show calls take an id that selects the counter or rule to
 * apply. Pressing "rate" is written to the preferences and read back at the next creation, which
 * keeps the prompt away afterwards.
 */
#include "game/consent/interstitial_and_rating.h"

#include "game/consent/settings_url.h"
#include "platform/app/settings.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"

namespace game {
namespace {

// Becomes the class's single instance and survives scene loads, or, when an instance
// already lives, destroys this later copy. Returns whether `self` is the instance.
template <class T>
bool ClaimInstance(hy::Ref<T>& instance, T* self) {
    hy::GameObject* obj = self->gameObject();
    // The same object may claim again without harm. Once the reference is empty, the next copy
    // created takes the place.
    if (instance && instance.Get() != self) {
        // Destroys the whole game object, so other components on a duplicate go with it.
        obj->scene()->Destroy(obj);
        return false;
    }
    instance = self;
    obj->scene()->DontDestroyOnLoad(obj);
    return true;
}

// The rating image: a child of the behaviour's object, else any scene object so named.
hy::GameObject* FindRatingImage(hy::GameObject* self) {
    // The object's own child wins over one elsewhere in the scene. The result may be null, which
    // SetImageActive accepts.
    if (hy::GameObject* own = self->FindChild("ImgRatingScreen")) return own;
    return self->scene()->Find("ImgRatingScreen");
}

void SetImageActive(const hy::Ref<hy::GameObject>& image, bool active) {
    if (image) image->SetActive(active);
}

// The rating half on its own, of InterstitialAndRating and of RatingScreen: the prompt
// waits while the older interstitial pacing would show one.
template <class Pacing>
void ShowRatingWhenDue(int id, const hy::Ref<hy::GameObject>& image) {
    // `Pacing` supplies the caller's own RatingDue, while the flag is read from Interstitial for
    // both classes.
    if (Pacing::RatingDue(id, Interstitial::InterstitialShownInThisLoop2)) SetImageActive(image, true);
}

// The "rate" button of either class: remembered for good, then the store page.
void StoreRatedAndOpen(int32_t& playerHasPressedRateButton, const std::string& rateAddress) {
    // Stored before the page opens, and stored even when the address is empty and nothing opens.
    // Only the flag passed in is updated here.
    hy::Prefs::SetInt("PlayerHasRated", 1);
    playerHasPressedRateButton = 1;
    if (!rateAddress.empty()) OpenGameUrl(rateAddress);
}

}  // namespace

// Frequency -1 means every time and 0 means never; both are handled first, which also keeps the
// remainder away from division by zero. With frequency 3 the counters 0, 3 and 6 are due. Any
// other negative frequency acts like its positive value, since only a zero remainder matters.
bool IsDue(int32_t counter, int32_t frequency) {
    if (frequency == -1) return true;
    if (frequency == 0) return false;
    return counter % frequency == 0;
}

bool TakeTurn(int32_t& counter, int32_t frequency) {
    // Tested before counting: from counter 0 with frequency 3, four calls give true, false, false,
    // true and leave the counter at 4. So the very first call is due unless the frequency is 0.
    const bool due = IsDue(counter, frequency);
    // Adding as unsigned lets the counter wrap from the largest value to the smallest, where a
    // signed overflow would be undefined.
    counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u);
    return due;
}

// InterstitialAndRating -------------------------------------------------------------

void InterstitialAndRating::Describe(hy::Fields& f) {
    f.Handler("BtnNotnowPressed", &InterstitialAndRating::BtnNotnowPressed);
    f.Handler("BtnRatePressed", &InterstitialAndRating::BtnRatePressed);
}

void InterstitialAndRating::OnCreate() {
    RatingScreenImage = FindRatingImage(gameObject());
    // A duplicate leaves before it hides the image or reloads the settings, so a prompt already on
    // screen stays up.
    if (!ClaimInstance(Instance, this)) return;
    SetImageActive(RatingScreenImage, false);
    IdBanner = hy::Settings::GetString("adUnitIdBanner");
    IdInterstitial = hy::Settings::GetString("adUnitIdInterstitial");
    RateAddress = SettingUrl("storeUrl");
    PlayerHasPressedRateButton = hy::Prefs::GetInt("PlayerHasRated", 0);
}

void InterstitialAndRating::ShowInterstitialOrRatingScreen(int id) {
    if (!InstanceExists()) return;
    DecideInterstitial(id);
    // The interstitial is decided first, so the flag handed to RatingDue is read after this call's
    // decision. RatingDue is not called at all for other ids or once the player has rated.
    if (id == 2 && PlayerHasPressedRateButton == 0 && RatingDue(2, InterstitialShownInThisLoop2)) {
        SetImageActive(Instance->RatingScreenImage, true);
        RatingScreenIsVisible = true;
    }
}

// Only moves the counters on: the result of each turn is dropped, and no instance is needed. Ids
// other than 1 and 2 change nothing.
void InterstitialAndRating::ShowInterstitial(int id) {
    if (id == 1) TakeTurn(InterstitialCounter1, InterstitialPoppingFrequency1);
    if (id == 2) {
        TakeTurn(InterstitialCounter2, InterstitialPoppingFrequency2);
        SlowDownAfterTwelve();
    }
}

void InterstitialAndRating::ShowRatingScreen(int id) {
    if (PlayerHasPressedRateButton != 0 || !InstanceExists()) return;
    ShowRatingWhenDue<InterstitialAndRating>(id, Instance->RatingScreenImage);
}

void InterstitialAndRating::HideRatingScreen() {
    if (!InstanceExists()) return;
    SetImageActive(Instance->RatingScreenImage, false);
    RatingScreenIsVisible = false;
}

void InterstitialAndRating::RateTheGame() {
    StoreRatedAndOpen(PlayerHasPressedRateButton, RateAddress);
    HideRatingScreen();
}

void InterstitialAndRating::ShowBanner() { (void)InstanceExists(); }
void InterstitialAndRating::HideBanner() { (void)InstanceExists(); }
bool InterstitialAndRating::InstanceExists() { return static_cast<bool>(Instance); }

// Asks the image itself and not RatingScreenIsVisible, because ShowRatingScreen activates the
// image without setting that flag.
bool InterstitialAndRating::RatingScreenShown() {
    return InstanceExists() && Instance->RatingScreenImage && Instance->RatingScreenImage->activeSelf();
}

void InterstitialAndRating::BtnNotnowPressed() { HideRatingScreen(); }
void InterstitialAndRating::BtnRatePressed() { RateTheGame(); }

void InterstitialAndRating::ResetClassState() {
    // Without this, the next object created while the old instance still lived would be destroyed
    // as a duplicate.
    Instance.Reset();
    IdBanner.clear();
    RatingScreenIsVisible = false;
    ResetInterstitialPacing();
    ResetRatingPacing();
}

// Interstitial ----------------------------------------------------------------------

void Interstitial::OnCreate() { ClaimInstance(Instance, this); }

void Interstitial::Show(int id) {
    if (!InstanceExists()) return;
    DecideInterstitial(id);
    // Comes after the decision, so a change of pace affects later calls and not this one.
    if (id == 2) SlowDownAfterTwelve();
}

bool Interstitial::InstanceExists() { return static_cast<bool>(Instance); }

void Interstitial::ResetClassState() {
    Instance.Reset();
    ResetInterstitialPacing();
}

// RatingScreen ----------------------------------------------------------------------

void RatingScreen::Describe(hy::Fields& f) {
    f.Handler("BtnNotnowPressed", &RatingScreen::BtnNotnowPressed);
    f.Handler("BtnRatePressed", &RatingScreen::BtnRatePressed);
}

void RatingScreen::OnCreate() {
    RatingScreenImage = FindRatingImage(gameObject());
    if (Instance && Instance.Get() != this) {
        Hide();  // the older class also hides the screen that is already up
        gameObject()->scene()->Destroy(gameObject());
        return;
    }
    // No other instance can be alive at this point, so the result needs no check.
    ClaimInstance(Instance, this);
    SetImageActive(RatingScreenImage, false);
    PlayerHasPressedRateButton = hy::Prefs::GetInt("PlayerHasRated", 0);
}

void RatingScreen::Show(int id) {
    // The rated flag and the instance are tested before RatingDue, so calls turned away here never
    // reach the pacing rule.
    if (PlayerHasPressedRateButton != 0 || !InstanceExists()) return;
    ShowRatingWhenDue<RatingScreen>(id, Instance->RatingScreenImage);
}

void RatingScreen::Hide() {
    if (InstanceExists()) SetImageActive(Instance->RatingScreenImage, false);
}

bool RatingScreen::InstanceExists() { return static_cast<bool>(Instance); }

void RatingScreen::BtnNotnowPressed() { Hide(); }

void RatingScreen::BtnRatePressed() {
    StoreRatedAndOpen(PlayerHasPressedRateButton, RateAddress);
    Hide();
}

void RatingScreen::ResetClassState() {
    Instance.Reset();
    ResetRatingPacing();
}

}  // namespace game
