// Interstitial pacing and the rating prompt: the counters over sequences of calls,
// the rating rules across runs, and single instances across scene loads.
#include <climits>
#include <set>
#include <string>

#include "game/consent/interstitial_and_rating.h"
#include "tests/menus/menu_harness.h"

namespace {

using game::Interstitial;
using game::InterstitialAndRating;
using game::RatingScreen;

class PacingTest : public menutest::MenuTest {
protected:
    // The menus without the first-run forms in the way.
    void EnterMenu(const std::string& scene) {
        hy::Prefs::SetInt("ConsentIsSet", 1);
        hy::Prefs::SetInt("IsAgeSet", 1);
        Enter(scene);
        Frame();
    }
    // The calls (1-based) of `n` calls of id 2 that brought up the rating screen,
    // which is put away again each time.
    std::set<int> RatingShownOver(int n) {
        std::set<int> shown;
        for (int call = 1; call <= n; ++call) {
            InterstitialAndRating::ShowInterstitialOrRatingScreen(2);
            if (InterstitialAndRating::RatingScreenShown()) shown.insert(call);
            InterstitialAndRating::HideRatingScreen();
        }
        return shown;
    }
};

TEST(DueRuleTest, CounterModFrequency) {
    struct Case {
        int32_t counter, frequency;
        bool due;
    };
    for (const Case c : {Case{3, 3, true}, Case{4, 3, false}, Case{0, 1, true}, Case{7, -1, true},
                         Case{INT32_MIN, -1, true}, Case{5, 0, false}, Case{-6, 3, true}}) {
        EXPECT_EQ(game::IsDue(c.counter, c.frequency), c.due) << c.counter << " mod " << c.frequency;
    }
}

TEST_F(PacingTest, NothingHappensWithoutAnInstance) {
    InterstitialAndRating::ShowInterstitialOrRatingScreen(1);
    InterstitialAndRating::ShowInterstitialOrRatingScreen(2);
    EXPECT_FALSE(InterstitialAndRating::InstanceExists());
    EXPECT_EQ(InterstitialAndRating::InterstitialCounter1, 1);
    EXPECT_EQ(InterstitialAndRating::InterstitialCounter2, 1);
    EXPECT_EQ(InterstitialAndRating::RateCounter2, 1);
}

TEST_F(PacingTest, IdOneMarksEveryCallAndNeverShowsTheRatingScreen) {
    EnterMenu("MenuMain");
    ASSERT_TRUE(InterstitialAndRating::InstanceExists());
    EXPECT_FALSE(InterstitialAndRating::RatingScreenShown()) << "the rating image starts hidden";
    for (int call = 1; call <= 24; ++call) {
        InterstitialAndRating::InterstitialShownInThisLoop1 = false;
        InterstitialAndRating::ShowInterstitialOrRatingScreen(1);
        EXPECT_TRUE(InterstitialAndRating::InterstitialShownInThisLoop1) << "call " << call;
        EXPECT_FALSE(InterstitialAndRating::RatingScreenShown()) << "call " << call;
    }
    EXPECT_EQ(InterstitialAndRating::InterstitialCounter1, 25);
    EXPECT_EQ(InterstitialAndRating::RateCounter1, 1);
    EXPECT_EQ(InterstitialAndRating::RateCounter2, 1);

    // The main menu's play button is one such call, on its way to the worlds menu.
    Tap("BtnPlay");
    EXPECT_EQ(SceneName(), "MenuWorlds");
    EXPECT_EQ(InterstitialAndRating::InterstitialCounter1, 26);
    EXPECT_FALSE(InterstitialAndRating::RatingScreenShown());
}

TEST_F(PacingTest, IdTwoShowsTheRatingScreenOnlyWhenNoInterstitialIsDue) {
    EnterMenu("MenuMain");
    // Interstitial due every 3rd call; rating every 8th, unless the interstitial is due.
    std::set<int> interstitials;
    for (int call = 1; call <= 48; ++call) {
        InterstitialAndRating::ShowInterstitialOrRatingScreen(2);
        if (InterstitialAndRating::InterstitialShownInThisLoop2) interstitials.insert(call);
        if (InterstitialAndRating::RatingScreenShown()) {
            EXPECT_TRUE(InterstitialAndRating::RatingScreenIsVisible);
            EXPECT_TRUE(call == 8 || call == 16 || call == 32 || call == 40) << "call " << call;
            InterstitialAndRating::HideRatingScreen();
            EXPECT_FALSE(InterstitialAndRating::RatingScreenIsVisible);
        }
        EXPECT_EQ(InterstitialAndRating::InterstitialShownInThisLoop2, call % 3 == 0) << call;
    }
    EXPECT_EQ(interstitials.size(), 16u);
    EXPECT_EQ(InterstitialAndRating::InterstitialCounter2, 49);
    EXPECT_EQ(InterstitialAndRating::RateCounter2, 49);
    EXPECT_EQ(InterstitialAndRating::InterstitialCounter1, 1) << "id 2 leaves id 1's counter";
}

TEST_F(PacingTest, TheRatingHalfAndTheInterstitialHalfAlone) {
    EnterMenu("MenuMain");
    // id 1: every 2nd call of the rating half shows the screen.
    std::set<int> shown;
    for (int call = 1; call <= 6; ++call) {
        InterstitialAndRating::ShowRatingScreen(1);
        if (InterstitialAndRating::RatingScreenShown()) shown.insert(call);
        InterstitialAndRating::HideRatingScreen();
    }
    EXPECT_EQ(shown, (std::set<int>{2, 4, 6})) << "RateCounter1 starts at 1, frequency 2";
    // ShowInterstitial(2) drops the frequency to 6 once the counter passes 12.
    for (int i = 0; i < 11; ++i) InterstitialAndRating::ShowInterstitial(2);
    EXPECT_EQ(InterstitialAndRating::InterstitialCounter2, 12);
    EXPECT_EQ(InterstitialAndRating::InterstitialPoppingFrequency2, 3);
    InterstitialAndRating::ShowInterstitial(2);
    EXPECT_EQ(InterstitialAndRating::InterstitialPoppingFrequency2, 6);
}

TEST_F(PacingTest, AfterRatingThePromptNeverComesBackInThisRunOrTheNext) {
    EnterMenu("MenuMain");
    ASSERT_EQ(RatingShownOver(8), (std::set<int>{8}));
    InterstitialAndRating::ShowInterstitialOrRatingScreen(2);  // call 9: interstitial due
    for (int call = 10; call <= 16; ++call) InterstitialAndRating::ShowInterstitialOrRatingScreen(2);
    ASSERT_TRUE(InterstitialAndRating::RatingScreenShown());

    Tap("BtnRatingNotNow");
    EXPECT_FALSE(InterstitialAndRating::RatingScreenShown());
    EXPECT_FALSE(hy::Prefs::HasKey("PlayerHasRated")) << "not now stores nothing";

    EXPECT_EQ(RatingShownOver(16), (std::set<int>{16})) << "calls 17..32: 24 has an interstitial, 32 a prompt";
    for (int call = 33; call <= 40; ++call) InterstitialAndRating::ShowInterstitialOrRatingScreen(2);
    ASSERT_TRUE(InterstitialAndRating::RatingScreenShown());
    Tap("BtnRatingRate");
    EXPECT_FALSE(InterstitialAndRating::RatingScreenShown());
    EXPECT_EQ(hy::Prefs::GetInt("PlayerHasRated", 0), 1);
    EXPECT_EQ(InterstitialAndRating::PlayerHasPressedRateButton, 1);

    EXPECT_TRUE(RatingShownOver(80).empty());
    for (int i = 0; i < 16; ++i) {
        InterstitialAndRating::ShowRatingScreen(1);
        InterstitialAndRating::ShowRatingScreen(2);
    }
    EXPECT_FALSE(InterstitialAndRating::RatingScreenShown());

    Restart();
    EnterMenu("MenuMain");
    EXPECT_EQ(InterstitialAndRating::PlayerHasPressedRateButton, 1) << "loaded from PlayerHasRated";
    EXPECT_TRUE(RatingShownOver(80).empty());
}

TEST_F(PacingTest, OneInstanceLivesOnAcrossSceneLoads) {
    EnterMenu("MenuMain");
    InterstitialAndRating* pacing = InterstitialAndRating::Instance.Get();
    game::BackgroundMusic* music = game::BackgroundMusic::Instance.Get();
    ASSERT_NE(pacing, nullptr);
    ASSERT_NE(music, nullptr);
    hy::GameObject* image = pacing->RatingScreenImage.Get();
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->parent(), pacing->gameObject()) << "the rating screen travels with its instance";

