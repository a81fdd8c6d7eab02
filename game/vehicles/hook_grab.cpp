/*
 * Joins an item to a vehicle's grab object when a contact report arrives with the grab button
 * held, and removes the joint in the frame step on a later press. OnCreate has to find the vehicle
 * and the touch manager first, because both steps return early without them. The steps share two
 * pieces of state: the vehicle's ItemIsGrabbed decides which of them may act, and TouchIdCheck
 * ties an attachment to one press. Each class passes a constant row to the common base, and a row
 * that does not attach leaves only the contact flag at work.
 */
#include "game/vehicles/hook_grab.h"

#include "game/controls/controls.h"
#include "game/level/base_item.h"
#include "game/level/level_registry.h"
#include "game/vehicles/base_car.h"
#include "platform/core/log.h"
#include "platform/core/registry.h"
#include "platform/core/scene.h"
#include "platform/physics/physics.h"
#include "platform/ui/ui.h"

namespace game {
namespace {

// The rows of the family. The flipped telescope's Grab is turned over in its prefab,
// so its anchor below the hook is at +1.35.
const HookGrabTraits kExcavatorWithHookGrab{"ExcavatorWithHookScript", "excavatorWithHook", true,
                                          HookJointKind::Distance, {0.0f, -1.35f}, false, false, false};
// Differs from the row above only in its two lookup names; the anchor keeps its sign, unlike in
// the telescope pair.
const HookGrabTraits kExcavatorWithHookGrabFlipped{"ExcavatorWithHookFlippedScript", "vFlippedExcavatorWithHook",
                                                 true, HookJointKind::Distance, {0.0f, -1.35f}, false, false, false};
// The first of the three closing flags makes the item's own IsGrabbed change on attach and
// release. With a hinge, kDistance is not used.
const HookGrabTraits kExcavatorWithTelescopeGrab{"ExcavatorWithTelescopeScript", "excavatorWithTelescope", true,
                                               HookJointKind::Hinge, {0.0f, -1.1f}, true, false, false};
const HookGrabTraits kExcavatorWithTelescopeGrabFlipped{"ExcavatorWithTelescopeFlippedScript",
                                                      "vFlippedExcavatorWithTelescope", true, HookJointKind::Hinge,
                                                      {0.0f, 1.35f}, true, false, false};
// A null object name rules out the search by name, so this hook finds its vehicle only among its
// ancestors.
const HookGrabTraits kCraneWithHookGrab{"CraneWithHookScript", nullptr, true, HookJointKind::Hinge, {0.0f, -1.15f},
                                      false, true, true};
const HookGrabTraits kCraneWithHookGrabFlipped{"CraneWithHookFlippedScript", nullptr, true, HookJointKind::Hinge,
                                             {0.0f, -1.15f}, false, true, true};
const HookGrabTraits kDroneWithHook{"DroneScript", nullptr, true, HookJointKind::Hinge, {0.0f, -0.7f},
                                  false, true, true};
// With attaches false the collision stay step never calls Attach, so the joint kind and the empty
// anchor have no effect here.
const HookGrabTraits kExcavatorWithWreckingBallGrab{"ExcavatorWithWreckingBallScript", "excavatorWithWreckingBall",
                                                  false, HookJointKind::Hinge, {}, false, false, true};
const HookGrabTraits kExcavatorWithWreckingBallGrabFlipped{"ExcavatorWithWreckingBallFlippedScript",
                                                         "vFlippedExcavatorWithWreckingBall", false,
                                                         HookJointKind::Hinge, {}, false, false, true};

// The item behaviour of an item collider's object: on it or on an ancestor.
BaseItemScript* ItemScriptOf(hy::GameObject* obj) {
    // Starts at the object itself. A null obj skips the loop and gives null, so the release step
    // can pass Item.Get() without a check.
    for (; obj; obj = obj->parent())
        if (auto* item = obj->GetComponent<BaseItemScript>()) return item;
    return nullptr;
}

}  // namespace

// The base keeps a reference to the row, not a copy, so a row must outlive its behaviours; the
// constants above last for the whole program.
ExcavatorWithHookGrabScript::ExcavatorWithHookGrabScript() : HookGrabBaseScript(kExcavatorWithHookGrab) {}
ExcavatorWithHookGrabFlippedScript::ExcavatorWithHookGrabFlippedScript()
    : HookGrabBaseScript(kExcavatorWithHookGrabFlipped) {}
ExcavatorWithTelescopeGrabScript::ExcavatorWithTelescopeGrabScript()
    : HookGrabBaseScript(kExcavatorWithTelescopeGrab) {}
ExcavatorWithTelescopeGrabFlippedScript::ExcavatorWithTelescopeGrabFlippedScript()
    : HookGrabBaseScript(kExcavatorWithTelescopeGrabFlipped) {}
CraneWithHookGrabScript::CraneWithHookGrabScript() : HookGrabBaseScript(kCraneWithHookGrab) {}
CraneWithHookGrabFlippedScript::CraneWithHookGrabFlippedScript() : HookGrabBaseScript(kCraneWithHookGrabFlipped) {}
DroneWithHookScript::DroneWithHookScript() : HookGrabBaseScript(kDroneWithHook) {}
ExcavatorWithWreckingBallGrabScript::ExcavatorWithWreckingBallGrabScript()
    : HookGrabBaseScript(kExcavatorWithWreckingBallGrab) {}
ExcavatorWithWreckingBallGrabFlippedScript::ExcavatorWithWreckingBallGrabFlippedScript()
    : HookGrabBaseScript(kExcavatorWithWreckingBallGrabFlipped) {}

void HookGrabBaseScript::OnCreate() {
    hy::Scene* scene = gameObject()->scene();
    if (hy::GameObject* ltm = scene->Find("LapTimeManager"))
        LapTimeManager = ltm->GetComponent<LevelRegistry>();
    if (hy::GameObject* tm = scene->Find("TouchManager")) TouchManager = tm->GetComponent<Controls>();

    // The hook's own vehicle: the nearest ancestor with the vehicle's behaviour, so any
    // name works and a level may hold two of one kind; else the object of the usual name.
    hy::Component* vehicle = nullptr;
    // The search begins at the parent, so a vehicle behaviour on the hook object itself is not
    // considered. It stops at the first match.
    for (hy::GameObject* o = gameObject()->parent(); o && !vehicle; o = o->parent())
        vehicle = o->GetComponentByTypeName(traits_.vehicleType);
    if (!vehicle && traits_.vehicleObject)
        if (hy::GameObject* named = scene->Find(traits_.vehicleObject))
            vehicle = named->GetComponentByTypeName(traits_.vehicleType);
    // The cast gives null both when nothing was found and when the component found is not a
    // BaseCarScript, so one warning below covers both cases.
    ParentScript = dynamic_cast<BaseCarScript*>(vehicle);
    const std::string where = traits_.vehicleObject
                                  ? "an ancestor or the object '" + std::string(traits_.vehicleObject) + "'"
                                  : "an ancestor";
    if (!ParentScript)
        hy::Log::Warn("hook '" + gameObject()->name() + "': no " + traits_.vehicleType + " on " + where +
                      "; the hook does nothing");
    else if (!hookVehicle())
        hy::Log::Warn("hook '" + gameObject()->name() + "': " + traits_.vehicleType + " has no hook");
}

// HookVehicle and BaseCarScript are unrelated bases of the same vehicle, so only a dynamic_cast
// can cross from one to the other. A null ParentScript gives null.
HookVehicle* HookGrabBaseScript::hookVehicle() const { return dynamic_cast<HookVehicle*>(ParentScript.Get()); }

hy::Joint* HookGrabBaseScript::joint() const { return joint_.Get(); }

// Without a level registry the layer is looked up by its name instead, so attaching does not
// depend on the registry.
int HookGrabBaseScript::LayerItem() const {
    return LapTimeManager ? LapTimeManager->layerItem : hy::Layers::IndexOf("Item");
}

void HookGrabBaseScript::ShowGrabFace(bool closed) const {
    if (TouchManager) TouchManager->SetGrabFace(closed);
}

// Does nothing unless the row asks for the flag, the vehicle has a hook and that vehicle offers a
// flag to write to.
void HookGrabBaseScript::SetContactFlag(bool touching) {
    if (!traits_.contactFlag) return;
    if (HookVehicle* v = hookVehicle())
        if (bool* flag = v->HookContactFlag()) *flag = touching;
}

// The collision itself is ignored: a contact raises the flag whatever the layer of the other
// object.
void HookGrabBaseScript::OnCollisionEnter(const hy::Collision&) { SetContactFlag(true); }

// Any exit clears the flag, even while another collider still touches the hook.
void HookGrabBaseScript::OnCollisionExit(const hy::Collision&) { SetContactFlag(false); }

// Attaching is tried on stay rather than on enter, so a press that comes after the hook has
// already touched the item still works.
void HookGrabBaseScript::OnCollisionStay(const hy::Collision& c) {
    if (traits_.attaches) Attach(c);
}

// All conditions are tested before the first write, so a refused contact leaves the vehicle, the
// item and the grab object unchanged.
void HookGrabBaseScript::Attach(const hy::Collision& c) {
    BaseCarScript* vehicle = ParentScript.Get();
    HookVehicle* hook = hookVehicle();
    if (!vehicle || !hook || !vehicle->InputEnabled) return;
    if (c.Contacts().empty() || !c.other || !c.otherObject) return;
    if (c.otherObject->layer() != LayerItem() || !TouchManager || !TouchManager->BtnGrabItemTouched) return;
    // Stay reports repeat while the hook touches the item; without this test each of them would
    // add another joint during the same press.
    if (vehicle->ItemIsGrabbed) return;

    hy::GameObject* grab = hook->HookGrabObject();
    hy::Rigidbody* itemBody = c.other->attachedRigidbody();
    if (!grab || !grab->rigidbody() || !itemBody) return;  // nothing to join (scene data)

    vehicle->ItemIsGrabbed = true;
    // The collider's object and the body's object can differ. Item keeps the former, from which
    // ItemScriptOf climbs, and the joint uses the body.
    hy::GameObject* itemObject = c.other->gameObject();
    Item = itemObject;
    itemBody_ = itemBody;
    if (traits_.setsItemIsGrabbed)
        if (BaseItemScript* item = ItemScriptOf(itemObject)) item->IsGrabbed = true;

    // The contact point in the space of the item body's object, where the joint holds it.
    const hy::Vec2 connected = itemBody->gameObject()->transform().InverseTransformPoint(c.Contacts().front().point);
    hy::Joint* added = nullptr;
    if (traits_.joint == HookJointKind::Distance) {
        auto* rope = grab->AddComponent<hy::DistanceJoint>();
        // The automatic length is switched off so that the joint keeps the fixed 0.05 m set on the
        // next line.
        rope->autoConfigureDistance = false;
        rope->distance = kDistance;
        added = rope;
    } else {
        added = grab->AddComponent<hy::HingeJoint>();
    }
    // The two anchors are in different spaces: for a crane, (0, -1.15) on Grab is tied to the
    // contact point in the item body's space. Automatic configuration is off so that this point is
    // kept, and MarkDirty follows once all the fields are set.
    added->connectedBody = itemBody;
    added->autoConfigureConnectedAnchor = false;
    added->connectedAnchor = connected;
    added->anchor = traits_.anchor;
    added->MarkDirty();
    joint_ = added;

    ShowGrabFace(true);
    // Remembers which press attached the item, so that OnFrame can tell it from the next one.
    TouchIdCheck = TouchManager->TouchIdGrabItem;
}

void HookGrabBaseScript::OnFrame() {
    BaseCarScript* vehicle = ParentScript.Get();
    if (!vehicle || !vehicle->InputEnabled || !vehicle->ItemIsGrabbed) return;
    // If the item was attached at count 7, holding the button keeps the count at 7 and this
    // returns; the next press makes it 8 and the release goes ahead.
    if (!TouchManager || !TouchManager->BtnGrabItemTouched || TouchManager->TouchIdGrabItem == TouchIdCheck) return;

    vehicle->ItemIsGrabbed = false;
    if (traits_.setsItemIsGrabbed)
        if (BaseItemScript* item = ItemScriptOf(Item.Get())) item->IsGrabbed = false;
    // The handle is reset along with the destruction, so joint() reports an empty hook at once.
    if (hy::Joint* j = joint_.Get()) gameObject()->scene()->Destroy(j);
    joint_.Reset();

    // The item leaves with the hook's sideways swing and its own fall.
    if (hy::Rigidbody* item = itemBody_.Get()) {
        const hy::Rigidbody* own = nullptr;
        // Takes the nearest body from the hook object upwards. If there is none, the item keeps
        // its own horizontal speed.
        for (hy::GameObject* o = gameObject(); o && !own; o = o->parent()) own = o->rigidbody();
        const float hookVx = own ? own->velocity().x : item->velocity().x;
        // With the hook at x speed 1.5 and the item at (0.2, -3), the item leaves with (1.5, -3).
        item->SetVelocity({hookVx, item->velocity().y});
    }
    ShowGrabFace(false);
    // Without this, a button still held and an item still touching the hook would meet Attach's
    // conditions again at the next stay report.
    if (traits_.clearsGrabFlagOnRelease) TouchManager->BtnGrabItemTouched = false;
}

// A new member needs a line here besides its row and constructor. HookGrabBaseScript is not
// listed, since its protected constructor keeps it from being created on its own.
void RegisterHookGrabComponents() {
    using hy::ComponentRegistry;
    ComponentRegistry::Register<ExcavatorWithHookGrabScript>();
    ComponentRegistry::Register<ExcavatorWithHookGrabFlippedScript>();
    ComponentRegistry::Register<ExcavatorWithTelescopeGrabScript>();
    ComponentRegistry::Register<ExcavatorWithTelescopeGrabFlippedScript>();
    ComponentRegistry::Register<CraneWithHookGrabScript>();
    ComponentRegistry::Register<CraneWithHookGrabFlippedScript>();
    ComponentRegistry::Register<DroneWithHookScript>();
    ComponentRegistry::Register<ExcavatorWithWreckingBallGrabScript>();
    ComponentRegistry::Register<ExcavatorWithWreckingBallGrabFlippedScript>();
}

}  // namespace game
