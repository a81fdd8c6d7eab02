// The main, worlds and levels menus in their shipped scenes: progress they read, the
// unlock rule and the locked look, times, scene changes, the back button, the options
// with the key bindings, and the music switch.
#include <cmath>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "game/consent/consent.h"
#include "game/controls/key_bindings.h"
#include "game/hud/loading_screen.h"
#include "game/level/best_run.h"
#include "game/menus/background_music.h"
#include "game/menus/controller_bindings.h"
#include "game/menus/level_thumbnails.h"
#include "game/menus/menu_common.h"
#include "game/menus/options_menu.h"
#include "game/menus/ui_manager_levels.h"
#include "platform/audio/audio.h"
#include "platform/render/sprite.h"
#include "platform/ui/ui.h"
#include "tests/menus/menu_harness.h"

namespace {

using game::KeyBindings;
namespace fs = std::filesystem;

// Fixture for tests that start past the consent and age forms. The two flags live in the
// preferences file, so a test that wipes or replaces that file has to set them again or accept
// that the forms may appear.
class MenusTest : public menutest::MenuTest {
protected:
    // The menus without the first-run forms in the way.
    void SetUp() override {
        // The base has to run first: it opens the preferences file in the fresh temporary folder,
        // and the flags must be written to that file.
        MenuTest::SetUp();
        NoFirstRunForms();
    }
    // Marks consent and age as already answered. Tests also call it by hand after clearing or
    // rewriting the preferences.
    static void NoFirstRunForms() {
        hy::Prefs::SetInt("ConsentIsSet", 1);
        hy::Prefs::SetInt("IsAgeSet", 1);
    }
    // Runs one frame after entering, so that checks see the menu once it has been updated, not
    // just loaded.
    void EnterMenu(const std::string& scene) {
        Enter(scene);
        Frame();
    }
    // A missing label gives a marker with its name instead of a null access, so the failed
    // comparison says which object was not found. A scene must have been entered before.
    std::string TextOf(const std::string& name) const {
        auto* t = Get<hy::Text>(name);
        return t ? t->text : "<no text " + name + ">";
    }
    // Replaces the preferences file with this JSON "values" object and reopens it.
    void WritePrefsValues(const std::string& values) {
        // The temporary stream closes at the end of this statement, so the text is fully on disk
        // before Restart opens the file again. Values not given here are gone, the first-run flags
        // included.
        std::ofstream(PrefsPath(), std::ios::trunc) << R"({"version": 1, "values": )" << values << "}";
        // Restart also replaces the App, so the caller has to enter a scene again.
        Restart();
    }
};

TEST_F(MenusTest, FreshInstallReadsTheDefaults) {
    // Also removes the two flags written by SetUp, which leaves the preferences as empty as on a
    // first start.
    hy::Prefs::DeleteAll();
    EXPECT_EQ(game::ChosenWorld(), 1);
    EXPECT_EQ(game::HighestLevelPassed(1), 0);
    EXPECT_EQ(game::BestTime(1, 1), 0.0f);
    EXPECT_TRUE(game::BackgroundMusic::StoredMusicOn());
    EnterMenu("MenuMain");
    EXPECT_TRUE(game::BackgroundMusic::IsOn());
    EXPECT_EQ(TextOf("LblMusic"), "Music: On");
    EXPECT_FALSE(hy::Input::IsTouchPlatform());
    EXPECT_EQ(hy::Prefs::GetInt("PlayerHasRated", 0), 0);

    // LoadScene only asks for the change; the next frame carries it out, so the labels are read
    // after Frame.
    hy::SceneManager::LoadScene("MenuLevels");
    Frame();
    EXPECT_EQ(TextOf("LblWorld"), "World 1");
    EXPECT_EQ(TextOf("LblTotalTime"), "Total time: 0:00.0");
    // With nothing passed, level 1 alone is open: the highest passed level is 0, and the one after
    // it may be played.
    EXPECT_FALSE(Get<game::UIManagerLevels>("UIManager")->IsLocked(1));
    for (int level = 2; level <= 12; ++level) EXPECT_TRUE(Get<game::UIManagerLevels>("UIManager")->IsLocked(level));
    // Nothing was written by looking.
    for (const char* key : {"WorldNumber", "LevelNumber", "HighestLevelPassedWorld1", "BestTimeWorld1Level1",
                            "MusicOn", "PlayerHasRated", "Age"})
        EXPECT_FALSE(hy::Prefs::HasKey(key)) << key;
}

// The rule checked is: open levels = highest passed + 1, kept between 1 and the number of levels
// in the world. World 5 has 11 levels, the other worlds in the table 12.
TEST_F(MenusTest, UnlockRuleAndLockedLookPerWorld) {
    struct Case {
        int world;
        int highest;  // stored; INT32_MIN: none stored
        int open;     // levels 1..open are open
        int buttons;  // buttons shown
    };
    // Examples: 3 passed opens 4. In world 1, 12 passed would give 13 and is held at 12; in world
    // 5, 11 passed would give 12 and is held at 11. A stored -4 would give -3 and is raised to 1,
    // and 999 is held at 12.
    const Case cases[] = {
        {1, INT32_MIN, 1, 12}, {1, 0, 1, 12},  {1, 3, 4, 12},  {1, 11, 12, 12}, {1, 12, 12, 12},
        {5, 0, 1, 11},         {5, 10, 11, 11}, {5, 11, 11, 11}, {2, -4, 1, 12},  {9, 999, 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("world " + std::to_string(c.world) + " highest " + std::to_string(c.highest));
        // Clears what the case before stored. It must come before NoFirstRunForms, since it would
        // wipe those flags too.
        hy::Prefs::DeleteAll();
        NoFirstRunForms();
        hy::Prefs::SetInt("WorldNumber", c.world);
        // Without a stored number the key stays absent, so the first case tests the default and
        // the second a stored 0.
        if (c.highest != INT32_MIN) hy::Prefs::SetInt("HighestLevelPassedWorld" + std::to_string(c.world), c.highest);
        EnterMenu("MenuLevels");
        EXPECT_EQ(TextOf("LblWorld"), "World " + std::to_string(c.world));
        for (int level = 1; level <= 12; ++level) {
            SCOPED_TRACE("level " + std::to_string(level));
            const std::string n = std::to_string(level);
            hy::GameObject* button = Find("BtnLevel" + n);
            ASSERT_NE(button, nullptr);
            EXPECT_EQ(button->activeSelf(), level <= c.buttons);
            // A world with 11 levels still has the twelfth button object, but inactive, so its
            // colour and labels are not checked.
            if (level > c.buttons) continue;
            const bool locked = level > c.open;
            // Exact comparison works here, as 0.5 and 1 have exact float values.
            EXPECT_EQ(button->GetComponent<hy::Image>()->color.a, locked ? 0.5f : 1.0f);
            EXPECT_EQ(button->GetComponent<hy::Button>()->interactable, !locked);
            EXPECT_EQ(Shown("ImgLevel" + n), !locked) << "inner image";
            EXPECT_EQ(Shown("LblLevel" + n), !locked) << "label";
            if (!locked) {
                EXPECT_EQ(TextOf("LblLevel" + n), n);
            }
        }
    }
}

// Each open level shows its own picture (its scene drawn around its vehicles and items),
// one a frame; a locked level its padlock and no picture.
TEST_F(MenusTest, OpenLevelsShowTheirOwnPictureAndLockedOnesAPadlock) {
    // Two passed levels open a third, so levels 1 to 3 show pictures and 4 to 12 padlocks.
    hy::Prefs::SetInt("HighestLevelPassedWorld1", 2);
    EnterMenu("MenuLevels");
    // Pictures arrive one a frame, so three open levels need several frames before all of them can
    // be checked.
    Frames(4);
    std::set<const hy::Sprite*> pictures;
    for (int level = 1; level <= 12; ++level) {
        SCOPED_TRACE("level " + std::to_string(level));
        const std::string n = std::to_string(level);
        const bool locked = level > 3;
        EXPECT_EQ(Shown("ImgLock" + n), locked);
        if (locked) continue;
        const hy::Image* image = Find("ImgLevel" + n)->GetComponent<hy::Image>();
        EXPECT_EQ(image->sprite.name, "level-picture-1-" + n);
        // An assertion, not an expectation, because the next line reads through this pointer.
        ASSERT_NE(image->sprite.sprite, nullptr);
        EXPECT_FALSE(image->sprite.sprite->Level(0).indices.empty());
        pictures.insert(image->sprite.sprite);
    }
    // The set holds sprite addresses, so a size of 3 proves that no two open levels share one
    // picture.
    EXPECT_EQ(pictures.size(), 3u);
}

// Asks for the pictures directly, without entering a menu. Each must fit a box 16 wide and 9 high,
// centred on the origin.
TEST_F(MenusTest, LevelPicturesStayInTheirBox) {
    for (int level = 1; level <= 12; ++level) {
        const std::string scene = "1-" + std::to_string(level);
        SCOPED_TRACE(scene);
        const hy::Sprite* picture = game::LevelThumbnail(scene);
        ASSERT_NE(picture, nullptr);
        // The second call must return the same pointer, which shows that the picture is kept and
        // not built again.
        EXPECT_EQ(game::LevelThumbnail(scene), picture) << "drawn once";
        EXPECT_GT(picture->Level(0).indices.size(), 300u);
        for (const auto& v : picture->Level(0).vertices) {
            // The extra 1e-3 allows for float rounding at the edge of the box.
            ASSERT_LE(std::abs(v.pos.x), 8.0f + 1e-3f);
            ASSERT_LE(std::abs(v.pos.y), 4.5f + 1e-3f);
        }
    }
    // No scene, or no ground to frame: no picture, and the menu keeps its icon.
    EXPECT_EQ(game::LevelThumbnail("9-99"), nullptr);
    EXPECT_EQ(game::LevelThumbnail("Empty"), nullptr);
}

// One passed level opens levels 1 and 2, so 3 is the first locked one. The tap goes through the
// button; the direct calls go past it, so BtnLevelPressed itself has to refuse a locked level and
// the numbers 13 and 0, which are outside the list.
TEST_F(MenusTest, PressesOnLockedLevelsAreIgnored) {
    hy::Prefs::SetInt("HighestLevelPassedWorld1", 1);
    EnterMenu("MenuLevels");
    Tap("BtnLevel3");
    Get<game::UIManagerLevels>("UIManager")->BtnLevelPressed(3);
    Get<game::UIManagerLevels>("UIManager")->BtnLevelPressed(13);
    Get<game::UIManagerLevels>("UIManager")->BtnLevelPressed(0);
    // Scene changes take effect in a later frame, so the name is checked after one more. A change
    // still waiting would show up in the loading screen check below.
    Frame();
    EXPECT_EQ(SceneName(), "MenuLevels");
    EXPECT_FALSE(hy::Prefs::HasKey("LevelNumber"));
    EXPECT_FALSE(game::LoadingScreen::IsShown());
}

TEST_F(MenusTest, BestTimesUnderPassedLevelsAndTheWorldTotal) {
    // Hand-written file: good times, no time (0), and values a damaged file might hold.
    WritePrefsValues(R"({
        "ConsentIsSet": {"int": 1}, "IsAgeSet": {"int": 1},
        "WorldNumber": {"int": 2}, "HighestLevelPassedWorld2": {"int": 6},
        "BestTimeWorld2Level1": {"float": 23.4}, "BestTimeWorld2Level2": {"float": 61.2},
        "BestTimeWorld2Level3": {"float": 0}, "BestTimeWorld2Level4": {"float": -3},
        "BestTimeWorld2Level5": {"float": 1e30}, "BestTimeWorld2Level6": {"string": "fast"},
        "BestTimeWorld2Level7": {"float": 600.1},
        "BestTimeWorld1Level1": {"float": 99}})");
    EnterMenu("MenuLevels");
    EXPECT_EQ(TextOf("LblLevelTime1"), "0:23.4");
    EXPECT_EQ(TextOf("LblLevelTime2"), "1:01.2");
    // These four hold zero, a negative number, a huge number and a string. None counts as a time,
    // so each label stays empty.
    for (int level = 3; level <= 6; ++level) EXPECT_EQ(TextOf("LblLevelTime" + std::to_string(level)), "") << level;
    EXPECT_EQ(TextOf("LblLevelTime7"), "10:00.1") << "a stored time shows even if the level reads locked";
    // Only the usable times are added: 23.4 + 61.2 + 600.1 = 684.7 seconds, which is 11 minutes
    // and 24.7 seconds. Level 7 counts although the highest passed level is 6.
    EXPECT_EQ(TextOf("LblTotalTime"), "Total time: 11:24.7");
    // The total is taken for the world passed in, not for the chosen world 2.
    EXPECT_EQ(game::WorldTotalTime(1), 99.0f);

    struct Case {
        float seconds;
        const char* text;
    };
    // Rounding to a tenth carries into the minutes: 59.95 becomes 1:00.0, not 0:60.0. Minutes do
    // not roll over into hours, so 3600 gives 60:00.0, and a negative time reads as zero.
    for (const Case c : {Case{0, "0:00.0"}, Case{59.95f, "1:00.0"}, Case{9.04f, "0:09.0"}, Case{3599.9f, "59:59.9"},
                         Case{3600, "60:00.0"}, Case{-1, "0:00.0"}})
        EXPECT_EQ(game::FormatMenuTime(c.seconds), c.text) << c.seconds;
}

TEST_F(MenusTest, WorldButtonsStoreTheWorldAndOpenItsLevels) {
    hy::Prefs::SetInt("HighestLevelPassedWorld1", 3);
    // More than world 5 has levels, so the progress label must stop at 11 / 11.
    hy::Prefs::SetInt("HighestLevelPassedWorld5", 40);
    EnterMenu("MenuWorlds");
    EXPECT_EQ(TextOf("LblWorldProgress1"), "3 / 12");
    EXPECT_EQ(TextOf("LblWorldProgress5"), "11 / 11");
    EXPECT_EQ(TextOf("LblWorldProgress9"), "0 / 12");
    Tap("BtnWorld4");
    EXPECT_EQ(SceneName(), "MenuLevels");
    EXPECT_EQ(hy::Prefs::GetInt("WorldNumber", 0), 4);
    EXPECT_EQ(TextOf("LblWorld"), "World 4");
    EXPECT_FALSE(game::LoadingScreen::IsShown()) << "hidden when the menu is created";
}

// Follows one change step by step: GoToScene shows the loading screen and keeps the name waiting,
// the first frame draws it and then asks for the scene, and the second frame enters the scene,
// whose menu hides the screen.
TEST_F(MenusTest, LoadingScreenComesUpForTheChangeAndGoesWithTheNextMenu) {
    EnterMenu("MenuWorlds");
    EXPECT_FALSE(game::LoadingScreen::IsShown());
    EXPECT_TRUE(game::GoToScene("MenuLevels"));
    EXPECT_TRUE(game::LoadingScreen::IsShown());
    EXPECT_EQ(game::LoadingScreen::WaitingScene(), "MenuLevels");
    // A frame is drawn with the screen up; the scene is asked for after it.
    EXPECT_EQ(app_->pendingScene(), "");
    // The old menu is still current after this frame, because the request goes out only once the
    // loading screen has been drawn.
    Frame();
    EXPECT_EQ(SceneName(), "MenuWorlds");
    EXPECT_TRUE(game::LoadingScreen::IsShown());
    Frame();
    EXPECT_EQ(SceneName(), "MenuLevels");
    EXPECT_FALSE(game::LoadingScreen::IsShown());

    // A scene that is not shipped is not asked for, and the menu stays usable.
    EXPECT_FALSE(game::GoToScene("9-99"));
    // A name with a path in it is refused, although MenuMain itself is a shipped scene.
    EXPECT_FALSE(game::GoToScene("../MenuMain"));
    EXPECT_FALSE(game::LoadingScreen::IsShown());
    EXPECT_EQ(app_->pendingScene(), "");
    EXPECT_EQ(game::LoadingScreen::WaitingScene(), "");
}

// The level number may be stored only when its scene can be opened. The failed tap on level 2
// therefore comes first, while the key is still absent.
TEST_F(MenusTest, LevelButtonStoresTheLevelAndLoadsItsScene) {
    // A data folder of links to the shipped one, with a stand-in level 7-1 and no 7-2.
    const fs::path data = dir_ / "data";
    const fs::path real = fs::path(HAULYARD_SOURCE_DIR) / "data";
    fs::create_directories(data / "scenes");
    for (const char* entry : {"prefabs", "sprites", "settings.json"}) fs::create_symlink(real / entry, data / entry);
    for (const char* scene : {"menu-base", "MenuMain", "MenuWorlds", "MenuLevels"})
        fs::create_symlink(real / "scenes" / (std::string(scene) + ".json"), data / "scenes" / (std::string(scene) + ".json"));
    // The temporary stream closes at the end of the statement, so the scene file is complete
    // before the loader reads it.
    std::ofstream(data / "scenes" / "7-1.json") << R"({"objects": [{"name": "StandIn"}]})";
    // Stays in force until the next SetUp points the loader at the shipped folder again. TearDown
    // removes the links with the temporary folder, not the files they point to.
    hy::SceneLoader::SetDataRoot(data.string());

    hy::Prefs::SetInt("WorldNumber", 7);
    // One passed level opens level 2 as well, so the tap on it fails for the missing scene and not
    // for a lock.
    hy::Prefs::SetInt("HighestLevelPassedWorld7", 1);
    EnterMenu("MenuLevels");
    Tap("BtnLevel2");
    EXPECT_EQ(SceneName(), "MenuLevels") << "7-2 is not shipped";
    EXPECT_NE(TextOf("LblMessage"), "");
    EXPECT_FALSE(hy::Prefs::HasKey("LevelNumber"));
    Tap("BtnLevel1");
    EXPECT_EQ(SceneName(), "7-1");
    EXPECT_EQ(hy::Prefs::GetInt("LevelNumber", 0), 1);
    EXPECT_EQ(hy::Prefs::GetInt("WorldNumber", 0), 7);
}

TEST_F(MenusTest, BackGoesBackOneMenu) {
    for (const auto kind : {hy::InputEvent::Kind::Back, hy::InputEvent::Kind::KeyDown}) {
        SCOPED_TRACE(kind == hy::InputEvent::Kind::Back ? "back button" : "Esc");
        // The first frame sends the event and the second lets a requested scene load. The second
        // also releases Esc, so the next call counts as a new press; for the back button that
        // release changes nothing.
        auto back = [&] {
            Frame({Ev(kind, kind == hy::InputEvent::Kind::KeyDown ? "escape" : "")});
            Frame({Ev(hy::InputEvent::Kind::KeyUp, "escape")});
        };
        // Puts the second round back at the levels menu, as the first one ends in the main menu.
        EnterMenu("MenuLevels");
        back();
        EXPECT_EQ(SceneName(), "MenuWorlds");
        back();
        EXPECT_EQ(SceneName(), "MenuMain");
        back();
        EXPECT_EQ(SceneName(), "MenuMain");
        EXPECT_TRUE(Shown("DlgQuit")) << "back in the main menu asks before quitting";
        // With the dialog up, back means no: it closes the dialog and the run goes on.
        back();
        EXPECT_FALSE(Shown("DlgQuit"));
        EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::None);
    }
}

