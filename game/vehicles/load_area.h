// The load area of a vehicle: a trigger collider over its bed (its checking collider).
#pragma once
#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace game {

class BaseCarScript;

/// Put on the object that holds the load-area trigger collider (a child of the body
/// without its own Rigidbody). Forwards the trigger's stay and exit reports to the
/// vehicle, which tells the level controller which item corners are inside.
///
/// Only this object's trigger reports count: reports for the body's solid colliders
/// never reach it, so an item merely touching the cab is not "loaded".
class LoadAreaScript : public hy::Behaviour {
    HY_COMPONENT(LoadAreaScript)
public:
    /// The vehicle (scene data; when empty, the nearest ancestor with a BaseCarScript).
    hy::Ref<BaseCarScript> Vehicle;

    void Describe(hy::Fields& f) override;
    void OnCreate() override;
    void OnTriggerStay(hy::Collider& other) override;
    void OnTriggerExit(hy::Collider& other) override;
};

}  // namespace game
