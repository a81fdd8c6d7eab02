// The age screen: asks for the player's age once consent has been given, and stores
// it once ("IsAgeSet", "Age").
#pragma once
#include <cstdint>
#include <string_view>

#include "platform/core/object.h"

namespace hy {
class Button;
class InputField;
class Text;
}  // namespace hy

namespace game {

class Consent;

/// What the age field's text says, read as a decimal integer: optional blanks around,
/// an optional sign, digits, nothing else, within 32 bits. Any text of any length is
/// safe to pass.
struct AgeEntry {
    enum class Kind { Age, Negative, NotANumber };
    Kind kind = Kind::NotANumber;
    int32_t value = 0;
};
AgeEntry ParseAgeEntry(std::string_view text);

/// The age screen. Watches `consent1`: once consent is stored and no age is, it shows
/// its canvas 0.3 s later. A valid age (0 or more) is stored and the screen goes for
/// good; a negative one stays in the field; anything else clears the field.
class AgeScreen2 : public hy::Behaviour {
    HY_COMPONENT(AgeScreen2)
public:
    hy::Ref<hy::GameObject> canvAgeScreen;
    bool isVisible = false;
    /// The age entered last.
    int32_t ageSet = 0;
    /// An age is stored ("IsAgeSet" = 1).
    bool IsAgeSet = false;
    hy::Ref<hy::Button> btnOK;
    hy::Ref<hy::Text> txtBtnOK;
    hy::Ref<hy::InputField> fieldAge;
    /// The consent form it waits for.
    hy::Ref<Consent> consent1;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnStart() override;
    void OnFrame() override;

    void BtnOk();
    void ShowThisCanvas();
    void HideThisCanvas();
    /// Starts the 0.3 s wait for the screen when consent is stored, no age is, and the
    /// screen is not up (called every frame).
    void TestIfAgeIsSet();

private:
    // One wait at a time, so the screen cannot come back after a quick answer.
    bool showPending_ = false;
};

}  // namespace game
