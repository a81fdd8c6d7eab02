// The hook grab on the shipped hooks of the excavators with hook and telescopic arm and of
// the cranes: what attaches (items only, grab button held, the first one), the joint and
// its anchor, the press that attaches cannot release, the next press does, the item's
// IsGrabbed on the telescopes, the crane members clearing the grab flag, the released
// item's velocity, and an item left hanging while another vehicle is active.
#include <cmath>
#include <string>
#include <vector>

#include "game/level/base_item.h"
#include "game/vehicles/excavator_grab.h"
#include "game/vehicles/hook_grab.h"
#include "platform/ui/ui.h"
#include "tests/fixtures/vehicle_fixture.h"

namespace vehicles3 {
namespace {

using game::HookGrabBaseScript;
using game::HookJointKind;

// A hook grab member on its shipped vehicle: the prefab and the scene object name the
// member looks up, the hook's point (in Grab's space) under which items are placed, the
// keys that raise and lower the hook.
struct Member {
    const char* prefab;
    const char* name;
    const char* memberType;
    HookJointKind joint;
    hy::Vec2 anchor;
    bool telescope;     // the item's IsGrabbed follows the hook
    bool clearsFlag;    // a release clears BtnGrabItemTouched
};
const Member kMembers[] = {
    {"ExcavatorWithHook", "excavatorWithHook", "ExcavatorWithHookGrabScript", HookJointKind::Distance,
     {0.0f, -1.35f}, false, false},
    {"ExcavatorWithHookFlipped", "vFlippedExcavatorWithHook", "ExcavatorWithHookGrabFlippedScript",
     HookJointKind::Distance, {0.0f, -1.35f}, false, false},
    {"ExcavatorWithTelescope", "excavatorWithTelescope", "ExcavatorWithTelescopeGrabScript", HookJointKind::Hinge,
     {0.0f, -1.1f}, true, false},
    {"ExcavatorWithTelescopeFlipped", "vFlippedExcavatorWithTelescope", "ExcavatorWithTelescopeGrabFlippedScript",
     HookJointKind::Hinge, {0.0f, 1.35f}, true, false},
    {"CraneWithHook", "crane", "CraneWithHookGrabScript", HookJointKind::Hinge, {0.0f, -1.15f}, false, true},
    {"CraneWithHookFlipped", "crane", "CraneWithHookGrabFlippedScript", HookJointKind::Hinge, {0.0f, -1.15f}, false,
     true},
};

class HookGrabTest : public game::testing::VehicleFixture {
protected:
    // The member's vehicle with a crate (an item) and a box on the "Default" layer, both
    // far away; a truck as a second vehicle of the level.
    void EnterWith(const Member& m) {
        member_ = &m;
        Enter({{m.prefab, m.name, 0, 0}, {"Crate1Light", "crate", 40, 0.5f}, {"Crate1Light", "crate2", 44, 0.5f},
               {"Truck", "truck", -30, 0}},
              {.items = {"crate", "crate2"},
               .extraObjects = R"(, {"name": "box", "position": [50, 0.5], "components": [{"type": "Rigidbody", "mass": 12},
                   {"type": "BoxCollider", "size": [1, 1], "friction": 0.6}]})"});
        vehicle_ = Get<game::BaseCarScript>(m.name);
        ASSERT_NE(vehicle_, nullptr);
        hook_ = dynamic_cast<game::HookVehicle*>(vehicle_);
        ASSERT_NE(hook_, nullptr);
        grab_ = hook_->HookGrabObject();
        ASSERT_NE(grab_, nullptr);
        hookGrab_ = grab_->GetComponent<HookGrabBaseScript>();
        ASSERT_NE(hookGrab_, nullptr);
        ASSERT_STREQ(hookGrab_->TypeName(), m.memberType);
        ASSERT_EQ(hookGrab_->ParentScript.Get(), vehicle_);
        ASSERT_TRUE(vehicle_->InputEnabled);
        Frames(10);
    }
    hy::Vec2 HookPoint() const { return grab_->transform().TransformPoint(member_->anchor); }
    hy::Collider& ColliderOf(const std::string& name) { return *Find(name)->GetComponent<hy::Collider>(); }

