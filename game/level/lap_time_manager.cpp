/*
 * Sets up a running level and keeps track of which vehicle's load area holds each corner of each
 * item. OnCreate finds the camera and the controls, which OnStart needs when it fills the
 * registries and hands the first vehicle the controls. During play the vehicles' stay and exit
 * reports go through MarkCorner, which writes a vehicle Id or -1 into the item, and the goal reads
 * those entries back through the containment checks.
 */
#include "game/level/lap_time_manager.h"

#include "game/consent/interstitial_and_rating.h"
#include "game/controls/controls.h"
#include "game/controls/vehicle.h"
#include "game/level/base_item.h"
#include "game/level/level_camera.h"
#include "platform/app/app.h"
#include "platform/core/time.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace game {

void LapTimeManagerScript::Describe(hy::Fields& f) {
    f.Field("WorldNumber", WorldNumber);
    f.Field("LevelNumber", LevelNumber);
    f.Field("ListOfActiveCarGameObjects", ListOfActiveCarGameObjects);
    f.Field("CurrentlyActiveAndInputEnabledCar", CurrentlyActiveAndInputEnabledCar);
    // The three registries below are filled at level start; scenes give them empty.
    f.Field("ListOfActiveCarScripts", ListOfActiveCarScripts);
    f.Field("ListOfActiveCarBtnGameObjects", ListOfActiveCarBtnGameObjects);
    f.Field("ListOfActiveItemGameObjects", ListOfActiveItemGameObjects);
    f.Field("ListOfActiveItemScripts", ListOfActiveItemScripts);
}

void LapTimeManagerScript::OnCreate() {
    InterstitialAndRating::HideBanner();
    hy::Time::targetFrameRate = 30;
    // Game time runs at four fifths of real time: ten real seconds count as eight.
    hy::Time::timeScale = 0.8f;
    if (hy::GameObject* cam = hy::FindObject("Main Camera")) ScriptForCamera = cam->GetComponent<LevelCamera>();
    if (hy::GameObject* tm = hy::FindObject("TouchManager")) TouchManager = tm->GetComponent<Controls>();
    arrOfMaxNumberOfLevelsInWorld = kLevelsPerWorld;
    layerItem = hy::Layers::IndexOf("Item");
}

void LapTimeManagerScript::OnEnable() { hy::Screen::sleepTimeout = hy::Screen::kNeverSleep; }

void LapTimeManagerScript::OnDisable() { hy::Screen::sleepTimeout = hy::Screen::kSystemSetting; }

void LapTimeManagerScript::OnStart() {
    InitializeLevel();
    hy::Application::CollectGarbage();
}

void LapTimeManagerScript::InitializeLevel() {
    // Missing vehicles or behaviours are added as null to keep the indexes in step with the object
    // list. The lists are appended to, not cleared, so a second call would double them.
    for (const auto& car : ListOfActiveCarGameObjects)
        ListOfActiveCarScripts.emplace_back(car ? car->GetComponent<Vehicle>() : nullptr);
    CurrentlyActiveAndInputEnabledCarScript =
        CurrentlyActiveAndInputEnabledCar ? CurrentlyActiveAndInputEnabledCar->GetComponent<Vehicle>() : nullptr;
    for (const auto& item : ListOfActiveItemGameObjects)
        ListOfActiveItemScripts.emplace_back(item ? item->GetComponent<BaseItemScript>() : nullptr);

    Controls* touch = TouchManager.Get();
    for (const auto& car : ListOfActiveCarScripts) {
        // A vehicle skipped here or below adds no button, so an index into the button list matches
        // the vehicle list only if every vehicle has one.
        if (!car || !touch) continue;
        hy::GameObject* btn = touch->CarButton(car->Id);
        if (!btn) continue;
        btn->SetActive(true);
        ListOfActiveCarBtnGameObjects.emplace_back(btn);
    }

    // InitCamera places the camera at once, where SetCamera would ease it there, so the level
    // opens on the vehicle.
    if (ScriptForCamera) ScriptForCamera->InitCamera(CurrentlyActiveAndInputEnabledCar.Get());
    if (touch && CurrentlyActiveAndInputEnabledCarScript)
        touch->SetInputButtonsAndSetCamera(CurrentlyActiveAndInputEnabledCarScript->Id);
}

Vehicle* LapTimeManagerScript::ControlledVehicle() const { return CurrentlyActiveAndInputEnabledCarScript.Get(); }

bool LapTimeManagerScript::HasItems() const { return !ListOfActiveItemScripts.empty(); }

