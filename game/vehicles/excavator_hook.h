// The excavator with hook (Id 5) and its flipped twin (Id 18): the excavator arm of
// excavator_grab.h whose end piece (Grab) carries a hook. Items are hung on the hook and
// let go by the hook grab on Grab (ExcavatorWithHookGrabScript / ...FlippedScript in
// hook_grab.h: a 0.05 m distance joint at (0, -1.35) on Grab). No handbrake.
#pragma once
#include "game/vehicles/excavator_grab.h"
#include "game/vehicles/hook_grab.h"

namespace game {

/// The two excavators with hook: the excavator family plus the hook vehicle interface.
class ExcavatorWithHookBaseScript : public ExcavatorBaseScript, public HookVehicle {
public:
    /// Items are attached to Grab.
    hy::GameObject* HookGrabObject() const override { return Grab.Get(); }

protected:
    using ExcavatorBaseScript::ExcavatorBaseScript;
};

/// Excavator with hook: TopSpeed 6, Torque 100, BrakeForce 0.75, boom 9, stick 15,
/// hook holder 25 degrees/s; no level tuning. Its hook grab finds it on the scene object
/// "excavatorWithHook".
class ExcavatorWithHookScript final : public ExcavatorWithHookBaseScript {
    HY_COMPONENT(ExcavatorWithHookScript)
public:
    ExcavatorWithHookScript();
};

/// Flipped excavator with hook: boom 15, stick 15, hook holder 25 (boom and stick signs
/// reversed); world 7 level 10: 12, 12, 22 and Torque 90. Found on "vFlippedExcavatorWithHook".
class ExcavatorWithHookFlippedScript final : public ExcavatorWithHookBaseScript {
    HY_COMPONENT(ExcavatorWithHookFlippedScript)
public:
    ExcavatorWithHookFlippedScript();
};

extern const ExcavatorTraits kExcavatorWithHookTraits;
extern const ExcavatorTraits kExcavatorWithHookFlippedTraits;

}  // namespace game