    // Raises the hook, puts `name` on the ground under it, lowers the hook until it
    // touches it. Returns whether it does.
    bool LowerOnto(const std::string& name) {
        Hold(false, {"w"}, {});
        for (int i = 0; i < 200 && HookPoint().y < 1.6f; ++i) Frames(1);
        ReleaseAll();
        Frames(5);
        Find(name)->transform().SetPosition(hy::Vec2{HookPoint().x, 0.5f});
        Frames(15);
        Hold(false, {"s"}, {});
        bool touching = false;
        for (int i = 0; i < 300 && !touching; ++i) {
            Frames(1);
            touching = Touching(*grab_, ColliderOf(name));
        }
        ReleaseAll();
        Frames(2);
        return touching && Touching(*grab_, ColliderOf(name));
    }
    // Presses the grab button and presses the hook on until the item hangs on it.
    bool PressAndTake() {
        GrabPressed();
        hy::Input::SetKey("s", true);
        for (int i = 0; i < 60 && !vehicle_->ItemIsGrabbed; ++i) Frames(1);
        hy::Input::SetKey("s", false);
        return vehicle_->ItemIsGrabbed;
    }
    // The joint of the member's kind that the hook grab added on Grab, if any.
    hy::Joint* Added() const { return hookGrab_->joint(); }
    std::string Face() { return Find("GrabFace")->GetComponent<hy::Image>()->sprite.name; }
    bool IsGrabbed(const std::string& name) { return Get<game::BaseItemScript>(name)->IsGrabbed; }

    const Member* member_ = nullptr;
    game::BaseCarScript* vehicle_ = nullptr;
    game::HookVehicle* hook_ = nullptr;
    hy::GameObject* grab_ = nullptr;
    HookGrabBaseScript* hookGrab_ = nullptr;
};

// Touching something that is not an item, or an item without the grab button held,
// attaches nothing; with the button held the item hangs on a joint of the member's kind
// at the member's anchor; the press that attached cannot release it (however long it is
// held), the next press does.
TEST_F(HookGrabTest, AttachesItemsWhileHeldAndReleasesOnTheNextPress) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.prefab);
        EnterWith(m);
        // A box on the Default layer, the button held: nothing.
        ASSERT_TRUE(LowerOnto("box"));
        GrabPressed();
        Frames(10);
        EXPECT_FALSE(vehicle_->ItemIsGrabbed);
        EXPECT_EQ(Added(), nullptr);
        GrabReleased();
        Find("box")->transform().SetPosition(hy::Vec2{50.0f, 0.5f});

        // The crate, the button not held: nothing.
        ASSERT_TRUE(LowerOnto("crate"));
        Frames(10);
        EXPECT_FALSE(vehicle_->ItemIsGrabbed);
        EXPECT_EQ(Added(), nullptr);
        EXPECT_FALSE(IsGrabbed("crate"));

        // Held: attached in the next contact report.
        GrabPressed();
        hy::Input::SetKey("s", true);  // pressing on
        for (int i = 0; i < 60 && !vehicle_->ItemIsGrabbed; ++i) Frames(1);
        hy::Input::SetKey("s", false);
        ASSERT_TRUE(vehicle_->ItemIsGrabbed);
        EXPECT_EQ(hookGrab_->Item.Get(), Find("crate"));
        EXPECT_EQ(hookGrab_->TouchIdCheck, Tm().TouchIdGrabItem);
        EXPECT_EQ(Face(), "icon-truck") << "closed face";
        EXPECT_EQ(IsGrabbed("crate"), m.telescope);
        hy::Joint* j = Added();
        ASSERT_NE(j, nullptr);
        EXPECT_EQ(j->gameObject(), grab_);
        EXPECT_EQ(j->connectedBody.Get(), Find("crate")->GetComponent<hy::Rigidbody>());
        EXPECT_FALSE(j->autoConfigureConnectedAnchor);
        EXPECT_NEAR(j->anchor.x, m.anchor.x, 1e-6);
        EXPECT_NEAR(j->anchor.y, m.anchor.y, 1e-6);
        if (m.joint == HookJointKind::Distance) {
            auto* rope = dynamic_cast<hy::DistanceJoint*>(j);
            ASSERT_NE(rope, nullptr);
            EXPECT_FLOAT_EQ(rope->distance, 0.05f);
        } else {
            EXPECT_NE(dynamic_cast<hy::HingeJoint*>(j), nullptr);
        }

        // Held on: the same press never releases. Lifting carries the crate.
        const float crateY = Find("crate")->transform().Position().y;
        Hold(false, {"w"}, {});
        Tm().BtnGrabItemTouched = true;
        Frames(60);
        ReleaseAll();
        EXPECT_TRUE(vehicle_->ItemIsGrabbed);
        EXPECT_GT(Find("crate")->transform().Position().y, crateY + 0.5f) << "the crate hangs on the hook";

        // The next press lets go.
        GrabReleased();
        Frames(2);
        EXPECT_TRUE(vehicle_->ItemIsGrabbed) << "releasing the button does nothing";
        GrabPressed();
        Frames(1);
        EXPECT_FALSE(vehicle_->ItemIsGrabbed);
        EXPECT_FALSE(IsGrabbed("crate"));
        EXPECT_EQ(Added(), nullptr);
        EXPECT_EQ(Face(), "icon-van") << "open face";
        EXPECT_EQ(Tm().BtnGrabItemTouched, !m.clearsFlag);
        EXPECT_EQ(hookGrab_->Item.Get(), Find("crate")) << "Item is kept after the release";
        std::vector<hy::Joint*> joints;
        grab_->GetComponents(joints);
        for (hy::Joint* left : joints) EXPECT_NE(left->connectedBody.Get(), Find("crate")->rigidbody());
        GrabReleased();
        Frames(40);
        EXPECT_LT(Find("crate")->transform().Position().y, 0.7f) << "the crate fell";
    }
}

