// The in-level controls and HUD: control buttons and their flags, vehicle switching,
// the per-vehicle layout and camera framing, the task text dialogs, the level timer,
// the goal and fail dialogs, pause and the records.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "game/controls/controls.h"
#include "platform/core/fields.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Button;
class Image;
class Text;
}  // namespace hy

namespace game {

class LapTimeManagerScript;  // game/level/lap_time_manager.h

/// One per level scene, on the object "TouchManager": the level's Controls. Vehicles read
/// its flags and counters each physics step; the buttons of the HUD canvas call its handlers.
class TouchManagerScript : public Controls {
    HY_COMPONENT(TouchManagerScript)
public:
    /// Number of car buttons (vehicle Ids 0..26).
    static constexpr int kCarButtonCount = 27;

    // Controls -------------------------------------------------------------------
    /// The level controller; found at creation.
    hy::Ref<LapTimeManagerScript> LapTimeManager;
    /// The 27 car buttons in vehicle Id order; built at creation.
    std::vector<hy::Ref<hy::Button>> ListOfCarBtns;
    hy::Ref<hy::Button> BtnBigTruck, BtnBulldozer, BtnCaterpillar, BtnCrane, BtnExcavatorWithGrab,
        BtnExcavatorWithHook, BtnExcavatorWithTelescope, BtnExcavatorWithWreckingBall, BtnForklift,
        BtnLongTruck, BtnTractor, BtnTruck, BtnVan;
    hy::Ref<hy::Button> BtnBigTruckFlipped, BtnBulldozerFlipped, BtnCaterpillarFlipped, BtnCraneFlipped,
        BtnExcavatorWithGrabFlipped, BtnExcavatorWithHookFlipped, BtnExcavatorWithTelescopeFlipped,
        BtnExcavatorWithWreckingBallFlipped, BtnForkliftFlipped, BtnLongTruckFlipped, BtnTractorFlipped,
        BtnTruckFlipped, BtnVanFlipped;
    hy::Ref<hy::Button> BtnDrone;
    hy::Ref<hy::Button> BtnLeft, BtnRight;
    hy::Ref<hy::Button> BtnCircleUp, BtnCircleDown, BtnCircleLeft, BtnCircleRight;
    /// Ring around the round pad.
    hy::Ref<hy::Image> ImgCircle;
    hy::Ref<hy::Button> BtnLeftPanelUp, BtnLeftPanelDown;
    hy::Ref<hy::Button> BtnRightPanelUp, BtnRightPanelDown;
    hy::Ref<hy::Button> BtnRightPanelUp2, BtnRightPanelDown2;
    hy::Ref<hy::Button> BtnGrabItem;
    hy::Ref<hy::Button> BtnHandbrake;
    /// The red button that removes the controlled vehicle; hidden at creation.
    hy::Ref<hy::GameObject> BtnDestroy;
    /// The level offers the destroy button (scene data): shown from the start while two
    /// or more vehicles are in play.
    bool DestroyButtonOffered = false;
    /// Arrow animations pointing at the destroy button.
    hy::Ref<hy::GameObject> destroyBtnAnim, destroyBtnAnim2;

    /// Face of the grab button and its two pictures.
    hy::Ref<hy::Image> BtnGrabItemSourceImage;
    hy::SpriteRef TextureGrabOpen, TextureGrabClosed;
    /// Face of the handbrake button and its two pictures.
    hy::Ref<hy::Image> BtnHandbrakeSourceImage;
    hy::SpriteRef TextureHandbrakeOff, TextureHandbrakeOn;
    /// Anchored positions of up to four car buttons; set at creation.
    std::vector<hy::Vec2> ListOfSlots;
    hy::Vec2 Slot1, Slot2, Slot3, Slot4;

    // Run flow and dialogs -----------------------------------------------------------
    /// Info dialogs sized for 1..4 text lines, and their labels.
    hy::Ref<hy::GameObject> DlgLevelInfoOneRow, DlgLevelInfoTwoRow, DlgLevelInfoThreeRow, DlgLevelInfoFourRow;
    hy::Ref<hy::Text> LblLevelInfoOneRow, LblLevelInfoTwoRow, LblLevelInfoThreeRow, LblLevelInfoFourRow;
    /// The current task text (shown again by the info button).
    std::string DlgCurrentText;
    bool SomeLevelInfoDlgIsActive = false;
    /// HUD caption "World W Level L".
    hy::Ref<hy::Text> txtWorldLevel;
    hy::Ref<hy::GameObject> DlgGoal;
    hy::Ref<hy::Image> DlgGoalBGImg;
    hy::Ref<hy::Text> DlgGoalLblText, DlgGoalLblTimeText, DlgGoalLblTimeDigitsText, DlgGoalLblTimeNewRecordText;
    hy::Ref<hy::Button> DlgGoalBtnAgain, DlgGoalBtnBack, DlgGoalBtnNext;
    hy::Ref<hy::GameObject> DlgFail;
    hy::Ref<hy::Image> DlgFailBGImg;
    hy::Ref<hy::Text> DlgFailLblText;
    hy::Ref<hy::Button> DlgFailBtnAgain, DlgFailBtnExit;
    /// The fail dialog has been opened.
    bool LoadThisOnlyOnce1 = false;
    hy::Ref<hy::Image> ImgPaused;
    hy::Ref<hy::Button> BtnInfo, BtnBack, BtnPaused, BtnRate;
    /// "Watch": the level's solution as a demonstration; in the pause and fail dialogs.
    hy::Ref<hy::Button> BtnWatch;
    bool Paused = false;
    /// Time scale restored on resume; 1 from creation.
    float DefaultTimeScale = 1.0f;
    /// The player's first input of the level (touch, click, HUD button or a vehicle
    /// key) has happened.
    bool onceOnly1 = false, levelStarted = false;
    /// Game time (seconds) at the first input.
    float levelStartTime = 0.0f;
    bool levelStartTimeIsSet = false;
    bool levelEnded = false;
    /// Game time (seconds) at the goal.
    float levelEndTime = 0.0f;
    bool levelEndTimeIsSet = false;
    /// Run time in seconds, rounded to 0.1 s.
    float levelTime = 0.0f;
    /// The run beat the stored best time.
    bool newRecord = false;
    /// Loading screen shown while the next scene loads (optional scene data).
    hy::Ref<hy::GameObject> LoadingScreen;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnStart() override;
    void OnFrame() override;

