/*
 * Passes trigger stay and exit reports on to a vehicle, and drops them when there is none.
 */
#include "game/vehicles/load_area.h"

#include "game/vehicles/base_car.h"
#include "platform/core/fields.h"

namespace game {

void LoadAreaScript::Describe(hy::Fields& f) { f.Field("Vehicle", Vehicle); }

void LoadAreaScript::OnCreate() {
    // A Vehicle already set in the scene data ends the loop before its first step, so it takes
    // precedence over the ancestors.
    for (hy::GameObject* o = gameObject()->parent(); o && !Vehicle; o = o->parent())
        Vehicle = o->GetComponent<BaseCarScript>();
}

void LoadAreaScript::OnTriggerStay(hy::Collider& other) {
    if (Vehicle) Vehicle->LoadAreaStay(other);
}

void LoadAreaScript::OnTriggerExit(hy::Collider& other) {
    if (Vehicle) Vehicle->LoadAreaExit(other);
}

}  // namespace game
