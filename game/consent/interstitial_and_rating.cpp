#include "game/consent/interstitial_and_rating.h"

#include "game/consent/settings_url.h"
#include "platform/app/settings.h"
#include "platform/core/scene.h"
#include "platform/prefs/prefs.h"

namespace game {
namespace {

// Counters only ever grow; wrap instead of overflowing in a very long run.
void Advance(int32_t& counter) { counter = static_cast<int32_t>(static_cast<uint32_t>(counter) + 1u); }

// Becomes the class's single instance and survives scene loads, or, when an instance
// already lives, destroys this later copy. Returns whether `self` is the instance.
template <class T>
bool ClaimInstance(hy::Ref<T>& instance, T* self) {
    hy::GameObject* obj = self->gameObject();
    if (instance && instance.Get() != self) {
        obj->scene()->Destroy(obj);
        return false;
    }
    instance = self;
    obj->scene()->DontDestroyOnLoad(obj);
    return true;
}

// The rating image: a child of the behaviour's object, else any scene object so named.
hy::GameObject* FindRatingImage(hy::GameObject* self) {
    if (hy::GameObject* own = self->FindChild("ImgRatingScreen")) return own;
    return self->scene()->Find("ImgRatingScreen");
}

void SetImageActive(const hy::Ref<hy::GameObject>& image, bool active) {
    if (image) image->SetActive(active);
}

// One interstitial decision: the flag says whether one would be shown in this loop.
void DecideInterstitial(bool& shownInThisLoop, int32_t& counter, int32_t frequency) {
    shownInThisLoop = IsDue(counter, frequency);
    Advance(counter);
}

// The rating half shared by InterstitialAndRating and RatingScreen: what differs
// between the two is only whose counters and image these are.
struct RatingCounters {
    int32_t& counter1;
    int32_t& counter2;
    int32_t frequency1;
    int32_t frequency2;
};
void RatingHalf(int id, RatingCounters c, const hy::Ref<hy::GameObject>& image) {
    if (id == 2) {
        if (IsDue(c.counter2, c.frequency2) && !Interstitial::InterstitialShownInThisLoop2)
            SetImageActive(image, true);
        Advance(c.counter2);
    } else if (id == 1) {
        if (IsDue(c.counter1, c.frequency1)) SetImageActive(image, true);
        Advance(c.counter1);
    }
}

// The "rate" button of either class: remembered for good, then the store page.
void StoreRatedAndOpen(int32_t& playerHasPressedRateButton, const std::string& rateAddress) {
    hy::Prefs::SetInt("PlayerHasRated", 1);
    playerHasPressedRateButton = 1;
    if (!rateAddress.empty()) OpenGameUrl(rateAddress);
}

}  // namespace

bool IsDue(int32_t counter, int32_t frequency) {
    if (frequency == -1) return true;
    if (frequency == 0) return false;
    return counter % frequency == 0;
}

// InterstitialAndRating -------------------------------------------------------------

void InterstitialAndRating::Describe(hy::Fields& f) {
    f.Handler("BtnNotnowPressed", &InterstitialAndRating::BtnNotnowPressed);
    f.Handler("BtnRatePressed", &InterstitialAndRating::BtnRatePressed);
}

void InterstitialAndRating::OnCreate() {
    RatingScreenImage = FindRatingImage(gameObject());
    if (!ClaimInstance(Instance, this)) return;
    SetImageActive(RatingScreenImage, false);
    IdBanner = hy::Settings::GetString("adUnitIdBanner");
    IdInterstitial = hy::Settings::GetString("adUnitIdInterstitial");
    RateAddress = SettingUrl("storeUrl");
    PlayerHasPressedRateButton = hy::Prefs::GetInt("PlayerHasRated", 0);
}

void InterstitialAndRating::ShowInterstitialOrRatingScreen(int id) {
    if (!InstanceExists()) return;
    if (id == 1) {
        DecideInterstitial(InterstitialShownInThisLoop1, InterstitialCounter1, InterstitialPoppingFrequency1);
    } else if (id == 2) {
        DecideInterstitial(InterstitialShownInThisLoop2, InterstitialCounter2, InterstitialPoppingFrequency2);
        if (PlayerHasPressedRateButton == 0) {
            if (!InterstitialShownInThisLoop2 && IsDue(RateCounter2, RatePoppingFrequency2)) {
                SetImageActive(Instance->RatingScreenImage, true);
                RatingScreenIsVisible = true;
            }
            Advance(RateCounter2);
        }
    }
}

void InterstitialAndRating::ShowInterstitial(int id) {
    if (id == 2) {
        Advance(InterstitialCounter2);
        if (InterstitialCounter2 > 12) InterstitialPoppingFrequency2 = 6;
    } else if (id == 1) {
        Advance(InterstitialCounter1);
    }
}

void InterstitialAndRating::ShowRatingScreen(int id) {
    if (PlayerHasPressedRateButton != 0 || !InstanceExists()) return;
    RatingHalf(id, {RateCounter1, RateCounter2, RatePoppingFrequency1, RatePoppingFrequency2},
               Instance->RatingScreenImage);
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

bool InterstitialAndRating::RatingScreenShown() {
    return InstanceExists() && Instance->RatingScreenImage && Instance->RatingScreenImage->activeSelf();
}

void InterstitialAndRating::BtnNotnowPressed() { HideRatingScreen(); }
void InterstitialAndRating::BtnRatePressed() { RateTheGame(); }

void InterstitialAndRating::ResetClassState() {
    Instance.Reset();
    IdBanner.clear();
    IdInterstitial.clear();
    InterstitialRequested = false;
    InterstitialCounter1 = 1;
    InterstitialCounter2 = 1;
    InterstitialPoppingFrequency1 = 1;
    InterstitialPoppingFrequency2 = 3;
    InterstitialShownInThisLoop1 = false;
    InterstitialShownInThisLoop2 = false;
    RatingScreenIsVisible = false;
    RateAddress.clear();
    AskToRate = true;
    PlayerHasPressedRateButton = 0;
    RateCounter1 = 1;
    RateCounter2 = 1;
    RatePoppingFrequency1 = 2;
    RatePoppingFrequency2 = 8;
}

// Interstitial ----------------------------------------------------------------------

void Interstitial::OnCreate() { ClaimInstance(Instance, this); }

void Interstitial::Show(int id) {
    if (!InstanceExists()) return;
    if (id == 1) {
        DecideInterstitial(InterstitialShownInThisLoop1, InterstitialCounter1, InterstitialPoppingFrequency1);
    } else if (id == 2) {
        DecideInterstitial(InterstitialShownInThisLoop2, InterstitialCounter2, InterstitialPoppingFrequency2);
        if (InterstitialCounter2 > 12) InterstitialPoppingFrequency2 = 6;
    }
}

bool Interstitial::InstanceExists() { return static_cast<bool>(Instance); }

void Interstitial::ResetClassState() {
    Instance.Reset();
    IdInterstitial.clear();
    InterstitialRequested = false;
    InterstitialCounter1 = 0;
    InterstitialCounter2 = 1;
    InterstitialPoppingFrequency1 = 1;
    InterstitialPoppingFrequency2 = 4;
    InterstitialShownInThisLoop1 = false;
    InterstitialShownInThisLoop2 = false;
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
    ClaimInstance(Instance, this);
    SetImageActive(RatingScreenImage, false);
    PlayerHasPressedRateButton = hy::Prefs::GetInt("PlayerHasRated", 0);
}

void RatingScreen::Show(int id) {
    if (PlayerHasPressedRateButton != 0 || !InstanceExists()) return;
    RatingHalf(id, {RateCounter1, RateCounter2, RatePoppingFrequency1, RatePoppingFrequency2},
               Instance->RatingScreenImage);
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
    RateAddress.clear();
    AskToRate = true;
    PlayerHasPressedRateButton = 0;
    RateCounter1 = 1;
    RateCounter2 = 1;
    RatePoppingFrequency1 = 2;
    RatePoppingFrequency2 = 4;
}

}  // namespace game