// One back press closes one layer only. After each press the test checks that the layer below is
// untouched and that the quit dialog has not opened as well.
TEST_F(MenusTest, BackClosesWhatIsOpenOnTopFirst) {
    EnterMenu("MenuMain");
    // Options, waiting for a key: back stops the wait, then closes the panel.
    Tap("BtnOptions");
    ASSERT_TRUE(Shown("PnlOptions"));
    Tap("BtnBind3");
    // capturing() gives the row that waits for a key, here the row of "w", and -1 when none waits.
    EXPECT_EQ(Get<game::OptionsMenu>("PnlOptions")->capturing(), 3);
    Back();
    EXPECT_TRUE(Shown("PnlOptions"));
    EXPECT_EQ(Get<game::OptionsMenu>("PnlOptions")->capturing(), -1);
    EXPECT_EQ(KeyBindings::KeyFor("w"), "w") << "Esc is not taken as the new key";
    Back();
    EXPECT_FALSE(Shown("PnlOptions"));
    EXPECT_FALSE(Shown("DlgQuit"));

    // The consent form.
    Get<game::Consent>("Consent")->ShowConsentForm();
    Back();
    EXPECT_FALSE(Shown("ConsentCanvas"));
    EXPECT_FALSE(Shown("DlgQuit"));

    // The rating screen, in the worlds menu: it goes, the menu stays.
    Tap("BtnPlay");
    ASSERT_EQ(SceneName(), "MenuWorlds");
    // The loop is only a way to bring up the rating screen; the assertion after it stops the test
    // if these calls no longer do so.
    for (int i = 0; i < 8; ++i) game::InterstitialAndRating::ShowInterstitialOrRatingScreen(2);
    ASSERT_TRUE(game::InterstitialAndRating::RatingScreenShown());
    Back();
    EXPECT_FALSE(game::InterstitialAndRating::RatingScreenShown());
    EXPECT_EQ(SceneName(), "MenuWorlds");

    // The age screen has to be answered: back does nothing while it is up.
    hy::Prefs::DeleteKey("IsAgeSet");
    hy::SceneManager::LoadScene("MenuMain");
    Frame();
    // Runs 15 frames (0.5 * 30, rounded), which gives the age screen time to come up.
    Seconds(0.5f);
    ASSERT_TRUE(Shown("AgeCanvas"));
    Back();
    EXPECT_TRUE(Shown("AgeCanvas"));
    EXPECT_FALSE(Shown("DlgQuit"));
}

