/*
 * Colliders that stay in the trigger put their bodies on a list, and the next physics step weighs
 * that list, empties it and compares the sum with the threshold. A change found there moves the
 * plate and calls the bound handler. Both plate positions derive from the one read at start.
 */
#include "game/scenery/level_button.h"

#include "platform/physics/physics.h"

namespace game {

void LevelButtonScript::Describe(hy::Fields& f) {
    f.Field("onPress", onPress);
    f.Field("onRelease", onRelease);
    f.Field("MinimumMass", MinimumMass);
    f.Field("Latching", Latching);
    f.Field("IsPressed", IsPressed);
    f.Field("Plate", Plate);
    f.Field("PressDepth", PressDepth);
}

void LevelButtonScript::OnStart() {
    if (hy::GameObject* plate = Plate.Get()) plateUp_ = plate->transform().LocalPosition();
    // A button that starts down sinks its plate without calling onPress; plateUp_ must be read
    // first, because SetPressed measures from it.
    if (IsPressed) SetPressed(true);
}

void LevelButtonScript::OnTriggerStay(hy::Collider& other) {
    if (other.isTrigger) return;
    hy::Rigidbody* rb = other.attachedRigidbody();
    if (!rb || rb->bodyType() != hy::BodyType::Dynamic) return;
    // A body with several colliders on the plate counts once.
    for (const auto& known : bodies_)
        if (known.Get() == rb) return;
    bodies_.emplace_back(rb);
}

void LevelButtonScript::OnPhysicsStep() {
    // The reports of the previous step decide this one.
    load_ = 0.0f;
    for (const auto& rb : bodies_)
        if (rb) load_ += rb->mass();
    // Bodies must be reported anew for each step, so one that has left stops counting.
    bodies_.clear();
    const bool heavyEnough = load_ >= MinimumMass;
    if (heavyEnough && !IsPressed) {
        SetPressed(true);
        onPress.Invoke();
    } else if (!heavyEnough && IsPressed && !Latching) {
        SetPressed(false);
        onRelease.Invoke();
    }
}

void LevelButtonScript::SetPressed(bool pressed) {
    IsPressed = pressed;
    if (hy::GameObject* plate = Plate.Get()) {
        hy::Vec3 p = plateUp_;
        if (pressed) p.y -= PressDepth;
        plate->transform().SetLocalPosition(p);
    }
}

}  // namespace game
