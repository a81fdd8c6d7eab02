// The trailer's back door latch, the trailer hitched behind a truck, and the forklift's
// checking collider that follows the fork.
#include <cmath>
#include <string>

#include "game/level/base_item.h"
#include "game/vehicles/forklift.h"
#include "game/vehicles/trailer.h"
#include "tests/fixtures/vehicle_fixture.h"

namespace vehicles2 {
namespace {

class TrailerForkTest : public game::testing::VehicleFixture {
protected:
    // A door on a hinge to a fixed post, without gravity, that the test turns itself.
    void EnterDoor(int type, float lower, float upper, float motorSpeed) {
        const std::string text = R"({"objects": [
            {"name": "Post", "position": [0, 5], "components": [{"type": "Rigidbody", "bodyType": "static"},
                {"type": "BoxCollider", "size": [0.2, 0.2]}]},
            {"name": "Door", "position": [0, 5], "components": [
                {"type": "Rigidbody", "mass": 3, "useAutoMass": false, "centerOfMass": [0, -0.4], "gravityScale": 0},
                {"type": "BoxCollider", "size": [0.1, 0.8], "offset": [0, -0.4]},
                {"type": "HingeJoint", "connectedBody": "Post", "useLimits": true, "lowerAngle": )" +
                                 std::to_string(lower) + R"(, "upperAngle": )" + std::to_string(upper) + R"(,
                 "useMotor": false, "motorSpeed": )" + std::to_string(motorSpeed) + R"(, "maxMotorTorque": 200},
                {"type": "TrailerBackDoorScript", "backDoorType": )" + std::to_string(type) + R"(}]}]})";
        EnterText(text);
    }
    game::TrailerBackDoorScript& Door() { return *Get<game::TrailerBackDoorScript>("Door"); }
    hy::HingeJoint& Hinge() { return *Find("Door")->GetComponent<hy::HingeJoint>(); }
    // Turns the door (its hinge angle grows with a clockwise turn) for one frame.
    void Turn(float degreesPerSecond) {
        Find("Door")->GetComponent<hy::Rigidbody>()->SetAngularVelocity(degreesPerSecond);
        Frames(1);
    }
};

// Type 0 closes with a rising angle and latches past upper - 3; type 1 (the mirrored door,
// its limits given from the larger number) closes with a falling angle and latches below
// upper + 3. A latched door keeps 5 degrees of play at its closed end, is held by its
// motor, and never opens again.
TEST_F(TrailerForkTest, BackDoorsLatchAtTheirAnglesAndNeverUnlatch) {
    struct Case {
        int type;
        float lower, upper, motorSpeed;
        float closing;  // door turn that closes it, deg/s
        float latchedMin, latchedMax;
    };
    const Case cases[] = {
        {0, -20, 60, 30, -90, 55, 60},
        {1, 20, -60, -30, 90, -60, -55},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("type " + std::to_string(c.type));
        EnterDoor(c.type, c.lower, c.upper, c.motorSpeed);
        float last = Hinge().jointAngle();
        int frames = 0;
        while (!Door().closed && frames++ < 200) {
            EXPECT_TRUE(c.type == 0 ? last <= c.upper - 3 : last >= c.upper + 3) << "not latched early";
            Turn(c.closing);
            last = Hinge().jointAngle();
        }
        ASSERT_TRUE(Door().closed);
        EXPECT_TRUE(c.type == 0 ? last > c.upper - 3 : last < c.upper + 3) << last;
        EXPECT_FLOAT_EQ(Hinge().limits().min, c.upper + (c.type == 0 ? -5.0f : 5.0f)) << "the lower limit moves";
        EXPECT_FLOAT_EQ(Hinge().limits().max, c.upper) << "the upper limit stays";
        EXPECT_TRUE(Hinge().useMotor);
        EXPECT_FLOAT_EQ(Hinge().motor().motorSpeed, c.motorSpeed);
        // Pushed open again and again: it stays latched, within its play.
        for (int i = 0; i < 60; ++i) {
            Turn(-c.closing);
            EXPECT_TRUE(Door().closed);
            const float a = Hinge().jointAngle();
            EXPECT_GE(a, c.latchedMin - 1.5f);
            EXPECT_LE(a, c.latchedMax + 1.5f);
        }
        EXPECT_FLOAT_EQ(Hinge().limits().min, c.upper + (c.type == 0 ? -5.0f : 5.0f));
        EXPECT_FLOAT_EQ(Hinge().limits().max, c.upper);
    }
}

TEST_F(TrailerForkTest, BackDoorsOfOtherTypesNeverLatch) {
    for (int type : {2, -1, 7}) {
        SCOPED_TRACE(type);
        EnterDoor(type, -20, 60, 30);
        for (int i = 0; i < 60; ++i) Turn(-120);  // all the way to the upper limit, and held there
        EXPECT_NEAR(Hinge().jointAngle(), 60.0f, 1.5f);
        for (int i = 0; i < 60; ++i) Turn(120);
        EXPECT_NEAR(Hinge().jointAngle(), -20.0f, 1.5f) << "it swings freely";
        EXPECT_FALSE(Door().closed);
        EXPECT_FALSE(Hinge().useMotor);
        EXPECT_FLOAT_EQ(Hinge().limits().min, -20.0f);
        EXPECT_FLOAT_EQ(Hinge().limits().max, 60.0f);
    }
}