// Only the Yes button may set the run's result to Quit; opening the dialog or answering No leaves
// it at None.
TEST_F(MenusTest, QuitAsksFirst) {
    EnterMenu("MenuMain");
    Tap("BtnQuit");
    EXPECT_TRUE(Shown("DlgQuit"));
    Tap("BtnQuitNo");
    EXPECT_FALSE(Shown("DlgQuit"));
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::None);
    Tap("BtnQuit");
    Tap("BtnQuitYes");
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::Quit);
}

TEST_F(MenusTest, MusicSwitchIsStoredAndTheLoopPlaysOnAcrossMenus) {
    EnterMenu("MenuMain");
    ASSERT_TRUE(game::BackgroundMusic::IsOn());
    // This pointer is kept across the scene changes below, which works only because the music
    // object outlives the scene it was created in.
    auto* source = game::BackgroundMusic::Instance->gameObject()->GetComponent<hy::AudioSource>();
    ASSERT_NE(source, nullptr);
    EXPECT_EQ(source->clip.name, "music");
    EXPECT_TRUE(source->loop);
    EXPECT_TRUE(source->IsPlaying());

    Tap("BtnMusic");
    // The fallback of -1 tells a stored 0 from a key that was never written.
    EXPECT_EQ(hy::Prefs::GetInt("MusicOn", -1), 0);
    EXPECT_FALSE(game::BackgroundMusic::IsOn());
    EXPECT_EQ(TextOf("LblMusic"), "Music: Off");
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(Shown("ImgMusicOff"));
    EXPECT_FALSE(Shown("ImgMusicOn"));

    // Going to the worlds menu and back builds the main menu anew, so its label has to be set from
    // the kept state, not from the tap.
    Tap("BtnPlay");
    Back();
    ASSERT_EQ(SceneName(), "MenuMain");
    EXPECT_FALSE(game::BackgroundMusic::IsOn());
    EXPECT_EQ(TextOf("LblMusic"), "Music: Off");
    Tap("BtnMusic");
    EXPECT_EQ(hy::Prefs::GetInt("MusicOn", -1), 1);
    EXPECT_TRUE(game::BackgroundMusic::IsOn());
    // The main menu has been loaded twice by now; the same address shows that the second load did
    // not put another source in place of the first.
    EXPECT_EQ(game::BackgroundMusic::Instance->gameObject()->GetComponent<hy::AudioSource>(), source)
        << "one source all along";
    for (const char* scene : {"MenuWorlds", "MenuLevels", "MenuMain"}) {
        hy::SceneManager::LoadScene(scene);
        // The first of these 15 frames makes the scene change, and the rest show that the loop
        // goes on after it.
        Seconds(0.5f);
        EXPECT_TRUE(source->IsPlaying()) << "still looping in " << scene;
    }

    hy::Prefs::SetInt("MusicOn", 0);
    // Ends the App, so source must not be used from here on. The worlds menu is entered first this
    // time, which shows that the stored switch does not depend on a visit to the main menu.
    Restart();
    EnterMenu("MenuWorlds");
    EXPECT_FALSE(game::BackgroundMusic::IsOn()) << "off from the start when stored off";
}

