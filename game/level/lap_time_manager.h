// The level controller: world and level of the running scene, the registries of its
// vehicles, car buttons and items, and the containment questions the goal rests on.
#pragma once
#include <array>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "game/level/level_registry.h"
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Collider;
}

namespace game {

class BaseItemScript;  // game/level/base_item.h

/// One per level scene, on the object "LapTimeManager": the level's LevelRegistry. The HUD
/// and the menus find it at creation and read and write its public fields directly; the
/// vehicles and the scenery reach it as a LevelRegistry.
class LapTimeManagerScript : public LevelRegistry {
    HY_COMPONENT(LapTimeManagerScript)
public:
    /// Levels per world, worlds 1..9 (world 5 has 11).
    static constexpr std::array<int32_t, 9> kLevelsPerWorld = {12, 12, 12, 12, 11, 12, 12, 12, 12};

    // Fields, in declaration order (the camera, the controls, world, level and the item
    // layer are LevelRegistry's) ---------------------------------------------------
    /// Number of levels per world, indexed by world - 1; built at creation.
    std::array<int32_t, 9> arrOfMaxNumberOfLevelsInWorld{};
    /// Every vehicle of the level (scene data; shrunk by the destroy button).
    std::vector<hy::Ref<hy::GameObject>> ListOfActiveCarGameObjects;
    /// The vehicle that has the controls (scene data at start, then vehicle switching).
    hy::Ref<hy::GameObject> CurrentlyActiveAndInputEnabledCar;
    /// Vehicle behaviours, parallel to ListOfActiveCarGameObjects (filled at level start).
    std::vector<hy::Ref<Vehicle>> ListOfActiveCarScripts;
    /// The behaviour of CurrentlyActiveAndInputEnabledCar.
    hy::Ref<Vehicle> CurrentlyActiveAndInputEnabledCarScript;
    /// The car buttons shown, parallel to ListOfActiveCarScripts (filled at level start).
    std::vector<hy::Ref<hy::GameObject>> ListOfActiveCarBtnGameObjects;
    /// Every item whose position counts for the goal (scene data).
    std::vector<hy::Ref<hy::GameObject>> ListOfActiveItemGameObjects;
    /// Item behaviours, parallel to ListOfActiveItemGameObjects (filled at level start).
    std::vector<hy::Ref<BaseItemScript>> ListOfActiveItemScripts;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnStart() override;

    /// Registers vehicles, items and car buttons, points the camera at the active
    /// vehicle and hands it the controls. Runs once, before the first frame.
    void InitializeLevel();
    Vehicle* ControlledVehicle() const override;
    bool HasItems() const override;
    void SetAllCarInputEnablesFalse() override;
    void CheckIfCornerColliderSTAYsInsideCheckingCollider(const hy::Collider& other, int32_t id) override;
    void CheckIfCornerColliderEXITsCheckingCollider(const hy::Collider& other) override;
    bool CheckIfAllItemsAreInsideThisCarsCheckingCollider(int32_t carId) const override;
    /// Every corner is inside a load area of `carId1` or of `carId2`.
    bool CheckIfAllItemsAreInsideThisOrThatCarsCheckingCollider(int32_t carId1, int32_t carId2) const;
    /// No corner of any item is inside a load area of `carId`.
    bool CheckIfAllItemsAreOutsideThisCarsCheckingCollider(int32_t carId) const;
    /// Every item of `list` has IsInside set (in its outline).
    bool CheckIfAllItemsAreInside(const std::vector<hy::Ref<BaseItemScript>>& list) const;
    /// Every entry is true (an empty list is true).
    bool CheckIfAllBooleanVariablesAreTrueInAList(const std::vector<bool>& list) const;

    /// Level count of world `world` (1..9), 0 outside.
    int32_t LevelsInWorld(int32_t world) const;
    /// Level scene name: world, "-", level ("3-7").
    static std::string LevelSceneName(int world, int level);

private:
    // Sets the corner entry of the item whose marker is `other`'s object to `value`.
    void MarkCorner(const hy::Collider& other, int32_t value);
    // Every load area's contact reports come here, each step: marker objects lead
    // straight to their item and corner instead of a scan of every item's corners.
    struct CornerOf {
        hy::Ref<BaseItemScript> item;
        int corner;
    };
    void BuildCornerTable();
    std::unordered_map<const hy::GameObject*, std::vector<CornerOf>> cornerTable_;
    size_t cornerTableItems_ = static_cast<size_t>(-1);
};

/// An empty behaviour kept for scenes that attach it; it does nothing.
class LapTimeManagerScriptC : public hy::Behaviour {
    HY_COMPONENT(LapTimeManagerScriptC)
};

}  // namespace game