// The shipped trailer: hitched behind a truck it follows it, carries a crate in its load
// area (Id 27), rolls freely (its wheels never lock), and its back door falls shut and
// latches.
TEST_F(TrailerForkTest, TrailerHitchedToATruckCarriesItsLoad) {
    // Truck body rear at x -2.5, its frame at 1.05: the drawbar eye goes just behind it.
    const float eyeX = 3.15f;
    Enter({{"Truck", "truck", 0, 0},
           {"Trailer", "trailer", -2.7f - eyeX, 0,
            R"("set": {"Body/HingeJoint": {"enabled": true, "connectedBody": "truck/Body"}})"},
           {"Crate1Light", "crate", -2.7f - eyeX - 0.2f, 1.65f}},
          {.items = {"crate"}, .others = {"trailer"}});
    auto* trailer = Get<game::TrailerScript>("trailer");
    auto* truck = Get<game::BaseCarScript>("truck");
    ASSERT_EQ(trailer->Id, 27);
    EXPECT_FALSE(trailer->InputEnabled);
    auto* door = Get<game::TrailerBackDoorScript>("trailer/BackDoor");
    ASSERT_NE(door, nullptr);
    Frames(60);
    EXPECT_TRUE(door->closed) << "the door fell shut and latched";
    EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(27));
    const float gap0 = truck->rb->position().x - trailer->rb->position().x;

    Hold(false, {"d"}, {});
    Frames(150);
    const float moved = trailer->rb->position().x - (-2.7f - eyeX);
    EXPECT_GT(moved, 5.0f) << "the trailer follows the truck";
    EXPECT_NEAR(truck->rb->position().x - trailer->rb->position().x, gap0, 0.3f) << "hitched";
    for (const auto& w : trailer->Wheels)
        EXPECT_EQ(w->GetComponent<hy::Rigidbody>()->constraints(), hy::kConstraintsNone);
    EXPECT_LT(std::fabs(trailer->Wheels[0]->GetComponent<hy::Rigidbody>()->angularVelocity()), 1200.0f);
    EXPECT_GT(std::fabs(trailer->Wheels[0]->GetComponent<hy::Rigidbody>()->angularVelocity()), 100.0f) << "it rolls";
    EXPECT_NEAR(trailer->RimFrontWheel->transform().Position().x, trailer->Wheels[0]->transform().Position().x, 1e-4);
    EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(27)) << "the crate rode along";
    EXPECT_TRUE(door->closed);
}

// The follower copies the fork's vertical travel onto its own height and nothing else.
TEST_F(TrailerForkTest, FollowerTracksOnlyTheVerticalTravel) {
    EnterText(R"({"objects": [
        {"name": "Lift", "position": [2, 1, 3]},
        {"name": "Checker", "position": [-4, 0.5, 7], "components": [
            {"type": "ColliderForCheckingForkliftScript", "Lift": "Lift"}]}]})");
    auto* follower = Get<game::ColliderForCheckingForkliftScript>("Checker");
    EXPECT_FLOAT_EQ(follower->InitialYPosForLift, 1.0f);
    EXPECT_FLOAT_EQ(follower->InitialYPosForThis, 0.5f);
    Find("Lift")->transform().SetPosition(hy::Vec3(9, 2.75f, -5));
    Frames(1);
    const hy::Vec3 p = Find("Checker")->transform().Position();
    EXPECT_FLOAT_EQ(p.x, -4.0f);
    EXPECT_FLOAT_EQ(p.y, 2.25f);
    EXPECT_FLOAT_EQ(p.z, 7.0f);
    Find("Lift")->transform().SetPosition(hy::Vec3(2, 0.25f, 3));
    Frames(1);
    EXPECT_FLOAT_EQ(Find("Checker")->transform().Position().y, -0.25f);
}

// On the forklift: the checking collider rises and falls with the fork and rides along
// with the body, so a pallet carried on the raised fork counts as loaded (Id 8).
TEST_F(TrailerForkTest, ForkliftLoadAreaFollowsTheFork) {
    for (const char* prefab : {"Forklift", "ForkliftFlipped"}) {
        SCOPED_TRACE(prefab);
        const bool flipped = std::string(prefab).find("Flipped") != std::string::npos;
        const float side = flipped ? -1.0f : 1.0f;
        // The pallet sits on the fork, against the backrest.
        Enter({{prefab, "forklift", 0, 0}, {"PalletSpecial", "pallet", side * 2.42f, 0.36f}}, {.items = {"pallet"}});
        auto* forklift = Get<game::ForkliftBaseScript>("forklift");
        hy::GameObject* area = Find("forklift/Body/LoadArea");
        ASSERT_NE(area, nullptr);
        Frames(20);
        EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(forklift->Id));
        auto localX = [&] { return forklift->Car->transform().InverseTransformPoint(area->transform().Position().xy()).x; };
        const float lift0 = forklift->Lift->transform().Position().y, area0 = area->transform().Position().y;
        const float x0 = localX();
        Hold(false, {"w"}, {});
        Frames(90);
        const float rise = forklift->Lift->transform().Position().y - lift0;
        EXPECT_GT(rise, 1.5f);
        EXPECT_NEAR(area->transform().Position().y - area0, rise, 0.05f) << "the area rises with the fork";
        EXPECT_NEAR(localX(), x0, 0.05f) << "and stays over the fork";
        EXPECT_GT(Find("pallet")->transform().Position().y, 1.8f);
        EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(forklift->Id)) << "carried up: still loaded";
        Hold(false, {flipped ? "a" : "d"}, {});
        Frames(30);
        EXPECT_NEAR(localX(), x0, 0.05f) << "driving carries the area along";
        Hold(false, {"s"}, {});
        Frames(90);
        EXPECT_NEAR(area->transform().Position().y - area0, forklift->Lift->transform().Position().y - lift0, 0.05f);
        EXPECT_TRUE(Ltm().CheckIfAllItemsAreInsideThisCarsCheckingCollider(forklift->Id));
    }
}

}  // namespace
}  // namespace vehicles2
