// The consent forms and the age screen, in the real main menu and in small fixtures,
// against a real preferences file.
#include <climits>
#include <regex>
#include <string>

#include "game/consent/age_screen.h"
#include "game/consent/consent.h"
#include "platform/ui/ui.h"
#include "tests/menus/menu_harness.h"

namespace {

using game::AgeEntry;
using Kind = AgeEntry::Kind;

// Adds nothing to the menu fixture but a suite name of its own.
class ConsentTest : public menutest::MenuTest {};

// Checks the form and not the calendar: two digits, two digits and four digits, then a time. Used
// with regex_match, which must fit the whole string.
const std::regex kGeneralDate(R"(\d\d/\d\d/\d{4} \d\d:\d\d:\d\d)");

TEST_F(ConsentTest, FirstRunShowsTheFormAndEitherAnswerStoresThreeKeysWithTheDate) {
    struct Case {
        const char* button;
        const char* adType;
    };
    for (const Case c : {Case{"BtnPersonalAds", "Personal"}, Case{"BtnNonPersonalAds", "NonPersonal"}}) {
        SCOPED_TRACE(c.button);
        // Each answer starts from empty preferences, and Restart comes after the deletion so that
        // the new run sees none of the previous answer.
        hy::Prefs::DeleteAll();
        Restart();
        Enter("MenuMain");
        // The form is still hidden at 0.2 s and must be up by 0.8 s, so it appears after a delay
        // and not as the menu is created.
        Seconds(0.2f);
        EXPECT_FALSE(Shown("ConsentCanvas")) << "hidden at creation";
        Seconds(0.6f);
        ASSERT_TRUE(Shown("ConsentCanvas")) << "a first run asks for consent";
        // Showing the form must store nothing; only an answer does.
        EXPECT_FALSE(hy::Prefs::HasKey("ConsentIsSet"));

        Tap(c.button);
        EXPECT_FALSE(Shown("ConsentCanvas"));
        EXPECT_EQ(hy::Prefs::GetInt("ConsentIsSet", 0), 1);
        EXPECT_EQ(hy::Prefs::GetString("ConsentAdType"), c.adType);
        EXPECT_TRUE(std::regex_match(hy::Prefs::GetString("ConsentIsSetDate"), kGeneralDate))
            << hy::Prefs::GetString("ConsentIsSetDate");
        EXPECT_EQ(Get<game::Consent>("Consent")->consentIsSet, 1);

        // The next run reads the answer from the file and does not ask again.
        Restart();
        Enter("MenuMain");
        // Nearly twice the 0.8 s by which the form had appeared above, so a form that was merely
        // late would be caught.
        Seconds(1.5f);
        EXPECT_FALSE(Shown("ConsentCanvas"));
        EXPECT_EQ(Get<game::Consent>("Consent")->consentIsSet, 1);
        EXPECT_EQ(hy::Prefs::GetString("ConsentAdType"), c.adType);
    }
}

TEST_F(ConsentTest, PrivacyButtonOfTheOptionsOpensTheFormAgain) {
    hy::Prefs::SetInt("ConsentIsSet", 1);
    // With consent but no age stored, the age screen would come up in the menu as well, so both
    // are marked as answered.
    hy::Prefs::SetInt("IsAgeSet", 1);
    Enter("MenuMain");
    Seconds(1.0f);
    Tap("BtnOptions");
    Tap("BtnPrivacy");
    EXPECT_TRUE(Shown("ConsentCanvas"));
    EXPECT_TRUE(Get<game::Consent>("Consent")->isVisible);
    // Longer than the 0.3 s of the hide step, which must not close a form the player opened.
    Seconds(1.0f);
    EXPECT_TRUE(Shown("ConsentCanvas")) << "with consent stored the form stays until answered";
    Tap("BtnPersonalAds");
    EXPECT_FALSE(Shown("ConsentCanvas"));
    EXPECT_EQ(hy::Prefs::GetString("ConsentAdType"), "Personal");
}

// Consent alone, to time its own hide step: 0.3 s after the first frame while no
// consent is stored; never once it is.
constexpr const char* kConsentFixture = R"({"objects": [
  {"name": "Form", "components": [{"type": "Canvas"}]},
  {"name": "Form2", "components": [{"type": "Canvas"}]},
  {"name": "Consent", "components": [{"type": "Consent", "canvConsent": "Form"},
                                     {"type": "Consent2", "canvConsent2": "Form2"}]}]})";

