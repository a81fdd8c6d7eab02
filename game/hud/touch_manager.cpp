/*
 * Runs the HUD of a level, from the task dialog at its start to the request for the next scene.
 * OnCreate hides the dialogs, and OnStart places the vehicle buttons and shows the task. After
 * that, button handlers set touch flags, switch or remove vehicles, pause or leave, with separate
 * disable flags for vehicle, control and game logic buttons. Vehicles and level numbers live in
 * LapTimeManager, whose parallel lists are changed here. The level timer runs from the first input
 * to LoadGoalDlg, which must stop it before the time is shown, compared or stored.
 */
#include "game/hud/touch_manager.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

#include "game/consent/interstitial_and_rating.h"
#include "game/controls/key_bindings.h"
#include "game/hud/hud_hints.h"
#include "game/hud/loading_screen.h"
#include "game/hud/vehicle_hud.h"
#include "game/level/best_run.h"
#include "game/level/demo.h"
#include "game/level/lap_time_manager.h"
#include "game/scenery/camera_script.h"
#include "game/vehicles/base_car.h"
#include "platform/app/app.h"
#include "platform/app/settings.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/scene_loader.h"
#include "platform/core/time.h"
#include "platform/input/input.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"

namespace game {
namespace {

void SetObjectActive(hy::GameObject* go, bool active) {
    // Compares the object's own flag, so asking for the state it already has does nothing, and a
    // null object is ignored.
    if (go && go->activeSelf() != active) go->SetActive(active);
}

template <class T>
void SetObjectActive(const hy::Ref<T>& c, bool active) {
    // Switches the whole object of the component, children included, unlike ShowComponent, which
    // leaves the object active and only switches the one component.
    if (c) SetObjectActive(c->gameObject(), active);
}

void ShowComponent(hy::Component* c, bool shown) {
    if (c) c->SetEnabled(shown);
}

// A dialog button is shown or hidden with its own image and the glyphs drawn on it.
void ShowButton(hy::Button* b, bool shown) {
    if (!b) return;
    b->SetEnabled(shown);
    std::vector<hy::GameObject*> stack{b->gameObject()};
    while (!stack.empty()) {
        hy::GameObject* go = stack.back();
        stack.pop_back();
        for (const auto& c : go->components())
            if (dynamic_cast<hy::Image*>(c.get()) || dynamic_cast<hy::Text*>(c.get())) c->SetEnabled(shown);
        // A child that is a button itself is skipped with its whole subtree, so nested buttons
        // keep their own state. The other images and texts below the button follow it, which is
        // why a text that needs a different state has to be set after this call, as
        // ShowWatchButton does with its key.
        for (hy::GameObject* ch : go->children())
            if (!ch->GetComponent<hy::Button>()) stack.push_back(ch);
    }
}

std::string Decimal(int v) { return std::to_string(v); }

// The player's first input of any kind starts the level timer: a finger or the mouse
// (which is also how the HUD buttons are pressed), a key that drives or works a vehicle,
// or a digit (the vehicle buttons' keys; a game controller presses these keys too), so a
// keyboard-only run does not count the idle time before its first key.
bool PlayerGaveInput() {
    // The rating prompt over the start of a run takes the player's input for itself.
    if (InterstitialAndRating::RatingScreenShown()) return false;
    if (hy::Input::TouchCount() > 0 || hy::Input::PrimaryPointerWentDown()) return true;
    // Held keys count here, while the mouse counts only on the frame it goes down. OnFrame stops
    // asking after the first yes.
    if (std::any_of(KeyBindings::kActions.begin(), KeyBindings::kActions.end(),
                    [](const KeyBindings::Action& a) { return hy::Input::GetKey(a.key); }))
        return true;
    // The digits press the vehicle buttons.
    for (const char* digit : {"1", "2", "3", "4", "5", "6", "7", "8", "9"})
        if (hy::Input::GetKey(digit)) return true;
    return false;
}

// These keys are the format of the saved progress: world 3 gives "HighestLevelPassedWorld3", and
// level 7 in it "BestTimeWorld3Level7". A changed pattern would no longer find what players have
// stored.
std::string HighestLevelKey(int world) { return "HighestLevelPassedWorld" + Decimal(world); }
std::string BestTimeKey(int world, int level) { return "BestTimeWorld" + Decimal(world) + "Level" + Decimal(level); }

// Picks the scene for a restart and for finding a solution: the running scene if it exists as a
// file, else the name made from the level's numbers, else the worlds menu when there is no
// manager.
std::string CurrentLevelScene(const LapTimeManagerScript* ltm) {
    // The scene that runs, when it is a file: a test scene carries some level's numbers.
    const hy::Scene* running = ltm && ltm->gameObject() ? ltm->gameObject()->scene() : nullptr;
    if (running && hy::SceneLoader::SceneExists(running->name())) return running->name();
    return ltm ? LapTimeManagerScript::LevelSceneName(ltm->WorldNumber, ltm->LevelNumber) : "MenuWorlds";
}

// Leaving the level: the loading screen shows, and the scene is asked for once a frame
// with the screen on it has been drawn.
void Leave(const std::string& scene) { LoadingScreen::ShowAndLoad(scene); }

// Where an interstitial would show, between a run and the next scene ("MenuForAd",
// asked for first, the real target after it): the pacing counts it, and when no
// interstitial is due it may bring up the rating prompt. That comes up as the dialog
// is left, so never over the goal dialog's time, and the next run's timer waits for it.
void RequestAdScene() {
    InterstitialAndRating::ShowInterstitialOrRatingScreen(2);
    Leave("MenuForAd");
}

// A level scene that is not shipped leads to the worlds menu, so the player is never
// left on a level whose dialogs are gone.
void RequestLevelScene(const std::string& scene) {
    if (hy::SceneLoader::SceneExists(scene)) {
        Leave(scene);
        return;
    }
    hy::Log::Warn("level scene '" + scene + "' is not in the data; going to the worlds menu");
    Leave("MenuWorlds");
}

}  // namespace

// Ties each name to a member or method, so the strings are the contract with whatever data refers
// to them: a member can be renamed freely, its string cannot. The button references have to be
// filled before OnCreate, which copies them into ListOfCarBtns. Slots, touch flags and timer
// values are not listed; the methods below set them while the level runs.
void TouchManagerScript::Describe(hy::Fields& f) {
    f.Field("BtnBigTruck", BtnBigTruck);
    f.Field("BtnBulldozer", BtnBulldozer);
    f.Field("BtnCaterpillar", BtnCaterpillar);
    f.Field("BtnCrane", BtnCrane);
    f.Field("BtnExcavatorWithGrab", BtnExcavatorWithGrab);
    f.Field("BtnExcavatorWithHook", BtnExcavatorWithHook);
    f.Field("BtnExcavatorWithTelescope", BtnExcavatorWithTelescope);
    f.Field("BtnExcavatorWithWreckingBall", BtnExcavatorWithWreckingBall);
    f.Field("BtnForklift", BtnForklift);
    f.Field("BtnLongTruck", BtnLongTruck);
    f.Field("BtnTractor", BtnTractor);
    f.Field("BtnTruck", BtnTruck);
    f.Field("BtnVan", BtnVan);
    f.Field("BtnBigTruckFlipped", BtnBigTruckFlipped);
    f.Field("BtnBulldozerFlipped", BtnBulldozerFlipped);
    f.Field("BtnCaterpillarFlipped", BtnCaterpillarFlipped);
    f.Field("BtnCraneFlipped", BtnCraneFlipped);
    f.Field("BtnExcavatorWithGrabFlipped", BtnExcavatorWithGrabFlipped);
    f.Field("BtnExcavatorWithHookFlipped", BtnExcavatorWithHookFlipped);
    f.Field("BtnExcavatorWithTelescopeFlipped", BtnExcavatorWithTelescopeFlipped);
    f.Field("BtnExcavatorWithWreckingBallFlipped", BtnExcavatorWithWreckingBallFlipped);
    f.Field("BtnForkliftFlipped", BtnForkliftFlipped);
    f.Field("BtnLongTruckFlipped", BtnLongTruckFlipped);
    f.Field("BtnTractorFlipped", BtnTractorFlipped);
    f.Field("BtnTruckFlipped", BtnTruckFlipped);
    f.Field("BtnVanFlipped", BtnVanFlipped);
    f.Field("BtnDrone", BtnDrone);
    f.Field("BtnLeft", BtnLeft);
    f.Field("BtnRight", BtnRight);
    f.Field("BtnCircleUp", BtnCircleUp);
    f.Field("BtnCircleDown", BtnCircleDown);
    f.Field("BtnCircleLeft", BtnCircleLeft);
    f.Field("BtnCircleRight", BtnCircleRight);
    f.Field("ImgCircle", ImgCircle);
    f.Field("BtnLeftPanelUp", BtnLeftPanelUp);
    f.Field("BtnLeftPanelDown", BtnLeftPanelDown);
    f.Field("BtnRightPanelUp", BtnRightPanelUp);
    f.Field("BtnRightPanelDown", BtnRightPanelDown);
    f.Field("BtnRightPanelUp2", BtnRightPanelUp2);
    f.Field("BtnRightPanelDown2", BtnRightPanelDown2);
    f.Field("BtnGrabItem", BtnGrabItem);
    f.Field("BtnHandbrake", BtnHandbrake);
    f.Field("BtnDestroy", BtnDestroy);
    f.Field("DestroyButtonOffered", DestroyButtonOffered);
    f.Field("destroyBtnAnim", destroyBtnAnim);
    f.Field("destroyBtnAnim2", destroyBtnAnim2);
    f.Field("BtnGrabItemSourceImage", BtnGrabItemSourceImage);
    f.Field("TextureGrabOpen", TextureGrabOpen);
    f.Field("TextureGrabClosed", TextureGrabClosed);
    f.Field("BtnHandbrakeSourceImage", BtnHandbrakeSourceImage);
    f.Field("TextureHandbrakeOff", TextureHandbrakeOff);
    f.Field("TextureHandbrakeOn", TextureHandbrakeOn);
    f.Field("DlgLevelInfoOneRow", DlgLevelInfoOneRow);
    f.Field("DlgLevelInfoTwoRow", DlgLevelInfoTwoRow);
    f.Field("DlgLevelInfoThreeRow", DlgLevelInfoThreeRow);
    f.Field("DlgLevelInfoFourRow", DlgLevelInfoFourRow);
    f.Field("LblLevelInfoOneRow", LblLevelInfoOneRow);
    f.Field("LblLevelInfoTwoRow", LblLevelInfoTwoRow);
    f.Field("LblLevelInfoThreeRow", LblLevelInfoThreeRow);
    f.Field("LblLevelInfoFourRow", LblLevelInfoFourRow);
    f.Field("txtWorldLevel", txtWorldLevel);
    f.Field("DlgGoal", DlgGoal);
    f.Field("DlgGoalBGImg", DlgGoalBGImg);
    f.Field("DlgGoalLblText", DlgGoalLblText);
    f.Field("DlgGoalLblTimeText", DlgGoalLblTimeText);
    f.Field("DlgGoalLblTimeDigitsText", DlgGoalLblTimeDigitsText);
    f.Field("DlgGoalLblTimeNewRecordText", DlgGoalLblTimeNewRecordText);
    f.Field("DlgGoalBtnAgain", DlgGoalBtnAgain);
    f.Field("DlgGoalBtnBack", DlgGoalBtnBack);
    f.Field("DlgGoalBtnNext", DlgGoalBtnNext);
    f.Field("DlgFail", DlgFail);
    f.Field("DlgFailBGImg", DlgFailBGImg);
    f.Field("DlgFailLblText", DlgFailLblText);
    f.Field("DlgFailBtnAgain", DlgFailBtnAgain);
    f.Field("DlgFailBtnExit", DlgFailBtnExit);
    f.Field("ImgPaused", ImgPaused);
    f.Field("BtnInfo", BtnInfo);
    f.Field("BtnBack", BtnBack);
    f.Field("BtnPaused", BtnPaused);
    f.Field("BtnWatch", BtnWatch);
    f.Field("BtnRate", BtnRate);
    f.Field("LoadingScreen", LoadingScreen);

    // Press and release are bound as pairs, because a touch flag set by one handler is cleared
    // here only by the other.
    f.Handler("BtnLeftPressed", &TouchManagerScript::BtnLeftPressed);
    f.Handler("BtnLeftReleased", &TouchManagerScript::BtnLeftReleased);
    f.Handler("BtnRightPressed", &TouchManagerScript::BtnRightPressed);
    f.Handler("BtnRightReleased", &TouchManagerScript::BtnRightReleased);
    f.Handler("BtnCircleUpPressed", &TouchManagerScript::BtnCircleUpPressed);
    f.Handler("BtnCircleUpReleased", &TouchManagerScript::BtnCircleUpReleased);
    f.Handler("BtnCircleDownPressed", &TouchManagerScript::BtnCircleDownPressed);
    f.Handler("BtnCircleDownReleased", &TouchManagerScript::BtnCircleDownReleased);
    f.Handler("BtnCircleLeftPressed", &TouchManagerScript::BtnCircleLeftPressed);
    f.Handler("BtnCircleLeftReleased", &TouchManagerScript::BtnCircleLeftReleased);
    f.Handler("BtnCircleRightPressed", &TouchManagerScript::BtnCircleRightPressed);
    f.Handler("BtnCircleRightReleased", &TouchManagerScript::BtnCircleRightReleased);
    f.Handler("BtnLeftPanelUpPressed", &TouchManagerScript::BtnLeftPanelUpPressed);
    f.Handler("BtnLeftPanelUpReleased", &TouchManagerScript::BtnLeftPanelUpReleased);
    f.Handler("BtnLeftPanelDownPressed", &TouchManagerScript::BtnLeftPanelDownPressed);
    f.Handler("BtnLeftPanelDownReleased", &TouchManagerScript::BtnLeftPanelDownReleased);
    f.Handler("BtnRightPanelUpPressed", &TouchManagerScript::BtnRightPanelUpPressed);
    f.Handler("BtnRightPanelUpReleased", &TouchManagerScript::BtnRightPanelUpReleased);
    f.Handler("BtnRightPanelDownPressed", &TouchManagerScript::BtnRightPanelDownPressed);
    f.Handler("BtnRightPanelDownReleased", &TouchManagerScript::BtnRightPanelDownReleased);
    f.Handler("BtnRightPanelUp2Pressed", &TouchManagerScript::BtnRightPanelUp2Pressed);
    f.Handler("BtnRightPanelUp2Released", &TouchManagerScript::BtnRightPanelUp2Released);
    f.Handler("BtnRightPanelDown2Pressed", &TouchManagerScript::BtnRightPanelDown2Pressed);
    f.Handler("BtnRightPanelDown2Released", &TouchManagerScript::BtnRightPanelDown2Released);
    f.Handler("BtnGrabItemPressed", &TouchManagerScript::BtnGrabItemPressed);
    f.Handler("BtnGrabItemReleased", &TouchManagerScript::BtnGrabItemReleased);
    f.Handler("BtnHandbrakePressed", &TouchManagerScript::BtnHandbrakePressed);
    f.Handler("BtnHandbrakeReleased", &TouchManagerScript::BtnHandbrakeReleased);
    f.Handler("DeactivateAllActiveCarButtons", &TouchManagerScript::DeactivateAllActiveCarButtons);
    f.Handler("ActivateAllActiveCarButtons", &TouchManagerScript::ActivateAllActiveCarButtons);
    f.Handler("DeactivateAllVehicleControlButtons", &TouchManagerScript::DeactivateAllVehicleControlButtons);
    f.Handler("ActivateAllVehicleControlButtons", &TouchManagerScript::ActivateAllVehicleControlButtons);
    f.Handler("DeactivateAllGameLogicButtons", &TouchManagerScript::DeactivateAllGameLogicButtons);
    f.Handler("ActivateAllGameLogicButtons", &TouchManagerScript::ActivateAllGameLogicButtons);
    f.Handler("BtnVehiclePressed", &TouchManagerScript::BtnVehiclePressed);
    f.Handler("BtnDestroyPressed", &TouchManagerScript::BtnDestroyPressed);
    f.Handler("BtnDlgInfoClosePressed", &TouchManagerScript::BtnDlgInfoClosePressed);
    f.Handler("BtnInfoPressed", &TouchManagerScript::BtnInfoPressed);
    f.Handler("BtnDlgGoalAgainPressed", &TouchManagerScript::BtnDlgGoalAgainPressed);
    f.Handler("BtnDlgGoalNextPressed", &TouchManagerScript::BtnDlgGoalNextPressed);
    f.Handler("BtnDlgGoalBackPressed", &TouchManagerScript::BtnDlgGoalBackPressed);
    f.Handler("BtnDlgFailAgainPressed", &TouchManagerScript::BtnDlgFailAgainPressed);
    f.Handler("BtnDlgFailExitPressed", &TouchManagerScript::BtnDlgFailExitPressed);
    f.Handler("BtnPausePressed", &TouchManagerScript::BtnPausePressed);
    f.Handler("BtnWatchPressed", &TouchManagerScript::BtnWatchPressed);
    f.Handler("BtnAgainPressed", &TouchManagerScript::BtnAgainPressed);
    f.Handler("BtnBackPressed", &TouchManagerScript::BtnBackPressed);
    f.Handler("BtnRatePressed", &TouchManagerScript::BtnRatePressed);
}

// Lifecycle -------------------------------------------------------------------------

void TouchManagerScript::OnCreate() {
    // The manager is looked up by name and may be missing. The methods below check for that and
    // then do nothing, use world 0 and level 0, or go to the worlds menu.
    if (hy::GameObject* go = hy::FindObject("LapTimeManager")) LapTimeManager = go->GetComponent<LapTimeManagerScript>();
    DefaultTimeScale = 1.0f;
    // Catalogue order: the 13 unflipped types, their flipped twins, the drone.
    ListOfCarBtns = {BtnBigTruck,
                     BtnBulldozer,
                     BtnCaterpillar,
                     BtnCrane,
                     BtnExcavatorWithGrab,
                     BtnExcavatorWithHook,
                     BtnExcavatorWithTelescope,
                     BtnExcavatorWithWreckingBall,
                     BtnForklift,
                     BtnLongTruck,
                     BtnTractor,
                     BtnTruck,
                     BtnVan,
                     BtnBigTruckFlipped,
                     BtnBulldozerFlipped,
                     BtnCaterpillarFlipped,
                     BtnCraneFlipped,
                     BtnExcavatorWithGrabFlipped,
                     BtnExcavatorWithHookFlipped,
                     BtnExcavatorWithTelescopeFlipped,
                     BtnExcavatorWithWreckingBallFlipped,
                     BtnForkliftFlipped,
                     BtnLongTruckFlipped,
                     BtnTractorFlipped,
                     BtnTruckFlipped,
                     BtnVanFlipped,
                     BtnDrone};
    ShowComponent(ImgPaused.Get(), false);
    SetObjectActive(DlgLevelInfoOneRow.Get(), false);
    SetObjectActive(DlgLevelInfoTwoRow.Get(), false);
    SetObjectActive(DlgLevelInfoThreeRow.Get(), false);
    SetObjectActive(DlgLevelInfoFourRow.Get(), false);
    ShowFailDialog(false);
    ShowGoalDialog(false);
    ShowWatchButton(false, {});
    ShowComponent(DlgGoalLblTimeNewRecordText.Get(), false);
    SetObjectActive(BtnDestroy.Get(), false);
    // The slots fill column by column: 1 and 2 stand one above the other at x 80, 3 and 4 at x
    // 240. The third button therefore opens the second column, which SetCarButtonPositions relies
    // on when it places BtnDestroy.
    Slot1 = {80.0f, -40.0f};
    Slot2 = {80.0f, -115.0f};
    Slot3 = {240.0f, -40.0f};
    Slot4 = {240.0f, -115.0f};
    ListOfSlots = {Slot1, Slot2, Slot3, Slot4};
}

// The time scale is global and outlasts the scene. A level left while paused leaves it at 0, and
// without this reset the next one would start frozen.
void TouchManagerScript::OnEnable() { hy::Time::timeScale = 1.0f; }

void TouchManagerScript::OnStart() {
    SetCarButtonPositions();
    // With a single vehicle there is nothing to switch to, and BtnDestroyPressed would refuse
    // anyway, so the button stays hidden.
    if (DestroyButtonOffered && LapTimeManager && LapTimeManager->ListOfActiveCarGameObjects.size() >= 2)
        SetObjectActive(BtnDestroy.Get(), true);
    const int world = LapTimeManager ? LapTimeManager->WorldNumber : 0;
    const int level = LapTimeManager ? LapTimeManager->LevelNumber : 0;
    LoadProperDlgWithText(TaskText(world, level));
    if (txtWorldLevel) txtWorldLevel->SetText("World " + Decimal(world) + " Level " + Decimal(level));
}

void TouchManagerScript::OnFrame() {
    if (!onceOnly1 && PlayerGaveInput()) {
        onceOnly1 = true;
        // StartTimer does nothing unless levelStarted is set first. onceOnly1 keeps this block
        // from running again, and the input is not polled any more after it.
        levelStarted = true;
        StartTimer();
    }
    // The record text blinks only while the goal dialog is up; LoadGoalDlg sets newRecord and
    // leaves showing the text to this call.
    if (DlgGoalBGImg && DlgGoalBGImg->enabled() && newRecord) BlinkNewRecordText();
}

// Control buttons -------------------------------------------------------------------

void TouchManagerScript::Control(bool& flag, bool value) {
    // The common gate for the touch flags. While a pause or an end dialog has the controls
    // disabled, a press changes nothing, so no new command reaches a vehicle from under the
    // dialog.
    if (VehicleControlButtonsDisabled) return;
    flag = value;
}

void TouchManagerScript::BtnLeftPressed() { Control(BtnLeftTouched, true); }
void TouchManagerScript::BtnLeftReleased() { Control(BtnLeftTouched, false); }
void TouchManagerScript::BtnRightPressed() { Control(BtnRightTouched, true); }
void TouchManagerScript::BtnRightReleased() { Control(BtnRightTouched, false); }
void TouchManagerScript::BtnCircleUpPressed() { Control(BtnCircleUpTouched, true); }
void TouchManagerScript::BtnCircleUpReleased() { Control(BtnCircleUpTouched, false); }
void TouchManagerScript::BtnCircleDownPressed() { Control(BtnCircleDownTouched, true); }
void TouchManagerScript::BtnCircleDownReleased() { Control(BtnCircleDownTouched, false); }
void TouchManagerScript::BtnCircleLeftPressed() { Control(BtnCircleLeftTouched, true); }
void TouchManagerScript::BtnCircleLeftReleased() { Control(BtnCircleLeftTouched, false); }
void TouchManagerScript::BtnCircleRightPressed() { Control(BtnCircleRightTouched, true); }
void TouchManagerScript::BtnCircleRightReleased() { Control(BtnCircleRightTouched, false); }
void TouchManagerScript::BtnLeftPanelUpPressed() { Control(BtnLeftPanelUpTouched, true); }
void TouchManagerScript::BtnLeftPanelUpReleased() { Control(BtnLeftPanelUpTouched, false); }
void TouchManagerScript::BtnLeftPanelDownPressed() { Control(BtnLeftPanelDownTouched, true); }
void TouchManagerScript::BtnLeftPanelDownReleased() { Control(BtnLeftPanelDownTouched, false); }
void TouchManagerScript::BtnRightPanelUpPressed() { Control(BtnRightPanelUpTouched, true); }
void TouchManagerScript::BtnRightPanelUpReleased() { Control(BtnRightPanelUpTouched, false); }
void TouchManagerScript::BtnRightPanelDownPressed() { Control(BtnRightPanelDownTouched, true); }
void TouchManagerScript::BtnRightPanelDownReleased() { Control(BtnRightPanelDownTouched, false); }
void TouchManagerScript::BtnRightPanelUp2Pressed() { Control(BtnRightPanelUp2Touched, true); }
void TouchManagerScript::BtnRightPanelUp2Released() { Control(BtnRightPanelUp2Touched, false); }
void TouchManagerScript::BtnRightPanelDown2Pressed() { Control(BtnRightPanelDown2Touched, true); }
void TouchManagerScript::BtnRightPanelDown2Released() { Control(BtnRightPanelDown2Touched, false); }

void TouchManagerScript::BtnGrabItemPressed() {
    if (VehicleControlButtonsDisabled) return;
    BtnGrabItemTouched = true;
    // The flag alone cannot tell a new press from one that is still held. The number goes up with
    // each accepted press and stays the same on release, so a reader that remembers the last
    // number can act once per press.
    ++TouchIdGrabItem;
}
void TouchManagerScript::BtnGrabItemReleased() { Control(BtnGrabItemTouched, false); }

void TouchManagerScript::BtnHandbrakePressed() {
    if (VehicleControlButtonsDisabled) return;
    BtnHandbrakeTouched = true;
    // Numbered per press like the grab button, so holding the button stays one press.
    ++TouchIdHandbrake;
}
void TouchManagerScript::BtnHandbrakeReleased() { Control(BtnHandbrakeTouched, false); }

// The three flags are independent. Pausing sets those for vehicle and control buttons but leaves
// the game logic buttons working, or the pause button could not end the pause. The goal and fail
// dialogs set all three.
void TouchManagerScript::DeactivateAllActiveCarButtons() { CarButtonsDisabled = true; }
void TouchManagerScript::ActivateAllActiveCarButtons() { CarButtonsDisabled = false; }
void TouchManagerScript::DeactivateAllVehicleControlButtons() { VehicleControlButtonsDisabled = true; }
void TouchManagerScript::ActivateAllVehicleControlButtons() { VehicleControlButtonsDisabled = false; }
void TouchManagerScript::DeactivateAllGameLogicButtons() { GameLogicButtonsDisabled = true; }
void TouchManagerScript::ActivateAllGameLogicButtons() { GameLogicButtonsDisabled = false; }

void TouchManagerScript::BtnVehiclePressed(int id) {
    if (CarButtonsDisabled) return;
    // id is the vehicle's Id, not the slot of its button, so it stays valid when removing a
    // vehicle moves the buttons.
    SetInputButtonsAndSetCamera(id);
}

void TouchManagerScript::SetCarButtonPositions() {
    if (!LapTimeManager) return;
    const auto& buttons = LapTimeManager->ListOfActiveCarBtnGameObjects;
    size_t placed = 0;
    // Only as many buttons are placed as there are slots; a fifth would keep its place and its
    // key.
    for (size_t i = 0; i < buttons.size() && i < ListOfSlots.size(); ++i) {
        // A missing button leaves its slot empty rather than moving the later ones up, so slot and
        // list index stay equal.
        if (!buttons[i]) continue;
        if (auto* rt = buttons[i]->GetComponent<hy::RectTransform>()) {
            rt->anchoredPosition.x = ListOfSlots[i].x;
            rt->anchoredPosition.y = ListOfSlots[i].y;
        }
        // Keys 1..4 press the car buttons by slot.
        if (auto* b = buttons[i]->GetComponent<hy::Button>()) b->shortcuts = {Decimal(static_cast<int>(i) + 1)};
        // Holds the last filled slot, not the number of buttons: a list of button, null, button
        // gives 3.
        placed = i + 1;
    }
    // BtnDestroy stands to the right of the last used column: at 232 while only the column at 80
    // is in use, at 372 once slot 3 fills the column at 240.
    if (BtnDestroy)
        if (auto* rt = BtnDestroy->GetComponent<hy::RectTransform>())
            rt->anchoredPosition.x = placed >= 3 ? 372.0f : 232.0f;
}

// Removes the vehicle that has the controls and hands them to the first one left. The vehicle,
// script and button lists run in parallel, so the same index has to go from each. With vehicles A,
// B, C and B active, k is 1, the lists shrink to A, C, A takes over, and C's button moves from
// slot 3 to slot 2 and gets key 2.
void TouchManagerScript::BtnDestroyPressed() {
    if (CarButtonsDisabled || !LapTimeManager) return;
    LapTimeManagerScript& ltm = *LapTimeManager;
    auto& cars = ltm.ListOfActiveCarGameObjects;
    auto it = std::find(cars.begin(), cars.end(), ltm.CurrentlyActiveAndInputEnabledCar);
    // The last vehicle cannot be removed, which also guarantees that cars.front() below is valid
    // after the erase.
    if (it == cars.end() || cars.size() < 2) return;
    const size_t k = static_cast<size_t>(it - cars.begin());

    // The object is switched off while the list still holds it; after the erase, cars[k] would be
    // the next vehicle.
    SetObjectActive(cars[k].Get(), false);
    cars.erase(cars.begin() + static_cast<std::ptrdiff_t>(k));
    if (k < ltm.ListOfActiveCarScripts.size())
        ltm.ListOfActiveCarScripts.erase(ltm.ListOfActiveCarScripts.begin() + static_cast<std::ptrdiff_t>(k));
    // Each list is checked against its own size, because a shorter one must not be erased past its
    // end.
    if (k < ltm.ListOfActiveCarBtnGameObjects.size()) {
        SetObjectActive(ltm.ListOfActiveCarBtnGameObjects[k].Get(), false);
        ltm.ListOfActiveCarBtnGameObjects.erase(ltm.ListOfActiveCarBtnGameObjects.begin() +
                                                static_cast<std::ptrdiff_t>(k));
    }

    ltm.CurrentlyActiveAndInputEnabledCar = cars.front();
    // This looks the vehicle up by Id in the shortened list, so it has to come after the erases.
    if (!ltm.ListOfActiveCarScripts.empty() && ltm.ListOfActiveCarScripts.front())
        SetInputButtonsAndSetCamera(ltm.ListOfActiveCarScripts.front()->Id);
    SetCarButtonPositions();
    if (cars.size() <= 1) SetObjectActive(BtnDestroy.Get(), false);
    ShowDestroyBtnArrowAnim(false);
    ShowDestroyBtnArrowAnim2(false);
    DeactivateLevelInfoDialogs();
}

void TouchManagerScript::SetItemGrabSourceImage(const Vehicle& vehicle) { SetGrabFace(vehicle.ItemIsGrabbed); }

void TouchManagerScript::SetHandbrakeSourceImage(const Vehicle& vehicle) { SetHandbrakeFace(vehicle.HandbrakeIsOn); }

void TouchManagerScript::SetGrabFace(bool closed) {
    if (BtnGrabItemSourceImage) BtnGrabItemSourceImage->SetSprite(closed ? TextureGrabClosed : TextureGrabOpen);
}

void TouchManagerScript::SetHandbrakeFace(bool on) {
    if (BtnHandbrakeSourceImage) BtnHandbrakeSourceImage->SetSprite(on ? TextureHandbrakeOn : TextureHandbrakeOff);
}

hy::GameObject* TouchManagerScript::CarButton(int id) const {
    // The index into ListOfCarBtns is the vehicle's id. The flipped twins follow 13 places after
    // their types, so id 3 is BtnCrane, id 16 BtnCraneFlipped and id 26 BtnDrone. An id outside
    // the list gives null.
    if (id < 0 || id >= static_cast<int>(ListOfCarBtns.size())) return nullptr;
    hy::Button* btn = ListOfCarBtns[static_cast<size_t>(id)].Get();
    return btn ? btn->gameObject() : nullptr;
}

void TouchManagerScript::SetRingImageForCircleButton(bool shown) { ShowComponent(ImgCircle.Get(), shown); }

void TouchManagerScript::ShowDestroyBtnArrowAnim(bool shown) { SetObjectActive(destroyBtnAnim.Get(), shown); }

void TouchManagerScript::ShowDestroyBtnArrowAnim2(bool shown) { SetObjectActive(destroyBtnAnim2.Get(), shown); }

// Per-vehicle layout and camera -----------------------------------------------------------

void TouchManagerScript::SetInputButtonsAndSetCamera(int id) {
    if (!LapTimeManager) return;
    LapTimeManagerScript& ltm = *LapTimeManager;
    Vehicle* vehicle = nullptr;
    // The loop does not stop at a match, so if two vehicles shared an id, the later one would be
    // taken.
    for (const auto& car : ltm.ListOfActiveCarScripts)
        if (car && car->Id == id) vehicle = car.Get();
    const VehicleHud* hud = VehicleHudOf(id);
    // Leaves before anything is changed, so an unknown id keeps the current vehicle, buttons and
    // camera.
    if (!vehicle || !hud) return;
    const int world = ltm.WorldNumber, level = ltm.LevelNumber;

    SetObjectActive(BtnHandbrake, false);
    if (HandbrakeShown(id, world, level)) {
        SetObjectActive(BtnHandbrake, true);
        // The button faces show the vehicle's own state, not that of the button, so they have to
        // be set again at each switch, or they would still show the previous vehicle's.
        SetHandbrakeSourceImage(*vehicle);
    }
    if (hud->grabFace) SetItemGrabSourceImage(*vehicle);

    if (ltm.ScriptForCamera) {
        const CameraPreset p = CameraPresetFor(id, world, level);
        hy::GameObject* target = vehicle->CameraTarget ? vehicle->CameraTarget.Get() : vehicle->gameObject();
        ltm.ScriptForCamera->SetCamera(target, p.size, p.distX, p.distY);
    }

    // The order has to match that of LayoutElements, since both are read with the same index.
    // kHudImgCircle is the number of buttons and at the same time the index of the ring, which
    // comes after them. An entry left out would leave a null pointer that the loop below
    // dereferences.
    const hy::Ref<hy::Button>* buttons[kHudImgCircle] = {
        &BtnLeft,          &BtnRight,          &BtnCircleDown,      &BtnCircleLeft,   &BtnCircleRight,
        &BtnCircleUp,      &BtnGrabItem,       &BtnLeftPanelDown,   &BtnLeftPanelUp,  &BtnRightPanelDown,
        &BtnRightPanelDown2, &BtnRightPanelUp, &BtnRightPanelUp2};
    const auto& shown = LayoutElements(hud->layout);
    for (int i = 0; i < kHudImgCircle; ++i) SetObjectActive(*buttons[i], shown[static_cast<size_t>(i)]);
    SetRingImageForCircleButton(shown[kHudImgCircle]);

    ltm.CurrentlyActiveAndInputEnabledCar = vehicle->gameObject();
    ltm.CurrentlyActiveAndInputEnabledCarScript = vehicle;
    // This has to come before InputEnabled is set, or the vehicle just chosen would lose its input
    // again.
    ltm.SetAllCarInputEnablesFalse();
    vehicle->InputEnabled = true;
    ShowHudHints(*this, id);
}

// Info dialogs ------------------------------------------------------------------------

void TouchManagerScript::LoadProperDlgWithText(const std::string& text) {
    DeactivateLevelInfoDialogs();
    // BtnInfoPressed uses this to show the dialog again. It passes DlgCurrentText itself as text,
    // so the member must not be cleared before this point.
    DlgCurrentText = text;
    // DeactivateLevelInfoDialogs clears this flag, so it is set only after that call.
    SomeLevelInfoDlgIsActive = true;
    const int n = CalculateNumberOfLines(text);
    const hy::Ref<hy::GameObject>* dialogs[] = {&DlgLevelInfoOneRow, &DlgLevelInfoTwoRow, &DlgLevelInfoThreeRow,
                                               &DlgLevelInfoFourRow};
    const hy::Ref<hy::Text>* labels[] = {&LblLevelInfoOneRow, &LblLevelInfoTwoRow, &LblLevelInfoThreeRow,
                                        &LblLevelInfoFourRow};
    // n is 0 without the measuring label, and a text of more than four lines has no dialog; in
    // both cases no dialog opens. Two lines pick index 1, the two-row dialog and its label.
    if (n < 1 || n > 4) return;
    SetObjectActive(dialogs[n - 1]->Get(), true);
    if (*labels[n - 1]) (*labels[n - 1])->SetText(text);
}

int TouchManagerScript::CalculateNumberOfLines(const std::string& text) {
    if (!LblLevelInfoThreeRow) return 0;
    // The three-row label is the measure: lay the text out in it, then hide it again.
    SetObjectActive(DlgLevelInfoThreeRow.Get(), true);
    LblLevelInfoThreeRow->SetText(text);
    // The count depends on how this label wraps the text, so the other three have to wrap it the
    // same way for the chosen dialog to fit.
    const int lines = LblLevelInfoThreeRow->LineCount();
    SetObjectActive(DlgLevelInfoThreeRow.Get(), false);
    return lines;
}

// May be called when no dialog is open. The arrows at the destroy button go away with the dialogs,
// whichever way those are closed.
void TouchManagerScript::DeactivateLevelInfoDialogs() {
    for (const auto* d : {&DlgLevelInfoOneRow, &DlgLevelInfoTwoRow, &DlgLevelInfoThreeRow, &DlgLevelInfoFourRow})
        if (*d && (*d)->activeSelf()) (*d)->SetActive(false);
    SomeLevelInfoDlgIsActive = false;
    ShowDestroyBtnArrowAnim(false);
    ShowDestroyBtnArrowAnim2(false);
}

void TouchManagerScript::BtnDlgInfoClosePressed() { DeactivateLevelInfoDialogs(); }

void TouchManagerScript::BtnInfoPressed() {
    if (GameLogicButtonsDisabled) return;
    LoadProperDlgWithText(DlgCurrentText);
}

// Timer and records -----------------------------------------------------------------

void TouchManagerScript::StartTimer() {
    // Sets the start once: a later call changes nothing, so the time counts from the first input.
    if (!levelStarted || levelStartTimeIsSet) return;
    levelStartTime = static_cast<float>(hy::Time::time);
    levelStartTimeIsSet = true;
}

// Needs levelEnded and keeps the first end time, so a repeated call cannot lengthen the run. A run
// of 72.46 seconds gives 724.6, rounds to 725 and is kept as 72.5, the value that the dialog, the
// record and the report all use.
void TouchManagerScript::StopTimer() {
    if (!levelEnded || levelEndTimeIsSet) return;
    levelEndTime = static_cast<float>(hy::Time::time);
    // Tenths, halves to the even neighbour (the default rounding mode).
    levelTime = std::nearbyint(10.0f * (levelEndTime - levelStartTime)) / 10.0f;
    levelEndTimeIsSet = true;
}

// Splits the rounded time by cutting, not rounding: 72.5 gives 1 minute with 12.5 seconds left,
// then tens 1 and units 2, hence "1:12:". Minutes are not turned into hours, so 3700 seconds start
// with 61.
std::string TouchManagerScript::GetTimeString() const {
    const float t = levelTime;
    const int minutes = static_cast<int>(t / 60.0f);
    const float s = std::fmod(t, 60.0f);
    const int tens = static_cast<int>(s / 10.0f);
    const int units = static_cast<int>(std::fmod(s, 10.0f));
    return Decimal(minutes) + ":" + Decimal(tens) + Decimal(units) + ":";
}

bool TouchManagerScript::CheckIfNewRecord() const {
    if (!LapTimeManager) return false;
    // A stored time that is no positive number (a damaged file) counts as no record,
    // so the level can record again.
    const float best = BestTime(LapTimeManager->WorldNumber, LapTimeManager->LevelNumber);
    // An equal time is no record. UpdatePlayerPrefs repeats this test, so both have to change
    // together, or the dialog would announce a record that is not stored.
    return best == 0.0f || best > levelTime;
}

void TouchManagerScript::BlinkNewRecordText() {
    // Switches the text every 20th frame, so the speed follows the frame rate: at 60 frames a
    // second it changes three times a second. The text starts hidden, and the first switch is what
    // shows it.
    if (hy::Time::frameCount % 20 != 0 || !DlgGoalLblTimeNewRecordText) return;
    DlgGoalLblTimeNewRecordText->SetEnabled(!DlgGoalLblTimeNewRecordText->enabled());
}

void TouchManagerScript::UpdatePlayerPrefs() {
    if (!LapTimeManager) return;
    const int world = LapTimeManager->WorldNumber, level = LapTimeManager->LevelNumber;
    const std::string highestKey = HighestLevelKey(world);
    // The highest level only goes up: with 7 stored, finishing level 3 again writes nothing.
    if (hy::Prefs::GetInt(highestKey, 0) < level) hy::Prefs::SetInt(highestKey, level);
    const float best = BestTime(world, level);  // 0 also for a damaged stored time
    if (best == 0.0f || best > levelTime) hy::Prefs::SetFloat(BestTimeKey(world, level), levelTime);
}

// Goal and fail dialogs -------------------------------------------------------------------

void TouchManagerScript::ShowGoalDialog(bool shown) {
    ShowComponent(DlgGoalBGImg.Get(), shown);
    ShowComponent(DlgGoalLblText.Get(), shown);
    ShowComponent(DlgGoalLblTimeText.Get(), shown);
    ShowComponent(DlgGoalLblTimeDigitsText.Get(), shown);
    // The record text is only hidden here, since showing it is left to the blinking after a new
    // record.
    if (!shown) ShowComponent(DlgGoalLblTimeNewRecordText.Get(), false);
    ShowButton(DlgGoalBtnAgain.Get(), shown);
    ShowButton(DlgGoalBtnBack.Get(), shown);
    ShowButton(DlgGoalBtnNext.Get(), shown);
}

// The watch button goes with the dialog, so closing the dialog hides it too.
void TouchManagerScript::ShowFailDialog(bool shown) {
    ShowComponent(DlgFailBGImg.Get(), shown);
    ShowComponent(DlgFailLblText.Get(), shown);
    ShowButton(DlgFailBtnAgain.Get(), shown);
    ShowButton(DlgFailBtnExit.Get(), shown);
    // Between the fail dialog's two buttons.
    ShowWatchButton(shown, {0.0f, -70.0f});
}

void TouchManagerScript::ShowWatchButton(bool shown, hy::Vec2 position) {
    if (!BtnWatch) return;
    // Nothing to watch during a demonstration, nor where the level ships no solution.
    shown = shown && !Demo::Active();
    if (shown) {
        const std::string path = Demo::SolutionPath(CurrentLevelScene(LapTimeManager.Get()));
        // The disk is asked only when the button is to be shown; an empty path or a missing file
        // keeps it hidden.
        shown = !path.empty() && std::filesystem::is_regular_file(path);
    }
    if (auto* rt = BtnWatch->gameObject()->GetComponent<hy::RectTransform>(); rt && shown) rt->anchoredPosition = position;
    // This switches on the texts of the button, the key label included, so the label can be set
    // only afterwards.
    ShowButton(BtnWatch.Get(), shown);
    // Its key is written on it only where keys are read.
    if (hy::GameObject* key = BtnWatch->gameObject()->FindChild("BtnWatchKey"))
        if (auto* t = key->GetComponent<hy::Text>()) t->SetEnabled(shown && !hy::Input::IsTouchPlatform());
}

// Not held back by GameLogicButtonsDisabled, because the fail dialog sets that flag and offers
// this button at the same time.
void TouchManagerScript::BtnWatchPressed() {
    // The paused sound plays on in the demonstration.
    if (Paused) hy::Audio::SetPaused(false);
    // The button goes only if the call returns true; otherwise it stays and can be pressed again.
    if (Demo::WatchSolution(CurrentLevelScene(LapTimeManager.Get()))) ShowWatchButton(false, {});
}

void TouchManagerScript::LoadGoalDlg() {
    LevelCompleted = true;
    // StopTimer returns at once unless levelEnded is set, and GetTimeString reads the time it
    // leaves, so these steps have to keep this order.
    levelEnded = true;
    StopTimer();
    DeactivateLevelInfoDialogs();
    ShowComponent(DlgGoalBGImg.Get(), true);
    ShowComponent(DlgGoalLblText.Get(), true);
    ShowComponent(DlgGoalLblTimeText.Get(), true);
    ShowComponent(DlgGoalLblTimeDigitsText.Get(), true);
    if (DlgGoalLblTimeDigitsText) DlgGoalLblTimeDigitsText->SetText(GetTimeString());
    // A demonstration shows its time and keeps nothing.
    const bool demo = Demo::Active();
    // The comparison has to come before UpdatePlayerPrefs stores the new time, because afterwards
    // the stored best would no longer be above levelTime and the record would go unnoticed.
    if (!demo && CheckIfNewRecord()) newRecord = true;
    ShowButton(DlgGoalBtnAgain.Get(), true);
    ShowButton(DlgGoalBtnBack.Get(), true);
    ShowButton(DlgGoalBtnNext.Get(), true);
    if (LapTimeManager) LapTimeManager->SetAllCarInputEnablesFalse();
    CarButtonsDisabled = true;
    VehicleControlButtonsDisabled = true;
    GameLogicButtonsDisabled = true;
    if (!demo) {
        UpdatePlayerPrefs();
        // A new best time keeps the run that set it, to be watched and raced.
        hy::GameObject* keeper = newRecord ? hy::FindObject("BestRun") : nullptr;
        // The time is stored even if the scene has no recorder; only the run itself is then not
        // kept.
        if (auto* recorder = keeper ? keeper->GetComponent<BestRunRecorder>() : nullptr)
            recorder->Save(CurrentLevelScene(LapTimeManager.Get()));
    }
    // Demonstrations are reported as well, since this stands outside the demo check.
    if (hy::App::Exists()) hy::App::Current().ReportGoal(levelTime);
}

void TouchManagerScript::LoadFailDlg() {
    // A second failure in the same run changes nothing. levelEnded is not set here and nothing is
    // written to the prefs, so a failed run leaves no time or progress.
    if (LoadThisOnlyOnce1) return;
    LoadThisOnlyOnce1 = true;
    DeactivateLevelInfoDialogs();
    ShowFailDialog(true);
    if (LapTimeManager) LapTimeManager->SetAllCarInputEnablesFalse();
    CarButtonsDisabled = true;
    VehicleControlButtonsDisabled = true;
    GameLogicButtonsDisabled = true;
    if (hy::App::Exists()) hy::App::Current().ReportFail("fail-dialog");
}

// Leaving the level -------------------------------------------------------------------

void TouchManagerScript::LoadScenePair(const std::string& target) {
    // The ad scene is asked for first; the later request decides what is shown.
    RequestAdScene();
    RequestLevelScene(target);
}

void TouchManagerScript::BtnDlgGoalAgainPressed() {
    ShowGoalDialog(false);
    LoadScenePair(CurrentLevelScene(LapTimeManager.Get()));
}

void TouchManagerScript::BtnDlgGoalNextPressed() {
    RequestAdScene();
    const int world = LapTimeManager ? LapTimeManager->WorldNumber : 0;
    const int level = LapTimeManager ? LapTimeManager->LevelNumber : 0;
    ShowGoalDialog(false);
    // On the last level of a world, or without a manager, the way leads to the worlds menu. In a
    // world of 12 levels, level 11 goes on to 12 and level 12 to the menu.
    if (!LapTimeManager || level >= LapTimeManager->LevelsInWorld(world)) {
        Leave("MenuWorlds");
        return;
    }
    // The choice is stored before the scene is asked for, so code that reads these prefs finds the
    // level that is coming.
    hy::Prefs::SetInt("WorldNumber", world);
    hy::Prefs::SetInt("LevelNumber", level + 1);
    RequestLevelScene(LapTimeManagerScript::LevelSceneName(world, level + 1));
}

void TouchManagerScript::BtnDlgGoalBackPressed() {
    ShowGoalDialog(false);
    // No ad scene is requested on this way out, unlike Again and Next.
    Leave("MenuWorlds");
}

void TouchManagerScript::BtnDlgFailAgainPressed() {
    ShowFailDialog(false);
    LoadScenePair(CurrentLevelScene(LapTimeManager.Get()));
}

void TouchManagerScript::BtnDlgFailExitPressed() {
    ShowFailDialog(false);
    Leave("MenuWorlds");
}

// HUD buttons -----------------------------------------------------------------------

void TouchManagerScript::BtnAgainPressed() {
    if (GameLogicButtonsDisabled) return;
    DeactivateLevelInfoDialogs();
    LoadScenePair(CurrentLevelScene(LapTimeManager.Get()));
}

void TouchManagerScript::BtnBackPressed() {
    if (GameLogicButtonsDisabled) return;
    DeactivateLevelInfoDialogs();
    Leave("MenuWorlds");
}

void TouchManagerScript::BtnRatePressed() {
    if (GameLogicButtonsDisabled) return;
    // The settings loader has checked the address (https:// or market:// only).
    const std::string& url = hy::Settings::GetString("storeUrl");
    // Without an address in the settings the button does nothing.
    if (!url.empty()) hy::Application::OpenURL(url);
}

void TouchManagerScript::BtnPausePressed() {
    // The goal and fail dialogs set this flag. Without the check, pausing and resuming under such
    // a dialog would clear the two other flags and give the controls back.
    if (GameLogicButtonsDisabled) return;
    // Both settings count as on until stored otherwise. With music and effects both off, the audio
    // is left as it is when pausing and when resuming.
    const bool sound = hy::Prefs::GetInt("MusicOn", 1) != 0 || hy::Prefs::GetInt("SFX", 1) != 0;
    if (Paused) {
        Paused = false;
        hy::Time::timeScale = DefaultTimeScale;
        ShowComponent(ImgPaused.Get(), false);
        ShowWatchButton(false, {});
        CarButtonsDisabled = false;
        VehicleControlButtonsDisabled = false;
        if (sound) hy::Audio::SetPaused(false);
    } else {
        Paused = true;
        hy::Time::timeScale = 0.0f;
        ShowComponent(ImgPaused.Get(), true);
        // Under the paused sign.
        ShowWatchButton(true, {0.0f, -130.0f});
        CarButtonsDisabled = true;
        VehicleControlButtonsDisabled = true;
        if (sound) hy::Audio::SetPaused(true);
    }
}

}  // namespace game
