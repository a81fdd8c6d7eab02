// Items: the movable things the player brings somewhere. Every item carries four small
// corner markers; load areas and outlines track where those corners are.
#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/handle.h"
#include "platform/core/object.h"

namespace hy {
class Rigidbody;
}

namespace game {

/// Base behaviour of every item, on the item's root object (the one with its Rigidbody).
///
/// Corner numbers: the index of a marker in ListOfColliders (Collider1..Collider4 are
/// corners 0..3) is its index in ListOfTriggerBooleans and in
/// ListOfCarIdsWhereCornersAreInside too.
class BaseItemScript : public hy::Behaviour {
    HY_COMPONENT(BaseItemScript)
public:
    // Fields, in declaration order --------------------------------------------------
    /// The four corner markers (scene data): small trigger colliders near the outline.
    hy::Ref<hy::GameObject> Collider1, Collider2, Collider3, Collider4;
    /// Initial per-corner inside-outline values (scene data, normally false).
    bool Collider1Triggered = false, Collider2Triggered = false, Collider3Triggered = false,
         Collider4Triggered = false;
    /// All four corners are inside the item's outline (written by the outline target).
    bool IsInside = false;
    /// The corner markers Collider1..Collider4, built at creation.
    std::vector<hy::Ref<hy::GameObject>> ListOfColliders;
    /// Per corner: inside the item's outline. Starts as copies of ColliderNTriggered.
    std::vector<bool> ListOfTriggerBooleans;
    /// Per corner: Id of the vehicle whose load area holds it, -1 when none.
    std::vector<int32_t> ListOfCarIdsWhereCornersAreInside;
    /// Set while the telescopic-arm excavator holds the item.
    bool IsGrabbed = false;
    /// The item's own rigid body (null when the object has none: a scene error).
    hy::Ref<hy::Rigidbody> rb;

    void Describe(hy::Fields& f) override;
    /// The creation step: builds the three corner lists and keeps the rigid body, whose
    /// angular drag it raises by half. Item classes that need more call this first.
    void OnCreate() override;

    /// Corner number of a marker object, or -1 when it is none of this item's markers.
    int CornerIndexOf(const hy::GameObject* marker) const;
};

// Named item behaviours. They add nothing: the scene attaches the one that names the
// item, and no code tells items apart by class.
#define HY_ITEM_CLASS(Name)                    \
    class Name final : public BaseItemScript { \
        HY_COMPONENT(Name)                     \
    };
HY_ITEM_CLASS(BarrelBlueScript)
HY_ITEM_CLASS(BarrelBlueFlippedScript)
HY_ITEM_CLASS(BarrelRedScript)
HY_ITEM_CLASS(BarrelRedFlippedScript)
HY_ITEM_CLASS(ContainerBlueScript)
HY_ITEM_CLASS(ContainerRedScript)
HY_ITEM_CLASS(Crate1LightScript)
HY_ITEM_CLASS(Crate2LightScript)
HY_ITEM_CLASS(Crate3DarkScript)
HY_ITEM_CLASS(LogSmallScript)
HY_ITEM_CLASS(LevelLogScript)
HY_ITEM_CLASS(PalletScript)
HY_ITEM_CLASS(PalletSpecialScript)
HY_ITEM_CLASS(StoneScript)
#undef HY_ITEM_CLASS

/// Registers BaseItemScript and the named item behaviours with the scene loader.
void RegisterItemComponents();

}  // namespace game