    for (const char* scene : {"MenuWorlds", "MenuLevels", "MenuMain", "MenuWorlds"}) {
        SCOPED_TRACE(scene);
        hy::SceneManager::LoadScene(scene);
        Frame();
        ASSERT_EQ(SceneName(), scene);
        Frame();  // the copies that came with the scene are gone by now
        EXPECT_EQ(InterstitialAndRating::Instance.Get(), pacing);
        EXPECT_EQ(game::BackgroundMusic::Instance.Get(), music);
        EXPECT_EQ(Count("InterstitialAndRating"), 1);
        EXPECT_EQ(Count("ImgRatingScreen"), 1);
        EXPECT_EQ(Count("BackgroundMusic"), 1);
        EXPECT_EQ(pacing->RatingScreenImage.Get(), image);
    }
    // The counters are the class's: they went on through the loads.
    InterstitialAndRating::ShowInterstitialOrRatingScreen(1);
    InterstitialAndRating::ShowInterstitialOrRatingScreen(1);
    EXPECT_EQ(InterstitialAndRating::InterstitialCounter1, 3);
    // The rating screen shown in one menu can be answered in the next.
    for (int call = 1; call <= 8; ++call) InterstitialAndRating::ShowInterstitialOrRatingScreen(2);
    ASSERT_TRUE(InterstitialAndRating::RatingScreenShown());
    hy::SceneManager::LoadScene("MenuLevels");
    Frame();
    Frame();
    EXPECT_TRUE(InterstitialAndRating::RatingScreenShown());
    Tap("BtnRatingNotNow");
    EXPECT_FALSE(InterstitialAndRating::RatingScreenShown());
}