TEST_F(ConsentTest, WithoutConsentAFormShownAtStartIsHiddenAfterThreeTenths) {
    // The same steps with and without stored consent, so the stored key alone decides whether the
    // form is hidden.
    for (const bool stored : {false, true}) {
        SCOPED_TRACE(stored ? "consent stored" : "no consent");
        hy::Prefs::DeleteAll();
        if (stored) hy::Prefs::SetInt("ConsentIsSet", 1);
        Restart();
        EnterText(kConsentFixture);
        EXPECT_FALSE(Shown("Form")) << "hidden at creation";
        // Called directly, as the fixture has no menu to open the form.
        Get<game::Consent>("Consent")->ShowConsentForm();
        Seconds(0.2f);
        EXPECT_TRUE(Shown("Form"));
        // 0.4 s in total, just past the hide step: the form is gone without consent and still
        // there with it.
        Seconds(0.2f);
        EXPECT_EQ(Shown("Form"), stored);
        Seconds(2.0f);
        EXPECT_EQ(Shown("Form"), stored) << "the hide step runs once";
    }
}

TEST_F(ConsentTest, SecondFormStoresTheSameKeysAndRunsNothingByItself) {
    EnterText(kConsentFixture);
    // Both components sit on the object "Consent", each with a canvas of its own. The hide step of
    // the first runs here too and must not touch Form2.
    auto* form2 = Get<game::Consent2>("Consent");
    EXPECT_FALSE(Shown("Form2"));
    form2->ShowConsentForm();
    Seconds(1.0f);
    EXPECT_TRUE(Shown("Form2")) << "Consent2 has no hide step";
    // The fixture has no buttons, so the handler is called as a button would call it.
    form2->BtnNonPersonalAds();
    EXPECT_FALSE(Shown("Form2"));
    EXPECT_FALSE(form2->isVisible);
    EXPECT_EQ(hy::Prefs::GetInt("ConsentIsSet", 0), 1);
    EXPECT_EQ(hy::Prefs::GetString("ConsentAdType"), "NonPersonal");
    EXPECT_TRUE(std::regex_match(hy::Prefs::GetString("ConsentIsSetDate"), kGeneralDate));
}

TEST_F(ConsentTest, AgeScreenComesOnlyAfterConsentAndNeverOnceAnAgeIsStored) {
    Enter("MenuMain");
    // Far longer than the age screen's own delay, so its absence shows that it waits for the
    // answer and not just for time to pass.
    Seconds(2.0f);
    EXPECT_TRUE(Shown("ConsentCanvas"));
    EXPECT_FALSE(Shown("AgeCanvas")) << "no age screen before consent";

    Tap("BtnNonPersonalAds");
    int frames = 1;  // the release frame of the tap
    // The limit of 30 frames ends the loop if the screen never appears, and the assertion after it
    // then reports that.
    while (!Shown("AgeCanvas") && frames < 30) {
        Frame();
        ++frames;
    }
    ASSERT_TRUE(Shown("AgeCanvas"));
    // 0.3 s is about 9 frames at 30 frames a second; one frame either way is allowed for rounding.
    EXPECT_NEAR(frames, 9, 1) << "it waits 0.3 s";

    // Answered at once: the screen must not come back from a wait started earlier.
    Tap("FieldAge");
    Type("34");
    Tap("BtnOK");
    EXPECT_FALSE(Shown("AgeCanvas"));
    EXPECT_EQ(hy::Prefs::GetInt("IsAgeSet", 0), 1);
    EXPECT_EQ(hy::Prefs::GetInt("Age", -1), 34);
    // Long enough for a second wait of 0.3 s to run out, had one been left behind.
    Seconds(1.0f);
    EXPECT_FALSE(Shown("AgeCanvas"));

    // Asking for consent again does not bring the age screen back, in this run or the next.
    Tap("BtnOptions");
    Tap("BtnPrivacy");
    Tap("BtnPersonalAds");
    Seconds(1.0f);
    EXPECT_FALSE(Shown("AgeCanvas"));
    Restart();
    Enter("MenuMain");
    Seconds(2.0f);
    EXPECT_FALSE(Shown("AgeCanvas"));
    EXPECT_FALSE(Shown("ConsentCanvas"));
    // The component is new after Restart, so its flag must have come from the stored preferences.
    EXPECT_TRUE(Get<game::AgeScreen2>("AgeScreen")->IsAgeSet);
}

