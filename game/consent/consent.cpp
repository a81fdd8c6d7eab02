/*
 * Stores the player's advertising choice and shows or hides the forms that ask for it. Both forms
 * run their buttons through ConsentForm::Answer, reaching their own canvas through FormCanvas and
 * their own reaction through OnAnswer. Consent also keeps the stored answer in memory, where other
 * screens can poll it.
 */
#include "game/consent/consent.h"

#include <ctime>

#include "game/consent/settings_url.h"
#include "platform/core/scheduler.h"
#include "platform/prefs/prefs.h"

namespace game {

std::string GeneralDateTimeNow() {
    const std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // The format yields 19 characters for a four-digit year, so 32 leaves room for the terminator.
    char text[32];
    const size_t n = std::strftime(text, sizeof text, "%m/%d/%Y %H:%M:%S", &local);
    return std::string(text, n);
}

// ConsentForm -----------------------------------------------------------------------

void ConsentForm::DescribeHandlers(hy::Fields& f) {
    f.Field("isVisible", isVisible);
    f.Handler("BtnPersonalAds", &ConsentForm::BtnPersonalAds);
    f.Handler("BtnNonPersonalAds", &ConsentForm::BtnNonPersonalAds);
    f.Handler("BtnLearn", &ConsentForm::BtnLearn);
    f.Handler("BtnPrivacyPolicy", &ConsentForm::BtnPrivacyPolicy);
    f.Handler("ShowConsentForm", &ConsentForm::ShowConsentForm);
    f.Handler("HideConsentForm", &ConsentForm::HideConsentForm);
}

// OnAnswer comes first, so Consent's consentIsSet is already 1 when the store is written. A later
// answer overwrites the type and date of the earlier one.
void ConsentForm::Answer(const char* adType) {
    OnAnswer();
    hy::Prefs::SetInt("ConsentIsSet", 1);
    hy::Prefs::SetString("ConsentAdType", adType);
    hy::Prefs::SetString("ConsentIsSetDate", GeneralDateTimeNow());
    HideConsentForm();
}

void ConsentForm::BtnPersonalAds() { Answer("Personal"); }
void ConsentForm::BtnNonPersonalAds() { Answer("NonPersonal"); }
void ConsentForm::BtnLearn() { OpenGameUrl(SettingUrl("privacyPolicyUrl2")); }
void ConsentForm::BtnPrivacyPolicy() { OpenGameUrl(SettingUrl("privacyPolicyUrl")); }

// isVisible changes even when no canvas is bound, so it records the request and not what is on
// screen.
void ConsentForm::ShowConsentForm() {
    isVisible = true;
    if (FormCanvas()) FormCanvas()->SetActive(true);
}

void ConsentForm::HideConsentForm() {
    isVisible = false;
    if (FormCanvas()) FormCanvas()->SetActive(false);
}

// Consent ---------------------------------------------------------------------------

void Consent::Describe(hy::Fields& f) {
    f.Field("canvConsent", canvConsent);
    DescribeHandlers(f);
}

void Consent::OnCreate() { HideConsentForm(); }

void Consent::OnStart() {
    consentIsSet = hy::Prefs::GetInt("ConsentIsSet", 0);
    if (consentIsSet != 1) testConsentFlag = true;
}

void Consent::OnFrame() {
    if (!testConsentFlag) return;
    // Cleared before scheduling, so one setting of the flag queues one hide and not one per frame.
    // A form shown during those 0.3 s is hidden by it too.
    testConsentFlag = false;
    hy::Scheduler::After(0.3f, this, [this] { HideConsentForm(); });
}

// Consent2 --------------------------------------------------------------------------

void Consent2::Describe(hy::Fields& f) {
    f.Field("canvConsent2", canvConsent2);
    DescribeHandlers(f);
}

void Consent2::OnCreate() { HideConsentForm(); }

}  // namespace game