// After a release the excavator and telescope members keep the held button's flag, so a
// hook still touching the item takes it again in the next contact report, with the same
// press count (and the same press does not release it again); the crane members clear the
// flag, so the held press takes nothing more.
TEST_F(HookGrabTest, HeldPressReattachesOnExcavatorsOnly) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.prefab);
        EnterWith(m);
        ASSERT_TRUE(LowerOnto("crate"));
        ASSERT_TRUE(PressAndTake());
        GrabReleased();
        GrabPressed();
        const int32_t count = Tm().TouchIdGrabItem;
        Frames(1);
        ASSERT_FALSE(vehicle_->ItemIsGrabbed) << "released";
        // The hook still touches the crate: the contact as the physics reports it.
        hy::Collision c;
        c.other = &ColliderOf("crate");
        c.otherObject = Find("crate");
        c.otherRigidbody = Find("crate")->rigidbody();
        c.AddContact({HookPoint(), {0.0f, -1.0f}});
        hookGrab_->OnCollisionStay(c);
        EXPECT_EQ(vehicle_->ItemIsGrabbed, !m.clearsFlag);
        Frames(10);
        EXPECT_EQ(vehicle_->ItemIsGrabbed, !m.clearsFlag) << "the same press does not release it again";
        if (!m.clearsFlag) {
            EXPECT_EQ(hookGrab_->TouchIdCheck, count);
            EXPECT_NE(Added(), nullptr);
        }
    }
}