    // Press / release handlers of the control buttons (ignored while disabled).
    void BtnLeftPressed();
    void BtnLeftReleased();
    void BtnRightPressed();
    void BtnRightReleased();
    void BtnCircleUpPressed();
    void BtnCircleUpReleased();
    void BtnCircleDownPressed();
    void BtnCircleDownReleased();
    void BtnCircleLeftPressed();
    void BtnCircleLeftReleased();
    void BtnCircleRightPressed();
    void BtnCircleRightReleased();
    void BtnLeftPanelUpPressed();
    void BtnLeftPanelUpReleased();
    void BtnLeftPanelDownPressed();
    void BtnLeftPanelDownReleased();
    void BtnRightPanelUpPressed();
    void BtnRightPanelUpReleased();
    void BtnRightPanelDownPressed();
    void BtnRightPanelDownReleased();
    void BtnRightPanelUp2Pressed();
    void BtnRightPanelUp2Released();
    void BtnRightPanelDown2Pressed();
    void BtnRightPanelDown2Released();
    void BtnGrabItemPressed();
    void BtnGrabItemReleased();
    void BtnHandbrakePressed();
    void BtnHandbrakeReleased();

    // Group switches (flags only; buttons stay visible).
    void DeactivateAllActiveCarButtons();
    void ActivateAllActiveCarButtons();
    void DeactivateAllVehicleControlButtons();
    void ActivateAllVehicleControlButtons();
    void DeactivateAllGameLogicButtons();
    void ActivateAllGameLogicButtons();

    /// A car button: makes vehicle `id` the controlled one.
    void BtnVehiclePressed(int id);
    /// Removes the controlled vehicle from play; the first remaining one takes over.
    void BtnDestroyPressed();
    /// Places the shown car buttons in the slots and the destroy button beside them.
    void SetCarButtonPositions();
    void SetItemGrabSourceImage(const Vehicle& vehicle);
    void SetHandbrakeSourceImage(const Vehicle& vehicle);
    void SetGrabFace(bool closed) override;
    void SetHandbrakeFace(bool on) override;
    hy::GameObject* CarButton(int id) const override;
    void SetRingImageForCircleButton(bool shown);
    void ShowDestroyBtnArrowAnim(bool shown) override;
    void ShowDestroyBtnArrowAnim2(bool shown) override;

    /// Makes the vehicle with Id `id` (the last one in the active list) the controlled
    /// one: its buttons, handbrake button, button faces, camera framing and input.
    void SetInputButtonsAndSetCamera(int id) override;

    void LoadProperDlgWithText(const std::string& text) override;
    /// Lines `text` takes in the three-row label.
    int CalculateNumberOfLines(const std::string& text);
    void DeactivateLevelInfoDialogs();
    void BtnDlgInfoClosePressed();
    void BtnInfoPressed();

    void StartTimer();
    void StopTimer();
    /// levelTime as "m:ss:".
    std::string GetTimeString() const;
    bool CheckIfNewRecord() const;
    void BlinkNewRecordText();
    void UpdatePlayerPrefs();

    void LoadGoalDlg() override;
    void LoadFailDlg() override;

    void BtnDlgGoalAgainPressed();
    void BtnDlgGoalNextPressed();
    void BtnDlgGoalBackPressed();
    void BtnDlgFailAgainPressed();
    void BtnDlgFailExitPressed();

    void BtnPausePressed();
    void BtnAgainPressed();
    void BtnBackPressed();
    void BtnRatePressed();
    void BtnWatchPressed();

    /// Task text of a world and level ("" for one that does not exist).
    static std::string TaskText(int world, int level);

private:
    void Control(bool& flag, bool value);
    void ShowGoalDialog(bool shown);
    void ShowFailDialog(bool shown);
    /// Shows the watch button at `position` (anchored, reference units) or hides it.
    void ShowWatchButton(bool shown, hy::Vec2 position);
    void LoadScenePair(const std::string& target);
};

}  // namespace game
