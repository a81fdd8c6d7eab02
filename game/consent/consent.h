// The consent forms: personalised or non-personalised advertising, with a link to the
// advertising partners' privacy page. The answer goes to the preferences store
// ("ConsentIsSet", "ConsentAdType", "ConsentIsSetDate").
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/object.h"

namespace game {

/// The current local date and time as the general date-time text the answer is
/// stored with: "MM/dd/yyyy HH:mm:ss" (e.g. "12/30/2026 01:36:54").
std::string GeneralDateTimeNow();

/// What the two consent forms share: the answer buttons, the privacy link, show and
/// hide. The forms differ only in their canvas field and in what Consent does alone.
class ConsentForm : public hy::Behaviour {
public:
    /// The form is shown.
    bool isVisible = false;

    // Button handlers (bound in scene data).
    void BtnPersonalAds();
    void BtnNonPersonalAds();
    /// Opens the advertising partners' privacy policy (setting "privacyPolicyUrl2").
    void BtnLearn();
    /// Opens the game's own privacy policy (setting "privacyPolicyUrl").
    void BtnPrivacyPolicy();
    void ShowConsentForm();
    void HideConsentForm();

protected:
    void DescribeHandlers(hy::Fields& f);
    /// The form's canvas (scene data).
    virtual hy::Ref<hy::GameObject>& FormCanvas() = 0;
    /// Called on either answer before it is stored.
    virtual void OnAnswer() {}

private:
    void Answer(const char* adType);
};

/// The first-run consent form. Hidden at creation; while no consent is stored, each
/// time testConsentFlag is set the form is hidden 0.3 s later. The scene decides when
/// it is shown (the main menu on a first run, and its privacy button).
class Consent : public ConsentForm {
    HY_COMPONENT(Consent)
public:
    hy::Ref<hy::GameObject> canvConsent;
    /// 1 once consent is stored (read from "ConsentIsSet" before the first frame).
    int32_t consentIsSet = 0;
    bool testConsentFlag = false;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

protected:
    hy::Ref<hy::GameObject>& FormCanvas() override { return canvConsent; }
    void OnAnswer() override { consentIsSet = 1; }
};

/// A second form with the same buttons; it hides itself at creation and does nothing
/// by itself after that.
class Consent2 : public ConsentForm {
    HY_COMPONENT(Consent2)
public:
    hy::Ref<hy::GameObject> canvConsent2;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;

protected:
    hy::Ref<hy::GameObject>& FormCanvas() override { return canvConsent2; }
};

}  // namespace game
