/*
 * Runs the main menu: it applies the stored options and music choice at creation, brings up the
 * consent form on a first run, and answers the buttons. OnCreate sets the starting state, OnStart
 * schedules the form, and OnFrame passes the device back button to Back, which deals with one open
 * layer per press. The music choice lives in the "MusicOn" preference, which BtnMusicPressed
 * rewrites before it changes the sound and the button.
 */
#include "game/menus/ui_manager_main.h"

#include "game/consent/age_screen.h"
#include "game/consent/consent.h"
#include "game/consent/interstitial_and_rating.h"
#include "game/menus/background_music.h"
#include "game/menus/menu_common.h"
#include "game/menus/options_menu.h"
#include "platform/app/app.h"
#include "platform/core/scheduler.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"

namespace game {

void UIManagerMain::Describe(hy::Fields& f) {
    f.Field("LblMusic", LblMusic);
    f.Field("ImgMusicOn", ImgMusicOn);
    f.Field("ImgMusicOff", ImgMusicOff);
    f.Field("PnlOptions", PnlOptions);
    f.Field("DlgQuit", DlgQuit);
    f.Field("ConsentForm", ConsentForm);
    f.Field("ConsentDelay", ConsentDelay);
    f.Field("AgeScreen", AgeScreen);
    f.Handler("BtnPlayPressed", &UIManagerMain::BtnPlayPressed);
    f.Handler("BtnMusicPressed", &UIManagerMain::BtnMusicPressed);
    f.Handler("BtnOptionsPressed", &UIManagerMain::BtnOptionsPressed);
    f.Handler("BtnQuitPressed", &UIManagerMain::BtnQuitPressed);
    f.Handler("BtnQuitYesPressed", &UIManagerMain::BtnQuitYesPressed);
    f.Handler("BtnQuitNoPressed", &UIManagerMain::BtnQuitNoPressed);
}

void UIManagerMain::OnCreate() {
    EnterMenu();
    InterstitialAndRating::HideBanner();
    ApplyStoredOptions();
    const bool musicOn = BackgroundMusic::StoredMusicOn();
    BackgroundMusic::SetOn(musicOn);
    ShowMusicState(musicOn);
    // The panel and the quit question start closed even if the scene was saved with them showing.
    if (PnlOptions) PnlOptions->Close();
    if (DlgQuit) DlgQuit->SetActive(false);
}

void UIManagerMain::OnStart() {
    // A first run asks for consent; the form hides itself 0.3 s in while none is stored.
    if (!ConsentForm || hy::Prefs::GetInt("ConsentIsSet", 0) == 1) return;
    // The default delay of 0.6 s falls after the form's own hide at 0.3 s; a delay below 0.3 would
    // let that hide take the form down again.
    hy::Scheduler::After(ConsentDelay, this, [this] {
        // Checked again because consent may have been given during the delay.
        if (ConsentForm && ConsentForm->consentIsSet != 1) ConsentForm->ShowConsentForm();
    });
}

void UIManagerMain::OnFrame() {
    if (BackPressedThisFrame()) Back();
}

void UIManagerMain::Back() {
    // The order of the tests decides which layer gets the press. The options branch has an empty
    // body because HandleBack does its work inside the condition; it returns false for a closed
    // panel, and the press moves on to the quit question.
    if (AgeScreen && AgeScreen->isVisible) {
        return;
    } else if (InterstitialAndRating::RatingScreenShown()) {
        InterstitialAndRating::HideRatingScreen();
    } else if (ConsentForm && ConsentForm->isVisible) {
        ConsentForm->HideConsentForm();
    } else if (PnlOptions && PnlOptions->HandleBack()) {
    } else if (DlgQuit && DlgQuit->activeSelf()) {
        DlgQuit->SetActive(false);
    } else if (DlgQuit) {
        // Reached only with nothing else open; a further back press then closes the question
        // instead of quitting.
        DlgQuit->SetActive(true);
    }
}

void UIManagerMain::ShowMusicState(bool on) {
    if (LblMusic) LblMusic->SetText(on ? "Music: On" : "Music: Off");
    if (ImgMusicOn) ImgMusicOn->SetActive(on);
    if (ImgMusicOff) ImgMusicOff->SetActive(!on);
}

void UIManagerMain::BtnPlayPressed() {
    InterstitialAndRating::ShowInterstitialOrRatingScreen(1);
    GoToScene("MenuWorlds");
}

void UIManagerMain::BtnMusicPressed() {
    // The new state is the opposite of the stored one, and the preference, the sound and the
    // button all get the same value.
    const bool on = !BackgroundMusic::StoredMusicOn();
    hy::Prefs::SetInt("MusicOn", on ? 1 : 0);
    BackgroundMusic::SetOn(on);
    ShowMusicState(on);
}

void UIManagerMain::BtnOptionsPressed() {
    if (PnlOptions) PnlOptions->Open();
}

void UIManagerMain::BtnQuitPressed() {
    if (DlgQuit) DlgQuit->SetActive(true);
}

void UIManagerMain::BtnQuitYesPressed() { hy::Application::Quit(); }

void UIManagerMain::BtnQuitNoPressed() {
    if (DlgQuit) DlgQuit->SetActive(false);
}

}  // namespace game
