// The in-level input state: the HUD's buttons (and the keys, through them) write it, the
// vehicles and the level's behaviours read it. It sits below the HUD and the vehicles so
// that neither has to know the other: the HUD implements the few things the others ask
// of it (a hint dialog, the goal and fail dialogs, the button faces).
#pragma once
#include <cstdint>
#include <string>

#include "platform/core/object.h"

namespace game {

class Vehicle;  // game/controls/vehicle.h

/// The controls of a level. The HUD's TouchManagerScript ("TouchManager") is the one
/// implementation; everything below the HUD holds a Ref<Controls>.
class Controls : public hy::Behaviour {
public:
    /// Held state of each button: true from press to release.
    bool BtnLeftTouched = false, BtnRightTouched = false;
    bool BtnCircleUpTouched = false, BtnCircleDownTouched = false, BtnCircleLeftTouched = false,
         BtnCircleRightTouched = false;
    bool BtnLeftPanelUpTouched = false, BtnLeftPanelDownTouched = false;
    bool BtnRightPanelUpTouched = false, BtnRightPanelDownTouched = false;
    bool BtnRightPanelUp2Touched = false, BtnRightPanelDown2Touched = false;
    bool BtnGrabItemTouched = false, BtnHandbrakeTouched = false;
    /// Declared beside the others; no button sets them.
    bool BtnLeftPanelLeftTouched = false, BtnLeftPanelRightTouched = false;
    /// Press counters: +1 on every accepted press of the grab / handbrake button.
    int32_t TouchIdGrabItem = 0, TouchIdHandbrake = 0;
    /// Group switches: car buttons and destroy / control handlers / game-logic buttons.
    bool CarButtonsDisabled = false;
    bool VehicleControlButtonsDisabled = false;
    bool GameLogicButtonsDisabled = false;
    /// Stage-reached flags that level and vehicle scripts set to show a hint once.
    bool Phase0 = false, Phase1 = false, Phase2 = false, Phase3 = false, Phase4 = false;
    /// Goal reached; vehicles and items read it to stop reacting.
    bool LevelCompleted = false;

    // What the level, the vehicles and the scenery ask of the HUD -------------------------
    /// Shows `text` in the info dialog of as many rows as it lays out to (1..4).
    virtual void LoadProperDlgWithText(const std::string& text) = 0;
    virtual void LoadGoalDlg() = 0;
    virtual void LoadFailDlg() = 0;
    /// The arrows pointing at the destroy button.
    virtual void ShowDestroyBtnArrowAnim(bool shown) = 0;
    virtual void ShowDestroyBtnArrowAnim2(bool shown) = 0;
    /// The grab button's face: closed (an item held) or open.
    virtual void SetGrabFace(bool closed) = 0;
    /// The handbrake button's face: on or off.
    virtual void SetHandbrakeFace(bool on) = 0;
    /// The car button of vehicle Id `id`, or null.
    virtual hy::GameObject* CarButton(int id) const = 0;
    /// Makes the vehicle with Id `id` the controlled one: its buttons, button faces,
    /// camera framing and input.
    virtual void SetInputButtonsAndSetCamera(int id) = 0;
};

}  // namespace game
