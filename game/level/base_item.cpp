/*
 * Sets up the corner bookkeeping shared by movable items and registers the item classes with the
 * scene loader. Described fields are first gathered into parallel lists at creation; after that a
 * contact's marker object is turned into a corner number by CornerIndexOf, and that number indexes
 * the other lists. Nothing can be looked up before OnCreate has run, because the marker list is
 * empty until then.
 */
#include "game/level/base_item.h"

#include "platform/core/fields.h"
#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace game {

void BaseItemScript::Describe(hy::Fields& f) {
    f.Field("Collider1", Collider1);
    f.Field("Collider2", Collider2);
    f.Field("Collider3", Collider3);
    f.Field("Collider4", Collider4);
    f.Field("Collider1Triggered", Collider1Triggered);
    f.Field("Collider2Triggered", Collider2Triggered);
    f.Field("Collider3Triggered", Collider3Triggered);
    f.Field("Collider4Triggered", Collider4Triggered);
    f.Field("IsInside", IsInside);
    f.Field("IsGrabbed", IsGrabbed);
}

void BaseItemScript::OnCreate() {
    ListOfColliders = {Collider1, Collider2, Collider3, Collider4};
    // These are copies, so a later change to a ColliderNTriggered field does not reach the list.
    ListOfTriggerBooleans = {Collider1Triggered, Collider2Triggered, Collider3Triggered, Collider4Triggered};
    // Four entries, one for each corner, start at -1, meaning that no vehicle's load area holds
    // the corner.
    ListOfCarIdsWhereCornersAreInside.insert(ListOfCarIdsWhereCornersAreInside.end(), 4, -1);
    rb = gameObject()->GetComponent<hy::Rigidbody>();
    // Items turn less freely than their scene values alone would make them.
    if (rb) rb->SetDrag(rb->linearDrag, rb->angularDrag * 1.5f);
}

int BaseItemScript::CornerIndexOf(const hy::GameObject* marker) const {
    // A null argument must not reach the loop, where it could match a marker reference that is
    // unset.
    if (!marker) return -1;
    for (size_t i = 0; i < ListOfColliders.size(); ++i)
        if (ListOfColliders[i].Get() == marker) return static_cast<int>(i);
    return -1;
}

void RegisterItemComponents() {
    using hy::ComponentRegistry;
    ComponentRegistry::Register<BaseItemScript>();
    ComponentRegistry::Register<BarrelBlueScript>();
    ComponentRegistry::Register<BarrelBlueFlippedScript>();
    ComponentRegistry::Register<BarrelRedScript>();
    ComponentRegistry::Register<BarrelRedFlippedScript>();
    ComponentRegistry::Register<ContainerBlueScript>();
    ComponentRegistry::Register<ContainerRedScript>();
    ComponentRegistry::Register<Crate1LightScript>();
    ComponentRegistry::Register<Crate2LightScript>();
    ComponentRegistry::Register<Crate3DarkScript>();
    ComponentRegistry::Register<LogSmallScript>();
    ComponentRegistry::Register<LevelLogScript>();
    ComponentRegistry::Register<PalletScript>();
    ComponentRegistry::Register<PalletSpecialScript>();
    ComponentRegistry::Register<StoneScript>();
}

}  // namespace game
