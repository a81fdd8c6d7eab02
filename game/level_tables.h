// What the game's per-level tables say about one level, gathered in one place for the
// authoring tools: which vehicles the hint, tuning, camera-preset, handbrake and crane
// camera-floor rows name, and the texts of the hints.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace game {

/// A table row that names a vehicle for a level.
struct TableMention {
    int32_t id;         // vehicle catalogue number (vehicle_id)
    std::string table;  // "hint", "tuning", "camera", "handbrake", "camera floor", "crash level"
    std::string text;   // a hint's text, else empty
};

/// Every row of the game's tables that names a vehicle in this world and level.
std::vector<TableMention> VehiclesNamedByTables(int32_t world, int32_t level);

/// The prefab and class name of a vehicle ("Truck", "CraneWithHookFlipped"), "" for none.
std::string VehicleName(int32_t id);

}  // namespace game