TEST_F(ConsentTest, AgeFieldKeepsNegativeAgesClearsNonNumbersAndStoresValidOnes) {
    // Thirty nines do not fit in any built-in integer type in common use, so both signs test
    // overflow.
    const std::string thirty(30, '9');
    struct Case {
        std::string text;
        bool stored;
        int age;
        std::string fieldAfter;
    };
    // Three outcomes: a negative number is refused but left in the field, anything that is not a
    // number is refused and cleared, and a valid age is stored and the field emptied. 2147483648
    // is one more than a 32-bit int holds, so it counts as not a number.
    const Case cases[] = {
        {"-5", false, 0, "-5"},
        {"abc", false, 0, ""},
        {"", false, 0, ""},
        {"12a", false, 0, ""},
        {thirty, false, 0, ""},
        {"-" + thirty, false, 0, ""},
        {"2147483648", false, 0, ""},
        {" 42 ", true, 42, ""},
        {"0", true, 0, ""},
        {"+7", true, 7, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text.substr(0, 40) + "'");
        hy::Prefs::DeleteAll();
        // The age screen waits for consent, so it is stored beforehand to get there without the
        // form.
        hy::Prefs::SetInt("ConsentIsSet", 1);
        Restart();
        Enter("MenuMain");
        Seconds(0.5f);
        ASSERT_TRUE(Shown("AgeCanvas"));
        auto* field = Get<hy::InputField>("FieldAge");
        // Set directly and not typed, so the text reaches the button's handler whatever typing
        // might allow.
        field->text = c.text;  // whatever reached the field
        Tap("BtnOK");
        EXPECT_EQ(hy::Prefs::HasKey("Age"), c.stored);
        EXPECT_EQ(hy::Prefs::GetInt("IsAgeSet", 0), c.stored ? 1 : 0);
        if (c.stored) {
            EXPECT_EQ(hy::Prefs::GetInt("Age", -1), c.age);
        }
        EXPECT_EQ(field->text, c.fieldAfter);
        // The screen closes when an age was stored and stays open for another try otherwise.
        EXPECT_EQ(Shown("AgeCanvas"), !c.stored);
    }
}

TEST(AgeEntryTest, ParsesDecimalIntegersOfAnyTextSafely) {
    struct Case {
        std::string text;
        Kind kind;
        int32_t value;
    };
    // Spaces around the number, one sign and leading zeros are accepted. -0 is the age 0, as the
    // value decides and not the sign. Both ends of the 32-bit range still parse, and one below the
    // lower end does not. The text with a zero byte is built with its length, or it would end
    // after the "1" and be valid.
    const Case cases[] = {
        {"27", Kind::Age, 27},
        {"\t 5\n", Kind::Age, 5},
        {"+3", Kind::Age, 3},
        {"-0", Kind::Age, 0},
        {"007", Kind::Age, 7},
        {"2147483647", Kind::Age, INT32_MAX},
        {"-4", Kind::Negative, -4},
        {"-2147483648", Kind::Negative, INT32_MIN},
        {"-2147483649", Kind::NotANumber, 0},
        {std::string(30, '1'), Kind::NotANumber, 0},
        {std::string(1 << 20, '7'), Kind::NotANumber, 0},
        {"", Kind::NotANumber, 0},
        {"   ", Kind::NotANumber, 0},
        {"+", Kind::NotANumber, 0},
        {"--4", Kind::NotANumber, 0},
        {"1 2", Kind::NotANumber, 0},
        {"4.5", Kind::NotANumber, 0},
        {"0x10", Kind::NotANumber, 0},
        {std::string("1\0", 2), Kind::NotANumber, 0},
        {"\xd9\xa1\xd9\xa2", Kind::NotANumber, 0},  // Arabic-Indic digits
        {"\xff\xfe", Kind::NotANumber, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("'" + c.text.substr(0, 40) + "'");
        const AgeEntry e = game::ParseAgeEntry(c.text);
        EXPECT_EQ(e.kind, c.kind);
        // The value has a meaning for numbers alone; the 0 in the other rows is filler and is not
        // compared.
        if (c.kind != Kind::NotANumber) {
            EXPECT_EQ(e.value, c.value);
        }
    }
}

}  // namespace