TEST_F(MenusTest, KeyBindingsMoveKeysSwapOnConflictAndPersist) {
    // SetKey takes the physical key, GetKey the game's own name for the action. Reset lets go of
    // all keys first, so exactly one is down for each check, and it leaves the bindings alone.
    auto held = [](const char* physical) {
        hy::Input::Reset();
        hy::Input::SetKey(physical, true);
    };
    ASSERT_TRUE(KeyBindings::Bind("a", "j"));
    held("j");
    EXPECT_TRUE(hy::Input::GetKey("a"));
    EXPECT_TRUE(hy::Input::GetKeyDown("a"));
    held("a");
    EXPECT_FALSE(hy::Input::GetKey("a")) << "the old key no longer drives";
    EXPECT_EQ(hy::Prefs::GetString("KeyBindingA"), "j");

    // Putting "d" on "j" hands "a" the old key of "d".
    ASSERT_TRUE(KeyBindings::Bind("d", "j"));
    EXPECT_EQ(KeyBindings::KeyFor("d"), "j");
    // Before this, "a" was on "j" and "d" on "d". The swap keeps each action on a key of its own,
    // so the physical "d" now drives "a" and no longer "d".
    EXPECT_EQ(KeyBindings::KeyFor("a"), "d");
    held("d");
    EXPECT_TRUE(hy::Input::GetKey("a"));
    EXPECT_FALSE(hy::Input::GetKey("d"));

    // Keys that cannot be bound change nothing.
    for (const char* bad : {"escape", "f11", "1", "", "../x", "aa", "A"}) EXPECT_FALSE(KeyBindings::Bind("w", bad)) << bad;
    EXPECT_FALSE(KeyBindings::Bind("q", "k")) << "not one of the game's keys";
    EXPECT_EQ(KeyBindings::KeyFor("w"), "w");

    // A new run reads them back at the main menu.
    Restart();
    held("j");
    // Right after a restart the stored bindings are not in force yet; entering the main menu
    // applies them.
    EXPECT_FALSE(hy::Input::GetKey("d"));
    EnterMenu("MenuMain");
    held("j");
    EXPECT_TRUE(hy::Input::GetKey("d"));

    KeyBindings::ResetToDefaults();
    held("a");
    EXPECT_TRUE(hy::Input::GetKey("a"));
    // Going back to the defaults removes the stored keys instead of writing the default letters.
    EXPECT_FALSE(hy::Prefs::HasKey("KeyBindingA"));
    EXPECT_FALSE(hy::Prefs::HasKey("KeyBindingD"));
}