void LapTimeManagerScript::SetAllCarInputEnablesFalse() {
    for (const auto& car : ListOfActiveCarScripts)
        if (car) car->InputEnabled = false;
}

void LapTimeManagerScript::BuildCornerTable() {
    cornerTable_.clear();
    for (const auto& ref : ListOfActiveItemScripts) {
        BaseItemScript* item = ref.Get();
        if (!item) continue;
        // A marker maps to a list, so items may share one. The corner number is the marker's index
        // in ListOfColliders and also the index of its entry in ListOfCarIdsWhereCornersAreInside.
        for (size_t i = 0; i < item->ListOfColliders.size(); ++i)
            if (const hy::GameObject* marker = item->ListOfColliders[i].Get())
                cornerTable_[marker].push_back({item, static_cast<int>(i)});
    }
    cornerTableItems_ = ListOfActiveItemScripts.size();
}

void LapTimeManagerScript::MarkCorner(const hy::Collider& other, int32_t value) {
    // The count starts at the largest size_t, so the first report builds the table; after that, a
    // change in the number of items does.
    if (cornerTableItems_ != ListOfActiveItemScripts.size()) BuildCornerTable();
    const auto it = cornerTable_.find(other.gameObject());
    if (it == cornerTable_.end()) return;
    for (const CornerOf& c : it->second) {
        BaseItemScript* item = c.item.Get();
        // The item is asked again because the table can be older than its marker list: an entry
        // for corner 2 is skipped if the marker is no longer corner 2.
        if (!item || item->CornerIndexOf(other.gameObject()) != c.corner) continue;  // gone since
        if (static_cast<size_t>(c.corner) < item->ListOfCarIdsWhereCornersAreInside.size())
            item->ListOfCarIdsWhereCornersAreInside[static_cast<size_t>(c.corner)] = value;
    }
}

void LapTimeManagerScript::CheckIfCornerColliderSTAYsInsideCheckingCollider(const hy::Collider& other, int32_t id) {
    MarkCorner(other, id);
}

void LapTimeManagerScript::CheckIfCornerColliderEXITsCheckingCollider(const hy::Collider& other) {
    // Whichever load area the corner left: the next stay report of another one sets it again.
    MarkCorner(other, -1);
}

bool LapTimeManagerScript::CheckIfAllItemsAreInsideThisCarsCheckingCollider(int32_t carId) const {
    for (const auto& item : ListOfActiveItemScripts) {
        if (!item) continue;
        // One corner is enough to fail. For Id 2, entries 2, 2, 2, -1 give false; an empty
        // registry gives true.
        for (int32_t id : item->ListOfCarIdsWhereCornersAreInside)
            if (id != carId) return false;
    }
    return true;
}

bool LapTimeManagerScript::CheckIfAllItemsAreInsideThisOrThatCarsCheckingCollider(int32_t carId1,
                                                                                 int32_t carId2) const {
    for (const auto& item : ListOfActiveItemScripts) {
        if (!item) continue;
        // An item may lie across both areas: for Ids 1 and 2, entries 1, 2, 2, 1 pass.
        for (int32_t id : item->ListOfCarIdsWhereCornersAreInside)
            if (id != carId1 && id != carId2) return false;
    }
    return true;
}

bool LapTimeManagerScript::CheckIfAllItemsAreOutsideThisCarsCheckingCollider(int32_t carId) const {
    for (const auto& item : ListOfActiveItemScripts) {
        if (!item) continue;
        // This is not the opposite of being inside: an item with entries 2, -1, -1, -1 is neither
        // inside nor outside for Id 2.
        for (int32_t id : item->ListOfCarIdsWhereCornersAreInside)
            if (id == carId) return false;
    }
    return true;
}

bool LapTimeManagerScript::CheckIfAllItemsAreInside(const std::vector<hy::Ref<BaseItemScript>>& list) const {
    // This rests on the item's own flag, not on the corner entries.
    for (const auto& item : list)
        if (item && !item->IsInside) return false;
    return true;
}

bool LapTimeManagerScript::CheckIfAllBooleanVariablesAreTrueInAList(const std::vector<bool>& list) const {
    for (bool b : list)
        if (!b) return false;
    return true;
}

std::string LapTimeManagerScript::LevelSceneName(int world, int level) {
    return std::to_string(world) + "-" + std::to_string(level);
}

int32_t LapTimeManagerScript::LevelsInWorld(int32_t world) const {
    if (world < 1 || world > 9) return 0;
    // OnCreate fills this array; before that each world gives 0.
    return arrOfMaxNumberOfLevelsInWorld[static_cast<size_t>(world - 1)];
}

}  // namespace game
