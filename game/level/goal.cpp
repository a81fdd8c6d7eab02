/*
 * Decides when a level is completed and opens the goal dialog. World and level select one of four
 * kinds of condition: kind A is tested in the goal area's stay reports, because it needs the
 * collider that is there, while B, C and D are polled each frame and do not look at the goal area.
 * The tests read corner Ids and item flags through the level controller, and one that holds ends
 * in Reached, whose flag stops further tests.
 */
#include "game/level/goal.h"

#include <algorithm>
#include <array>
#include <vector>

#include "game/controls/controls.h"
#include "game/controls/vehicle.h"
#include "game/level/lap_time_manager.h"
#include "platform/app/app.h"
#include "platform/physics/physics.h"

namespace game {
namespace {

// Goal kinds B, C and D by world (index world - 1); every other level of a world is A.
struct WorldGoals {
    std::vector<int> b, c, d;
};
// In world 3, for example, levels 2, 4, 10 and 11 are B, 5 is C, and the rest, such as 3-1, are A.
// A level belongs in one list at most, since the first match in the order B, C, D wins.
const std::array<WorldGoals, 9> kWorldGoals = {{
    {{5, 11}, {}, {}},
    {{6, 8, 12}, {}, {}},
    {{2, 4, 10, 11}, {5}, {}},
    {{6}, {}, {}},
    {{3, 9, 11}, {10}, {}},
    {{3, 11}, {9}, {}},
    {{6, 7, 10, 12}, {}, {}},
    {{6}, {11}, {12}},
    {{7}, {9, 11, 12}, {}},
}};

bool Contains(const std::vector<int>& levels, int level) {
    return std::find(levels.begin(), levels.end(), level) != levels.end();
}

// The vehicle's own object: the one carrying its behaviour, or its body object.
bool IsVehicleObject(const hy::GameObject* go, const Vehicle* car) {
    return car && go && (go == car->gameObject() || go == car->Car.Get());
}

}  // namespace

GoalKind GoalKindOf(int32_t world, int32_t level) {
    if (world < 1 || world > 9) return GoalKind::None;
    // World 5 has 11 levels, so 5-12 is None.
    if (level < 1 || level > LapTimeManagerScript::kLevelsPerWorld[static_cast<size_t>(world - 1)])
        return GoalKind::None;
    const WorldGoals& g = kWorldGoals[static_cast<size_t>(world - 1)];
    if (Contains(g.b, level)) return GoalKind::B;
    if (Contains(g.c, level)) return GoalKind::C;
    if (Contains(g.d, level)) return GoalKind::D;
    return GoalKind::A;
}

void GoalScript::Describe(hy::Fields& f) {
    f.Field("LevelCompleted", LevelCompleted);
    f.Field("scriptForGoalTriggerGO", scriptForGoalTriggerGO);
    f.Field("scriptForGoalTriggerGO1", scriptForGoalTriggerGO1);
    f.Field("scriptForGoalTriggerGO2", scriptForGoalTriggerGO2);
    f.Field("scriptForGoalTriggerGO3", scriptForGoalTriggerGO3);
}

void GoalScript::OnCreate() {
    if (hy::GameObject* go = hy::FindObject("LapTimeManager")) LapTimeManager = go->GetComponent<LapTimeManagerScript>();
}

GoalKind GoalScript::Kind() const {
    if (!LapTimeManager) return GoalKind::None;
    return GoalKindOf(LapTimeManager->WorldNumber, LapTimeManager->LevelNumber);
}

void GoalScript::OnTriggerStay(hy::Collider& other) {
    // Reports repeat while a collider stays in the area, so cargo that settles after the vehicle
    // has arrived still counts.
    if (Kind() == GoalKind::A) IsGoalReached(other);
}

void GoalScript::OnFrame() {
    switch (Kind()) {
        case GoalKind::B: IsGoalReachedAndGrabReleased(); break;
        case GoalKind::C: IsGoalReachedAndCheckingColliderCleared(); break;
        case GoalKind::D: IsGoalReachedInWorld8Level12(); break;
        default: break;
    }
}

void GoalScript::IsGoalReached(const hy::Collider& other) {
    if (LevelCompleted || !LapTimeManager) return;
    const LapTimeManagerScript& ltm = *LapTimeManager;
    const hy::GameObject* go = other.gameObject();
    const int32_t world = ltm.WorldNumber, level = ltm.LevelNumber;

    if (world == 9 && Contains({1, 2, 4, 6, 10}, level)) {
        // Truck and trailer: the items may be spread over the two.
        if (!IsVehicleObject(go, scriptForGoalTriggerGO1.Get()) || !scriptForGoalTriggerGO2) return;
        // The first vehicle must be in the goal; the second just lends its load area. With Ids 1
        // and 2, corners marked 1, 1, 2, 2 pass, and a corner marked -1 fails.
        if (ltm.CheckIfAllItemsAreInsideThisOrThatCarsCheckingCollider(scriptForGoalTriggerGO1->Id,
                                                                       scriptForGoalTriggerGO2->Id))
            Reached();
    } else if (world == 9 && level == 8) {
        // Truck and two trailers: both pairings must hold.
        if (!IsVehicleObject(go, scriptForGoalTriggerGO1.Get()) || !scriptForGoalTriggerGO2 ||
            !scriptForGoalTriggerGO3)
            return;
        const int32_t id1 = scriptForGoalTriggerGO1->Id;
        if (ltm.CheckIfAllItemsAreInsideThisOrThatCarsCheckingCollider(id1, scriptForGoalTriggerGO2->Id) &&
            ltm.CheckIfAllItemsAreInsideThisOrThatCarsCheckingCollider(id1, scriptForGoalTriggerGO3->Id))
            Reached();
    } else {
        if (!IsVehicleObject(go, scriptForGoalTriggerGO.Get())) return;
        // With no items registered the check holds, so the vehicle's arrival alone completes the
        // level.
        if (ltm.CheckIfAllItemsAreInsideThisCarsCheckingCollider(scriptForGoalTriggerGO->Id)) Reached();
    }
}

void GoalScript::IsGoalReachedAndGrabReleased() {
    if (LevelCompleted || !LapTimeManager || !scriptForGoalTriggerGO) return;
    // Without the grab test the goal would fire while an item still hangs in the grab inside its
    // outline.
    if (LapTimeManager->CheckIfAllItemsAreInside(LapTimeManager->ListOfActiveItemScripts) &&
        !scriptForGoalTriggerGO->ItemIsGrabbed)
        Reached();
}

void GoalScript::IsGoalReachedAndCheckingColliderCleared() {
    if (LevelCompleted || !LapTimeManager || !scriptForGoalTriggerGO) return;
    // An item can be in its outline and still reach into the load area, so both are asked: each
    // item in its outline, and no corner marked with this vehicle's Id.
    if (LapTimeManager->CheckIfAllItemsAreInside(LapTimeManager->ListOfActiveItemScripts) &&
        LapTimeManager->CheckIfAllItemsAreOutsideThisCarsCheckingCollider(scriptForGoalTriggerGO->Id))
        Reached();
}

void GoalScript::IsGoalReachedInWorld8Level12() {
    if (LevelCompleted || !LapTimeManager || !scriptForGoalTriggerGO1 || !scriptForGoalTriggerGO2) return;
    if (LapTimeManager->CheckIfAllItemsAreInside(LapTimeManager->ListOfActiveItemScripts) &&
        !scriptForGoalTriggerGO1->ItemIsGrabbed && !scriptForGoalTriggerGO2->ItemIsGrabbed)
        Reached();
}

void GoalScript::Reached() {
    // Set before the dialog opens, as the polled kinds would otherwise ask for it again on each
    // frame. It is set even when there are no controls to show the dialog.
    LevelCompleted = true;
    if (LapTimeManager && LapTimeManager->TouchManager) LapTimeManager->TouchManager->LoadGoalDlg();
}

}  // namespace game