// The two older classes: a second copy in the same scene destroys itself; the rating
// one also puts away the screen that is up.
constexpr const char* kOlderClasses = R"({"objects": [
  {"name": "Ads", "components": [{"type": "Interstitial"}]},
  {"name": "Rating", "components": [{"type": "Canvas"}, {"type": "RatingScreen"}],
   "children": [{"name": "ImgRatingScreen", "components": [{"type": "RectTransform"}]}]},
  {"name": "Ads", "components": [{"type": "Interstitial"}]}]})";

TEST_F(PacingTest, OlderClassesKeepOneInstanceAndTheirOwnCounters) {
    EnterText(kOlderClasses);
    Frame();
    Interstitial* ads = Interstitial::Instance.Get();
    RatingScreen* rating = RatingScreen::Instance.Get();
    ASSERT_NE(ads, nullptr);
    ASSERT_NE(rating, nullptr);
    EXPECT_EQ(Count("Ads"), 1);
    EXPECT_FALSE(rating->RatingScreenImage->activeSelf());

    // Interstitial: counter 1 starts at 0 (due at once); counter 2 every 4th, every 6th past 12.
    std::set<int> shown2;
    for (int call = 1; call <= 24; ++call) {
        Interstitial::Show(2);
        if (Interstitial::InterstitialShownInThisLoop2) shown2.insert(call);
    }
    EXPECT_EQ(shown2, (std::set<int>{4, 8, 12, 18, 24}));
    Interstitial::Show(1);
    EXPECT_TRUE(Interstitial::InterstitialShownInThisLoop1);

    // RatingScreen id 2 respects Interstitial's flag of this loop.
    RatingScreen::RateCounter2 = 4;
    Interstitial::InterstitialShownInThisLoop2 = true;
    RatingScreen::Show(2);
    EXPECT_FALSE(rating->RatingScreenImage->activeSelf());
    RatingScreen::RateCounter2 = 4;
    Interstitial::InterstitialShownInThisLoop2 = false;
    RatingScreen::Show(2);
    EXPECT_TRUE(rating->RatingScreenImage->activeSelf());
    EXPECT_EQ(InterstitialAndRating::RateCounter2, 1) << "counters are per class";

    // A later scene with another RatingScreen: the copy goes and hides the screen that is up.
    EnterText(kOlderClasses);
    Frame();
    EXPECT_EQ(RatingScreen::Instance.Get(), rating);
    EXPECT_FALSE(rating->RatingScreenImage->activeSelf());
    EXPECT_EQ(Count("Rating"), 1);

    rating->BtnRatePressed();
    EXPECT_EQ(hy::Prefs::GetInt("PlayerHasRated", 0), 1);
    RatingScreen::RateCounter1 = 2;
    RatingScreen::Show(1);
    EXPECT_FALSE(rating->RatingScreenImage->activeSelf()) << "never again once rated";
}

}  // namespace
