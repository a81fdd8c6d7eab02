/*
 * Makes the physics components known to ComponentRegistry in one pass: the rigidbody, four
 * collider shapes and five joint kinds, with one Register call per type and no other state
 * touched.
 */
#include "platform/core/registry.h"
#include "platform/physics/physics.h"

namespace hy {

void RegisterPhysicsComponents() {
    ComponentRegistry::Register<Rigidbody>();
    ComponentRegistry::Register<BoxCollider>();
    ComponentRegistry::Register<CircleCollider>();
    ComponentRegistry::Register<PolygonCollider>();
    ComponentRegistry::Register<ChainCollider>();
    ComponentRegistry::Register<HingeJoint>();
    ComponentRegistry::Register<WheelJoint>();
    ComponentRegistry::Register<SliderJoint>();
    ComponentRegistry::Register<DistanceJoint>();
    ComponentRegistry::Register<FixedJoint>();
}

}  // namespace hy
