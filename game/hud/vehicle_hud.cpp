#include "game/hud/vehicle_hud.h"

#include <cstddef>

namespace game {
namespace {

using L = HudLayout;

const std::array<std::array<bool, kHudElementCount>, 8> kLayouts = {{
    //  L  R  cD cL cR cU grab lpD lpU rpD rpD2 rpU rpU2 ring
    {{1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0}},  // Drive
    {{1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0, 1, 0, 0}},  // Drive+R
    {{1, 1, 0, 0, 0, 0, 0, 1, 1, 1, 0, 1, 0, 0}},  // Drive+L+R
    {{1, 1, 0, 0, 0, 0, 0, 0, 0, 1, 1, 1, 1, 0}},  // Drive+R+R2
    {{1, 1, 0, 0, 0, 0, 1, 0, 0, 1, 0, 1, 0, 0}},  // Grab+R
    {{1, 1, 0, 0, 0, 0, 1, 1, 1, 1, 0, 1, 0, 0}},  // Grab+L+R
    {{1, 1, 1, 1, 1, 1, 0, 1, 1, 0, 0, 0, 0, 1}},  // Pad+L
    {{1, 1, 1, 1, 1, 1, 1, 1, 1, 0, 0, 0, 0, 1}},  // Pad+Grab+L
}};

// Rows by vehicle Id (the catalogue order).
const std::array<VehicleHud, 27> kVehicleHud = {{
    // 0 BigTruck
    {L::DriveR, false, {{3, 9}, {4, 3}, {4, 8}}, {9.5f, 2, 2},
     {{4, 8, {9.5f, 2, 0}}, {5, 1, {9.5f, 2, 1}}, {6, 8, {9.5f, -3, -1}}, {8, 10, {11, 2, -3}}, {9, 12, {9.5f, -2, 3}}}},
    // 1 Bulldozer
    {L::DriveLR, false, {}, {9.5f, 3, 2}, {}},
    // 2 Caterpillar
    {L::DriveLR, false, {}, {9, 3, 2}, {{5, 10, {8.5f, 5, 2}}, {6, 8, {9, 0, 3}}}},
    // 3 CraneWithHook
    {L::GrabR, true, {}, {11, 2, -6},
     {{1, 4, {10, 0, -6}}, {1, 5, {10.5f, 0, -6}}, {2, 6, {10, 2, -6}}, {3, 10, {10, 2, -6}}, {4, 5, {9.5f, 2, -7}},
      {6, 5, {9.5f, 0, -5}}, {6, 12, {10.5f, -1, -8}}, {7, 6, {9.5f, 2, -7}}, {7, 9, {10.5f, -1, -7}},
      {8, 11, {9.5f, 2, -7}}}},
    // 4 ExcavatorWithGrab
    {L::PadL, false, {{3, 12}, {4, 8}, {5, 4}}, {10, 8, 2},
     {{1, 8, {12, 5, 0}}, {4, 3, {10, 10, 0}}, {5, 4, {12, 5, -5}}, {5, 10, {11, 5, -2}}, {6, 10, {10, 10, -1}}}},
    // 5 ExcavatorWithHook
    {L::PadGrabL, true, {}, {11, 8, 2}, {{4, 9, {10.5f, 10, -0.5f}}, {6, 2, {9.5f, 9, 2}}}},
    // 6 ExcavatorWithTelescope
    {L::PadGrabL, true, {{3, 7}, {5, 7}}, {11, 8, 1},
     {{2, 2, {11, 10, 0}}, {5, 7, {11, 10, -1}}, {6, 3, {10.5f, 11, 3.5f}}, {8, 12, {10.5f, 8, -3}}}},
    // 7 ExcavatorWithWreckingBall
    {L::PadL, false, {}, {10, 7, 3}, {}},
    // 8 Forklift
    {L::DriveR, false, {}, {9, 4, 2}, {{1, 7, {9, 4, 1}}, {6, 9, {9, 4, -1}}}},
    // 9 LongTruck
    {L::Drive, false, {{5, 7}}, {9.5f, 2, 2}, {{1, 8, {9.5f, 2, 5}}, {6, 10, {9.5f, 2, 0}}}},
    // 10 Tractor
    {L::DriveRR2, false, {}, {9, 5, 2}, {{6, 9, {9, 7, 3}}}},
    // 11 Truck
    {L::Drive, false, {{3, 12}, {4, 5}, {4, 9}, {5, 11}}, {9.5f, 3, 2},
     {{3, 12, {10, 2, 0}}, {4, 11, {9.5f, 3, 1}}, {6, 2, {9.5f, 1, 1}}}},
    // 12 Van
    {L::Drive, false, {}, {9.5f, 2, 2}, {{3, 2, {10, 2, 0}}}},
    // 13 BigTruckFlipped
    {L::DriveR, false, {{5, 4}}, {9.5f, -2, 2}, {{2, 8, {9.5f, 2, 2}}, {7, 6, {10.5f, -2, 2}}}},
    // 14 BulldozerFlipped
    {L::DriveLR, false, {}, {9.5f, -3, 2}, {{6, 9, {9.5f, -4, 0}}, {9, 8, {9, -3, -3}}}},
    // 15 CaterpillarFlipped
    {L::DriveLR, false, {}, {9, -3, 2}, {{6, 8, {9, 0, 3}}}},
    // 16 CraneWithHookFlipped
    {L::GrabR, true, {}, {11, -2, -6},
     {{1, 11, {10, -2, -6}}, {2, 8, {10, -2, -6}}, {3, 10, {10, -2, -6}}, {6, 5, {10.5f, 0, -5}},
      {6, 12, {11.5f, -1, -5}}, {7, 11, {10, -2, -5}}, {8, 7, {10, -2, -9}}, {9, 10, {10, -2, -7}}}},
    // 17 ExcavatorWithGrabFlipped
    {L::PadL, false, {{3, 9}}, {11, -5, 2},
     {{1, 8, {13, -5, 2}}, {3, 7, {10, -9, -2}}, {3, 9, {10, -8, 0}}, {9, 11, {10, -9.5f, -1}}}},
    // 18 ExcavatorWithHookFlipped
    {L::PadGrabL, true, {}, {11, -5, 2}, {}},
    // 19 ExcavatorWithTelescopeFlipped
    {L::PadGrabL, true, {{4, 6}}, {10, -8, 2},
     {{2, 9, {10, -6, 2}}, {3, 3, {10, -8, 2}}, {3, 4, {10, -10, -4}}, {3, 12, {11, -8, -4}}, {4, 6, {9.5f, -8, 0}},
      {5, 11, {9, -8, 2}}, {6, 11, {10, -8, -3}}, {7, 8, {10, -8, -3}}, {8, 12, {10.5f, -8, -3}},
      {9, 7, {10.5f, -11, -4}}}},
    // 20 ExcavatorWithWreckingBallFlipped
    {L::PadL, false, {}, {10, -5, 3}, {{2, 9, {10, -6, 2}}, {6, 7, {10.5f, -10, 0}}}},
    // 21 ForkliftFlipped
    {L::DriveR, false, {{4, 7}}, {9, -4, 1}, {{5, 10, {8.5f, -6, 2}}}},
    // 22 LongTruckFlipped
    {L::Drive, false, {{3, 7}, {5, 5}}, {9.5f, -2, 2}, {}},
    // 23 TractorFlipped
    {L::DriveRR2, false, {}, {9.5f, -3, 2}, {{4, 2, {9.5f, -5, 2}}, {8, 11, {9.5f, -5, 3.5f}}}},
    // 24 TruckFlipped
    {L::Drive, false, {}, {9, -2, 2}, {{6, 8, {9.5f, -3, 0}}, {9, 8, {9, 2, 2}}}},
    // 25 VanFlipped
    {L::Drive, false, {}, {9.5f, -2, 2}, {}},
    // 26 Drone
    {L::GrabLR, false, {}, {9.5f, -2, -1}, {}},
}};

// The keys of the buttons for most vehicles: drive on "a"/"d", the round pad on the
// arrows, the panel pairs on "w"/"s" and the second right pair on "up"/"down".
using PadKeys = std::array<const char*, kHudElementCount>;
constexpr PadKeys kDefaultPadKeys = {"a", "d", "down", "left", "right", "up", "space", "s", "w", "s", "down", "w", "up", nullptr};

// Vehicles whose parts sit on other keys: only the buttons that differ.
struct PadKeyOverride {
    int32_t id;
    HudElement element;
    const char* key;
};
constexpr PadKeyOverride kPadKeyOverrides[] = {
    // Bulldozer: the hook pair (left panel) on the arrows, the blade (right panel) on w/s;
    // the flipped one has them the other way round.
    {1, kHudBtnLeftPanelUp, "up"}, {1, kHudBtnLeftPanelDown, "down"},
    {14, kHudBtnRightPanelUp, "up"}, {14, kHudBtnRightPanelDown, "down"},
    // Caterpillar loader: the bucket (right panel) on the arrows.
    {2, kHudBtnRightPanelUp, "up"}, {2, kHudBtnRightPanelDown, "down"},
    {15, kHudBtnRightPanelUp, "up"}, {15, kHudBtnRightPanelDown, "down"},
    // Tractor: the arm on the outer right pair (w/s), the grab on the inner one.
    {10, kHudBtnRightPanelUp2, "w"}, {10, kHudBtnRightPanelDown2, "s"},
    {10, kHudBtnRightPanelUp, "up"}, {10, kHudBtnRightPanelDown, "down"},
    // Drone: flies on the arrows, the grab arm on w/s.
    {26, kHudBtnLeft, "left"}, {26, kHudBtnRight, "right"},
    {26, kHudBtnRightPanelUp, "up"}, {26, kHudBtnRightPanelDown, "down"},
};

}  // namespace

const char* PadKey(int32_t id, HudElement element) {
    if (!VehicleHudOf(id) || element < 0 || element >= kHudElementCount) return nullptr;
    for (const PadKeyOverride& o : kPadKeyOverrides)
        if (o.id == id && o.element == element) return o.key;
    return kDefaultPadKeys[static_cast<std::size_t>(element)];
}

const std::array<bool, kHudElementCount>& LayoutElements(HudLayout layout) {
    return kLayouts[static_cast<std::size_t>(layout)];
}

const VehicleHud* VehicleHudOf(int32_t id) {
    if (id < 0 || id >= static_cast<int32_t>(kVehicleHud.size())) return nullptr;
    return &kVehicleHud[static_cast<std::size_t>(id)];
}

bool HandbrakeShown(int32_t id, int32_t world, int32_t level) {
    const VehicleHud* row = VehicleHudOf(id);
    if (!row) return false;
    for (const WorldLevel& wl : row->handbrake)
        if (wl.world == world && wl.level == level) return true;
    return false;
}

CameraPreset CameraPresetFor(int32_t id, int32_t world, int32_t level) {
    const VehicleHud* row = VehicleHudOf(id);
    if (!row) return {};
    for (const LevelPreset& p : row->levelPresets)
        if (p.world == world && p.level == level) return p.preset;
    return row->defaultPreset;
}

}  // namespace game
