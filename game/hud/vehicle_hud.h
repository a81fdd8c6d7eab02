// Per-vehicle control layout, grab face, handbrake levels and camera presets, by Id.
#pragma once
#include <array>
#include <cstdint>
#include <vector>

namespace game {

/// The 14 HUD elements a layout switches, in this order.
enum HudElement : int {
    kHudBtnLeft, kHudBtnRight, kHudBtnCircleDown, kHudBtnCircleLeft, kHudBtnCircleRight, kHudBtnCircleUp,
    kHudBtnGrabItem, kHudBtnLeftPanelDown, kHudBtnLeftPanelUp, kHudBtnRightPanelDown, kHudBtnRightPanelDown2,
    kHudBtnRightPanelUp, kHudBtnRightPanelUp2, kHudImgCircle, kHudElementCount
};

/// The eight button sets that occur.
enum class HudLayout { Drive, DriveR, DriveLR, DriveRR2, GrabR, GrabLR, PadL, PadGrabL };

/// Which elements a layout shows.
const std::array<bool, kHudElementCount>& LayoutElements(HudLayout layout);

/// A camera framing: orthographic half-height and offset from the target, world units.
struct CameraPreset {
    float size, distX, distY;
    bool operator==(const CameraPreset&) const = default;
};

struct WorldLevel {
    int32_t world, level;
};

struct LevelPreset {
    int32_t world, level;
    CameraPreset preset;
};

/// Everything the HUD chooses for one vehicle Id.
struct VehicleHud {
    HudLayout layout;
    /// The grab button's face follows ItemIsGrabbed.
    bool grabFace;
    /// Levels that show the handbrake button.
    std::vector<WorldLevel> handbrake;
    CameraPreset defaultPreset;
    std::vector<LevelPreset> levelPresets;
};

/// The row of vehicle Id 0..26 (nullptr outside).
const VehicleHud* VehicleHudOf(int32_t id);
/// Whether the handbrake button is shown for `id` in a world and level.
bool HandbrakeShown(int32_t id, int32_t world, int32_t level);
/// The camera preset of `id` in a world and level (the level's own, else the default).
CameraPreset CameraPresetFor(int32_t id, int32_t world, int32_t level);

/// The keyboard key that does what button `element` does for vehicle `id` (a key name of
/// the key-binding table: "a", "w", "up", "space", ...), or nullptr for the ring and
/// outside the catalogue. The vehicles read these keys; the pads show them.
const char* PadKey(int32_t id, HudElement element);

}  // namespace game
