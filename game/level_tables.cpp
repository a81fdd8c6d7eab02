/*
 * Collects the vehicles that the per-level tables mention for one world and level, and turns
 * vehicle ids into names. The trait tables are walked first, then the drone's crash level, the
 * crane's camera floor and the HUD rows, all appending to one vector, so a vehicle can appear
 * several times. The camera floor counts as a mention when it differs from the one for world 0,
 * level 0. Nothing is kept between calls.
 */
#include "game/level_tables.h"

#include <array>
#include <span>

#include "game/hud/vehicle_hud.h"
#include "game/scenery/camera_script.h"
#include "game/vehicles/base_car.h"
#include "game/vehicles/big_truck.h"
#include "game/vehicles/caterpillar.h"
#include "game/vehicles/crane.h"
#include "game/vehicles/drone.h"
#include "game/vehicles/excavator_grab.h"
#include "game/vehicles/excavator_hook.h"
#include "game/vehicles/excavator_telescope.h"
#include "game/vehicles/excavator_wrecking_ball.h"
#include "game/vehicles/forklift.h"
#include "game/vehicles/long_truck.h"
#include "game/vehicles/tractor.h"
#include "game/vehicles/truck.h"
#include "game/vehicles/van.h"

namespace game {
namespace {

// The position in this list is the vehicle id, because VehicleName indexes it directly. Reordering
// it renames vehicles, and kFlippedOffset must not exceed its 13 entries.
constexpr std::array<const char*, 13> kNames = {
    "BigTruck", "Bulldozer", "Caterpillar",      "CraneWithHook", "ExcavatorWithGrab", "ExcavatorWithHook",
    "ExcavatorWithTelescope", "ExcavatorWithWreckingBall", "Forklift", "LongTruck", "Tractor", "Truck", "Van"};

// Stops at the first match, so several matching rows still give one "tuning" mention; an empty
// table gives none. Row is deduced from the span, so callers must pass a std::span<const Row> and
// not a plain array or vector.
template <class Row>
bool AnyRow(std::span<const Row> rows, int32_t world, int32_t level) {
    for (const Row& r : rows)
        if (RowMatches(r.world, r.levels, world, level)) return true;
    return false;
}

// Hints, unlike tuning, add one mention per matching row, because their texts differ.
void Road(std::vector<TableMention>& out, const RoadVehicleTraits& t, int32_t world, int32_t level) {
    if (AnyRow(t.tuning, world, level)) out.push_back({t.id, "tuning", ""});
    for (const HintRow& h : t.hints)
        if (RowMatches(h.world, h.levels, world, level)) out.push_back({t.id, "hint", h.text});
}

template <class Row>
void Tuned(std::vector<TableMention>& out, int32_t id, std::span<const Row> rows, int32_t world, int32_t level) {
    if (AnyRow(rows, world, level)) out.push_back({id, "tuning", ""});
}

}  // namespace

std::string VehicleName(int32_t id) {
    if (id >= 0 && id < vehicle_id::kFlippedOffset) return kNames[static_cast<size_t>(id)];
    // Flipped twins reuse the plain names: kFlippedOffset + 11 gives kNames[11], so
    // "TruckFlipped".
    if (id >= vehicle_id::kFlippedOffset && id < vehicle_id::kDrone)
        return std::string(kNames[static_cast<size_t>(id - vehicle_id::kFlippedOffset)]) + "Flipped";
    if (id == vehicle_id::kDrone) return "Drone";
    if (id == vehicle_id::kTrailer) return "Trailer";
    return "";
}

std::vector<TableMention> VehiclesNamedByTables(int32_t world, int32_t level) {
    std::vector<TableMention> out;
    for (const RoadVehicleTraits* t : {&kTruckTraits, &kTruckFlippedTraits, &kVanTraits, &kVanFlippedTraits,
                                       &kBigTruckTraits, &kBigTruckFlippedTraits, &kLongTruckTraits,
                                       &kLongTruckFlippedTraits, &kForkliftRow, &kForkliftFlippedRow})
        Road(out, *t, world, level);
    // A tractor has two tuning tables, the shared road one and its own. When both match, the same
    // id is listed twice with "tuning".
    for (const TractorRow* t : {&kTractorRow, &kTractorFlippedRow}) {
        Road(out, t->road, world, level);
        Tuned(out, t->road.id, t->tuning, world, level);
    }
    Tuned(out, vehicle_id::kCaterpillar, kCaterpillarRow.tuning, world, level);
    // The caterpillar's rows are passed without an id of their own, so the flipped one is built
    // from the offset.
    Tuned(out, vehicle_id::kCaterpillar + vehicle_id::kFlippedOffset, kCaterpillarFlippedRow.tuning, world, level);
    for (const ExcavatorTraits* t : {&kExcavatorWithGrabTraits, &kExcavatorWithGrabFlippedTraits,
                                     &kExcavatorWithHookTraits, &kExcavatorWithHookFlippedTraits,
                                     &kExcavatorWithTelescopeTraits, &kExcavatorWithTelescopeFlippedTraits,
                                     &kExcavatorWithWreckingBallTraits, &kExcavatorWithWreckingBallFlippedTraits})
        Tuned(out, t->id, t->tuning, world, level);
    for (const CraneTraits* t : {&kCraneWithHookTraits, &kCraneWithHookFlippedTraits})
        Tuned(out, t->id, t->tuning, world, level);
    Tuned(out, vehicle_id::kDrone, DroneScript::LevelTuning(), world, level);
    if (world == DroneScript::kCrashWorld && level == DroneScript::kCrashLevel)
        out.push_back({vehicle_id::kDrone, "crash level", ""});
    // The crane's camera floor is the crane's or its flipped twin's alike.
    if (CameraScript::CraneFloor(world, level) != CameraScript::CraneFloor(0, 0))
        out.push_back({vehicle_id::kCraneWithHook, "camera floor", ""});
    // The upper bound is inclusive so that the drone's HUD is searched too; ids without a HUD are
    // skipped.
    for (int32_t id = 0; id <= vehicle_id::kDrone; ++id) {
        const VehicleHud* hud = VehicleHudOf(id);
        if (!hud) continue;
        for (const LevelPreset& p : hud->levelPresets)
            if (p.world == world && p.level == level) out.push_back({id, "camera", ""});
        for (const WorldLevel& h : hud->handbrake)
            if (h.world == world && h.level == level) out.push_back({id, "handbrake", ""});
    }
    return out;
}

}  // namespace game