TEST_F(MenusTest, StoredBindingsThatCannotBeUsedFallBackToTheOwnKeys) {
    const char* files[] = {
        R"({"KeyBindingA": {"string": "escape"}})",
        R"({"KeyBindingA": {"string": "../../etc/passwd"}})",
        R"({"KeyBindingA": {"string": "d"}})",  // two actions on "d"
        R"({"KeyBindingA": {"int": 5}})",
        R"({"KeyBindingUp": {"string": ""}})",
    };
    for (const char* values : files) {
        SCOPED_TRACE(values);
        WritePrefsValues(values);
        // Each file replaces the one before and holds no first-run flags, so they are set again.
        NoFirstRunForms();
        EnterMenu("MenuMain");
        // Every action must be back on its own key, also in the third file, where taking "d" for
        // "a" would leave two actions on one key.
        for (const auto& a : KeyBindings::kActions) EXPECT_EQ(KeyBindings::KeyFor(a.key), a.key);
        hy::Input::Reset();
        hy::Input::SetKey("a", true);
        EXPECT_TRUE(hy::Input::GetKey("a"));
        EXPECT_FALSE(hy::Input::GetKey("d"));
    }
}

TEST_F(MenusTest, OptionsPanelBindsKeysAndSwitchesControlsAndFullScreen) {
    EnterMenu("MenuMain");
    Tap("BtnOptions");
    EXPECT_EQ(TextOf("LblAction0"), "Drive left");
    EXPECT_EQ(TextOf("LblKey0"), "A");
    EXPECT_EQ(TextOf("LblKey9"), "Space");
    // The keys that cannot be moved are listed too.
    EXPECT_EQ(TextOf("LblFixedKeys"), "1\u20134: switch vehicle     Esc: pause, back     F11: full screen");
    Tap("BtnBind0");
    EXPECT_EQ(TextOf("LblKey0"), "...");
    Key("2");  // digits press vehicle buttons: not taken
    // A refused key does not end the wait, so the next valid key is still taken for the same row.
    EXPECT_EQ(Get<game::OptionsMenu>("PnlOptions")->capturing(), 0);
    Key("k");
    EXPECT_EQ(TextOf("LblKey0"), "K");
    EXPECT_EQ(KeyBindings::KeyFor("a"), "k");
    Tap("BtnResetKeys");
    EXPECT_EQ(TextOf("LblKey0"), "A");
    EXPECT_EQ(KeyBindings::KeyFor("a"), "a");

    EXPECT_EQ(TextOf("LblControls"), "Controls: Keyboard");
    Tap("BtnControls");
    EXPECT_TRUE(hy::Input::IsTouchPlatform());
    EXPECT_EQ(TextOf("LblControls"), "Controls: On-screen buttons");
    EXPECT_EQ(hy::Prefs::GetInt(game::kPrefTouchControls, -1), 1);
    Tap("BtnFullScreen");
    EXPECT_TRUE(hy::Application::IsFullScreen());
    EXPECT_EQ(TextOf("LblFullScreen"), "Full screen: On");
    EXPECT_EQ(hy::Prefs::GetInt(game::kPrefFullScreen, -1), 1);

    Restart();
    // Restart turns touch input off, so the true value after EnterMenu can only come from the
    // stored choice.
    EXPECT_FALSE(hy::Input::IsTouchPlatform());
    EnterMenu("MenuMain");
    EXPECT_TRUE(hy::Input::IsTouchPlatform()) << "stored choice applied at the main menu";
    EXPECT_TRUE(hy::Application::IsFullScreen());
    Tap("BtnOptions");
    Tap("BtnControls");
    EXPECT_FALSE(hy::Input::IsTouchPlatform());
    // Switching back stores 0 and does not remove the key, which the fallback of -1 makes visible.
    EXPECT_EQ(hy::Prefs::GetInt(game::kPrefTouchControls, -1), 0);
}

