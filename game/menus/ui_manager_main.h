// The main menu ("MenuMain"), where the game starts: play, music on and off, options,
// the privacy (consent) form and quit.
#pragma once
#include "platform/core/object.h"

namespace hy {
class Text;
}

namespace game {

class AgeScreen2;
class Consent;
class OptionsMenu;

class UIManagerMain : public hy::Behaviour {
    HY_COMPONENT(UIManagerMain)
public:
    /// Caption of the music button: "Music: On" / "Music: Off".
    hy::Ref<hy::Text> LblMusic;
    /// Icons of the music button for on and off.
    hy::Ref<hy::GameObject> ImgMusicOn;
    hy::Ref<hy::GameObject> ImgMusicOff;
    hy::Ref<OptionsMenu> PnlOptions;
    /// "Quit the game?" with its two buttons.
    hy::Ref<hy::GameObject> DlgQuit;
    /// The consent form, shown by itself on a first run.
    hy::Ref<Consent> ConsentForm;
    /// Seconds after the menu opens before the first-run form comes up (after the
    /// form's own 0.3 s hide).
    float ConsentDelay = 0.6f;
    /// The age screen; while it is up the back button does nothing (it has to be answered).
    hy::Ref<AgeScreen2> AgeScreen;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void BtnPlayPressed();
    void BtnMusicPressed();
    void BtnOptionsPressed();
    void BtnQuitPressed();
    void BtnQuitYesPressed();
    void BtnQuitNoPressed();

    /// Back: closes what is open on top (rating screen, consent form, options, quit
    /// question); with nothing open it asks whether to quit. Not while the age screen is up.
    void Back();

private:
    void ShowMusicState(bool on);
};

}  // namespace game