// While the grab button is held and an item hangs on the hook, other items touching the
// hook attach nothing.
TEST_F(HookGrabTest, OnlyTheFirstItemAttaches) {
    EnterWith(kMembers[0]);
    ASSERT_TRUE(LowerOnto("crate"));
    ASSERT_TRUE(PressAndTake());
    hy::Joint* first = Added();
    // A contact with the second crate reported while the first one hangs.
    hy::Collision c;
    c.other = &ColliderOf("crate2");
    c.otherObject = Find("crate2");
    c.otherRigidbody = Find("crate2")->rigidbody();
    c.AddContact({Find("crate2")->transform().Position().xy(), {0.0f, 1.0f}});
    hookGrab_->OnCollisionStay(c);
    Frames(1);
    EXPECT_EQ(Added(), first);
    EXPECT_EQ(hookGrab_->Item.Get(), Find("crate"));
    std::vector<hy::Joint*> joints;
    grab_->GetComponents(joints);
    for (hy::Joint* j : joints) EXPECT_NE(j->connectedBody.Get(), Find("crate2")->rigidbody());
}

// The released item takes the hook's horizontal velocity and keeps its own vertical one.
TEST_F(HookGrabTest, ReleasedItemTakesTheHooksSidewaysVelocity) {
    for (const Member& m : kMembers) {
        SCOPED_TRACE(m.prefab);
        EnterWith(m);
        ASSERT_TRUE(LowerOnto("crate"));
        ASSERT_TRUE(PressAndTake());
        GrabReleased();
        GrabPressed();
        // The release step (each frame) with these velocities.
        grab_->rigidbody()->SetVelocity({2.5f, 1.0f});
        Find("crate")->rigidbody()->SetVelocity({-0.3f, -1.7f});
        hookGrab_->OnFrame();
        EXPECT_FALSE(vehicle_->ItemIsGrabbed);
        const hy::Vec2 v = Find("crate")->rigidbody()->velocity();
        EXPECT_NEAR(v.x, 2.5f, 1e-4);
        EXPECT_NEAR(v.y, -1.7f, 1e-4);
    }
}

// Switching to another vehicle leaves the item hanging: the grab button neither releases
// it nor takes another one until the vehicle is active again.
TEST_F(HookGrabTest, ItemStaysOnTheHookWhileAnotherVehicleIsActive) {
    EnterWith(kMembers[2]);  // the telescope, whose item shows IsGrabbed
    ASSERT_TRUE(LowerOnto("crate"));
    ASSERT_TRUE(PressAndTake());
    GrabReleased();
    Tm().SetInputButtonsAndSetCamera(11);  // the truck
    ASSERT_FALSE(vehicle_->InputEnabled);
    GrabPressed();
    Frames(10);
    GrabReleased();
    EXPECT_TRUE(vehicle_->ItemIsGrabbed);
    EXPECT_TRUE(IsGrabbed("crate"));
    EXPECT_NE(Added(), nullptr);

    Tm().SetInputButtonsAndSetCamera(vehicle_->Id);
    Frames(1);
    EXPECT_TRUE(vehicle_->ItemIsGrabbed) << "becoming active releases nothing";
    GrabPressed();
    Frames(1);
    EXPECT_FALSE(vehicle_->ItemIsGrabbed);
    EXPECT_FALSE(IsGrabbed("crate"));
}

}  // namespace
// Each hook belongs to its own vehicle whatever the vehicles are called, so a level can
// hold two of one kind (the shipped names are not needed).
TEST_F(HookGrabTest, EachHookFindsItsOwnVehicleByAnyName) {
    for (const char* prefab : {"ExcavatorWithHookFlipped", "ExcavatorWithTelescopeFlipped", "ExcavatorWithHook"}) {
        SCOPED_TRACE(prefab);
        Enter({{prefab, "left", 0, 0}, {prefab, "right", 20, 0}});
        for (const char* name : {"left", "right"}) {
            auto* vehicle = Get<game::BaseCarScript>(name);
            ASSERT_NE(vehicle, nullptr);
            auto* hook = dynamic_cast<game::HookVehicle*>(vehicle);
            ASSERT_NE(hook, nullptr);
            ASSERT_NE(hook->HookGrabObject(), nullptr);
            EXPECT_EQ(hook->HookGrabObject()->GetComponent<HookGrabBaseScript>()->ParentScript.Get(), vehicle) << name;
        }
    }
}

}  // namespace vehicles3