TEST_F(MenusTest, OptionsPanelShowsAndRebindsTheControllerButtons) {
    EnterMenu("MenuMain");
    Tap("BtnOptions");
    // A tap on the panel's title switches the same rows from keyboard keys to controller buttons.
    Tap("KeysTitle");
    ASSERT_TRUE(Get<game::OptionsMenu>("PnlOptions")->showsController());
    EXPECT_EQ(TextOf("LblKeysTitle"), "Controller buttons \u21C4");
    EXPECT_EQ(TextOf("LblKey0"), "D-pad \u25C0");
    EXPECT_EQ(TextOf("LblKey5"), "R-stick \u25B2");
    EXPECT_EQ(TextOf("LblKey9"), "A");
    EXPECT_EQ(TextOf("LblFixedKeys"), "Sticks: drive, arms   X, Y, LB, RB: vehicles 1\u20134   Start: pause");
    // Drive left onto Y: the d-pad's left takes Y's old job (vehicle 2), so no action is
    // left without a button.
    Tap("BtnBind0");
    EXPECT_EQ(TextOf("LblKey0"), "...");
    Frame({Ev(hy::InputEvent::Kind::PadButton, "start")});  // Start goes back: not taken
    EXPECT_EQ(Get<game::OptionsMenu>("PnlOptions")->capturing(), 0);
    Frame({Ev(hy::InputEvent::Kind::PadButton, "y")});
    EXPECT_EQ(TextOf("LblKey0"), "Y");
    EXPECT_EQ(hy::Input::ControllerKey("y"), "a");
    // ControllerKey gives the game key that a button stands for. Y stood for "2" and the d-pad's
    // left for "a"; the swap exchanges the two.
    EXPECT_EQ(hy::Input::ControllerKey("dpleft"), "2");
    EXPECT_EQ(hy::Prefs::GetString(game::ControllerBindings::PrefKey("y"), ""), "a");
    // The line of fixed keys follows the swap: vehicle 2 is now listed under the d-pad's left
    // instead of Y.
    EXPECT_EQ(TextOf("LblFixedKeys"), "Sticks: drive, arms   X, D-pad \u25C0, LB, RB: vehicles 1\u20134   Start: pause");

    // Stored: applied again at the next start; a damaged value is dropped.
    hy::Prefs::SetString(game::ControllerBindings::PrefKey("b"), "rm -rf");
    Restart();
    // Cleared by hand so that the checks below can pass only if the main menu applies what is
    // stored.
    hy::Input::ClearControllerBindings();
    EnterMenu("MenuMain");
    EXPECT_EQ(hy::Input::ControllerKey("y"), "a");
    EXPECT_EQ(hy::Input::ControllerKey("b"), "h");
    // The unusable value is deleted as well as ignored, while "b" keeps its default "h".
    EXPECT_FALSE(hy::Prefs::HasKey(game::ControllerBindings::PrefKey("b")));
    Tap("BtnOptions");
    Tap("KeysTitle");
    Tap("BtnResetKeys");
    EXPECT_EQ(hy::Input::ControllerKey("y"), "2");
    EXPECT_EQ(TextOf("LblKey0"), "D-pad \u25C0");
    EXPECT_EQ(KeyBindings::KeyFor("a"), "a") << "the keyboard's keys are left alone";
}

}  // namespace
