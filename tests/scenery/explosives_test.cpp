// Explosive crates and concrete blocks, hit by real bodies in a real Box2D world. Crate
// and projectile float without gravity, so the relative speed at first touch is exactly
// the projectile's launch speed.
#include <algorithm>
#include <vector>

#include "game/scenery/camera_script.h"
#include "game/scenery/concrete_block.h"
#include "game/scenery/explosives.h"
#include "game/scenery/stone_wall.h"
#include "game/scenery/hinged_part.h"
#include "tests/scenery/scenery_fixture.h"

namespace scenery_tests {
namespace {

/// A ball of 20 kg at (x, y), flying at `vx` without gravity.
std::string Projectile(const std::string& name, float x, float y, float vx, const std::string& layer = "Default",
                       const std::string& tag = "Untagged") {
    return R"({"name": ")" + name + R"(", "layer": ")" + layer + R"(", "tag": ")" + tag + R"(", "position": [)" +
           std::to_string(x) + ", " + std::to_string(y) + R"(], "components": [
               {"type": "Rigidbody", "mass": 20, "useAutoMass": false, "gravityScale": 0, "velocity": [)" +
           std::to_string(vx) + R"(, 0]}, {"type": "CircleCollider", "radius": 0.3}]})";
}

class ExplosivesTest : public SceneryTest {
protected:
    // A crate of prefab `prefab` floating at (0, 10), and a projectile from the left.
    void Shoot(const std::string& prefab, float speed, const std::string& layer = "Default",
               const std::string& tag = "Untagged") {
        Level(1, 1,
              Prefab(prefab, "tnt", 0, 10, R"(, "set": {"Rigidbody": {"gravityScale": 0}})") + "," +
                  Projectile("ball", -3, 10, speed, layer, tag),
              R"("tnt")");
    }
    game::ExplosiveItemScript& Crate() { return *Get<game::ExplosiveItemScript>("tnt"); }
    hy::AudioSource& Sound() { return *Crate().ExplosionSoundAudioSource; }
    // Runs until the ball has hit the crate and flown on (at most 40 frames), or only
    // until the crate has exploded.
    void Fly(bool untilExplosion = false) {
        for (int i = 0; i < 40 && !(untilExplosion && Crate().ItemIsDestroyed); ++i) Frames(1);
    }
};

struct HitCase {
    const char* prefab;
    float speed;
    const char* layer;
    const char* tag;
    bool explodes;
};

TEST_F(ExplosivesTest, WhichHitsBlowTheCrateUp) {
    const HitCase cases[] = {
        // The crate: squared relative speed above 82.5 (9.08 m/s); the hook layer never counts.
        {"ExplosiveCrate", 9.05f, "Default", "Untagged", false},
        {"ExplosiveCrate", 9.12f, "Default", "Untagged", true},
        {"ExplosiveCrate", 30.0f, "hook", "Untagged", false},
        {"ExplosiveCrate", 30.0f, "Default", "hook", true},
        // The special crate: above 4.5 m/s; the "hook" tag never counts, the layer does.
        {"ExplosiveCrateSpecial", 4.45f, "Default", "Untagged", false},
        {"ExplosiveCrateSpecial", 4.55f, "Default", "Untagged", true},
        {"ExplosiveCrateSpecial", 30.0f, "Default", "hook", false},
        {"ExplosiveCrateSpecial", 30.0f, "hook", "Untagged", true},
    };
    for (const HitCase& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " at " + std::to_string(c.speed) + " from " + c.layer + "/" + c.tag);
        Shoot(c.prefab, c.speed, c.layer, c.tag);
        Fly();
        EXPECT_EQ(Crate().ItemIsDestroyed, c.explodes);
        EXPECT_EQ(Get<hy::SpriteRenderer>("tnt")->enabled(), !c.explodes);
        EXPECT_EQ(Get<hy::Collider>("tnt")->enabled(), !c.explodes);
        EXPECT_EQ(Cam().CameraIsShaking, c.explodes);
        EXPECT_EQ(Car("car").InputEnabled, !c.explodes);
    }
}

TEST_F(ExplosivesTest, TheExplosionEndsInTheFailDialog) {
    Shoot("ExplosiveCrate", 12.0f);
    Fly(true);
    ASSERT_TRUE(Crate().ItemIsDestroyed);
    for (const auto& corner : Crate().ListOfColliders) EXPECT_FALSE(corner->GetComponent<hy::Collider>()->enabled());
    EXPECT_TRUE(Find("tnt")->FindChild("Explosion")->activeSelf());
    EXPECT_FALSE(FailDialogShown());
    Frames(30);  // the shake lasts 0.6 s of game time
    EXPECT_TRUE(FailDialogShown());
    EXPECT_EQ(app_->result().kind, hy::RunResult::Kind::Fail);
    EXPECT_FALSE(Find("tnt")->FindChild("Explosion")->activeSelf()) << "the burst is over";
}

TEST_F(ExplosivesTest, NothingExplodesAfterTheGoal) {
    for (const char* prefab : {"ExplosiveCrate", "ExplosiveCrateSpecial"}) {
        SCOPED_TRACE(prefab);
        Shoot(prefab, 30.0f);
        Tm().LoadGoalDlg();
        Fly();
        EXPECT_FALSE(Crate().ItemIsDestroyed);
        EXPECT_FALSE(Cam().CameraIsShaking);
    }
}

// One explosion, one sound: later hits (reported here directly, since the crate has no
// collider left to be hit) neither sound again nor restart the shake.
TEST_F(ExplosivesTest, ACrateExplodesOnceWithOneSound) {
    Shoot("ExplosiveCrate", 12.0f);
    Fly(true);
    ASSERT_TRUE(Crate().ItemIsDestroyed);
    EXPECT_TRUE(Sound().IsPlaying());
    Frames(90);
    ASSERT_FALSE(Sound().IsPlaying());
    const float shake = Cam().ShakeTime;
    hy::Collision hit;
    hit.other = Get<hy::Collider>("ball");
    hit.otherObject = Find("ball");
    hit.otherRigidbody = &Body("ball");
    hit.relativeVelocity = {25.0f, 0.0f};
    Crate().OnCollisionEnter(hit);
    Frames(1);
    EXPECT_FALSE(Sound().IsPlaying());
    EXPECT_EQ(Cam().ShakeTime, shake);
}

struct SoundCase {
    const char* prefab;
    int musicOn;  // -1: no preference stored
    bool sounds;
};

// The crate sounds only for "MusicOn" 1 (unset reads as 1); the special crate unless it is 0.
TEST_F(ExplosivesTest, TheSoundFollowsTheMusicPreference) {
    const SoundCase cases[] = {{"ExplosiveCrate", -1, true},       {"ExplosiveCrate", 1, true},
                               {"ExplosiveCrate", 0, false},       {"ExplosiveCrate", 2, false},
                               {"ExplosiveCrateSpecial", -1, true}, {"ExplosiveCrateSpecial", 2, true},
                               {"ExplosiveCrateSpecial", 0, false}};
    for (const SoundCase& c : cases) {
        SCOPED_TRACE(std::string(c.prefab) + " MusicOn " + std::to_string(c.musicOn));
        if (c.musicOn < 0) hy::Prefs::DeleteKey("MusicOn");
        else hy::Prefs::SetInt("MusicOn", c.musicOn);
        Shoot(c.prefab, 12.0f);
        Fly(true);
        ASSERT_TRUE(Crate().ItemIsDestroyed);
        EXPECT_EQ(Sound().IsPlaying(), c.sounds);
    }
}

// Debris ------------------------------------------------------------------------------------

// What an exploded crate or a broken block leaves falls, settles on the ground and stays;
// it passes through vehicles; thrown over a pit it is gone once it has fallen far.
class DebrisTest : public SceneryTest {
protected:
    // Ground from x -20 to 20 at y 0, a vehicle body standing next to where things break.
    void Yard(const std::string& thing) {
        Level(1, 1,
              R"({"name": "Ground", "layer": "Ground", "components": [{"type": "Rigidbody", "bodyType": "static"},
                  {"type": "ChainCollider", "points": [[20, 0], [-20, 0]], "friction": 0.8}]},
                 {"name": "Van", "layer": "Vehicle", "position": [1.5, 1], "components": [
                  {"type": "Rigidbody", "bodyType": "static"}, {"type": "BoxCollider", "size": [2, 2]}]},)" +
                  thing);
    }
    std::vector<hy::GameObject*> Pieces(const std::string& prefab) {
        std::vector<hy::GameObject*> out;
        for (hy::GameObject* o : app_->scene()->Roots())
            if (o->name() == prefab) out.push_back(o);
        return out;
    }
    void ExpectSettledOnTheGround(const std::string& prefab, int count, float thrownFromY) {
        const auto pieces = Pieces(prefab);
        ASSERT_EQ(static_cast<int>(pieces.size()), count);
        float left = 1e9f, right = -1e9f;
        for (hy::GameObject* p : pieces) {
            const auto& body = *p->GetComponent<hy::Rigidbody>();
            EXPECT_EQ(p->layer(), hy::Layers::IndexOf("Debris"));
            EXPECT_LT(body.position().y, 0.3f) << "fell from " << thrownFromY << " onto the ground";
            EXPECT_GT(body.position().y, -0.05f);
            EXPECT_LT(body.velocity().Length(), 0.05f) << "settled";
            left = std::min(left, body.position().x);
            right = std::max(right, body.position().x);
        }
        EXPECT_GT(right - left, 1.0f) << "scattered, not in a heap";
    }
};

TEST_F(DebrisTest, AnExplodedCratesDebrisFallsAndSettles) {
    for (const char* prefab : {"ExplosiveCrate", "ExplosiveCrateSpecial"}) {
        SCOPED_TRACE(prefab);
        Yard(Prefab(prefab, "tnt", 0, 3, R"(, "set": {"Rigidbody": {"gravityScale": 0}})"));
        auto& crate = *Get<game::ExplosiveItemScript>("tnt");
        ASSERT_EQ(crate.Debris, "DebrisWood");
        EXPECT_TRUE(Pieces("DebrisWood").empty());
        crate.Explode();
        Frames(150);  // 5 s
        ExpectSettledOnTheGround("DebrisWood", crate.DebrisPieces, 3.0f);
        EXPECT_FALSE(Find("tnt")->FindChild("Explosion")->activeSelf()) << "the burst is over, the debris stays";
    }
}

TEST_F(DebrisTest, ABrokenBlocksDebrisFallsAndSettles) {
    Yard(Prefab("ConcreteBlock", "block", 0, 3));
    auto& block = *Get<game::BetoniHarkkoExplodingScript>("block");
    ASSERT_EQ(block.Debris, "DebrisConcrete");
    block.BreakBlock();
    Frames(150);
    ExpectSettledOnTheGround("DebrisConcrete", block.DebrisPieces, 3.0f);
}

TEST_F(DebrisTest, DebrisThrownOverAPitIsRemovedOnceFarDown) {
    Yard(Prefab("ConcreteBlock", "block", 40, 3));
    Get<game::BetoniHarkkoExplodingScript>("block")->BreakBlock();
    Frames(30);
    EXPECT_FALSE(Pieces("DebrisConcrete").empty());
    Frames(150);
    EXPECT_TRUE(Pieces("DebrisConcrete").empty());
}

// Concrete blocks ------------------------------------------------------------------------

class ConcreteTest : public SceneryTest {
protected:
    // A static block at (0, 10); the wrecking ball and another heavy ball wait off to the side.
    void Block() {
        Level(1, 1,
              Prefab("ConcreteBlock", "block", 0, 10) + "," + Projectile("wreckingBall", -3, 14, 0) + "," +
                  Projectile("other", -3, 18, 0),
              "", R"(, "block/BetoniHarkkoExplodingScript": {"WreckingBall": "wreckingBall"})");
    }
    // Sends `who` at the block at `speed` and lets it hit.
    void Hit(const std::string& who, float speed) {
        MoveTo(who, -3.0f, 10.0f);
        Body(who).SetVelocity({speed, 0.0f});
        Frames(12);
        MoveTo(who, -3.0f, who == "other" ? 18.0f : 14.0f);
        Frames(1);
    }
    game::BetoniHarkkoExplodingScript& B() { return *Get<game::BetoniHarkkoExplodingScript>("block"); }
};

TEST_F(ConcreteTest, TwoMediumHitsOrOneHardHitBreakTheBlock) {
    Block();
    Hit("wreckingBall", 9.0f);
    EXPECT_FALSE(B().Phase1) << "9 m/s does nothing";
    Hit("wreckingBall", 10.0f);
    EXPECT_TRUE(B().Phase1);
    EXPECT_FALSE(B().ItemIsDestroyed);
    EXPECT_EQ(Get<hy::SpriteRenderer>("block")->sprite.name, "BetoniHarkko2B");
    Hit("wreckingBall", 10.0f);
    EXPECT_TRUE(B().Phase2);
    EXPECT_TRUE(B().ItemIsDestroyed);
    EXPECT_FALSE(Get<hy::SpriteRenderer>("block")->enabled());
    EXPECT_FALSE(Get<hy::Collider>("block")->enabled());
    EXPECT_FALSE(Cam().CameraIsShaking) << "a broken block does not end the level";

    Block();
    Hit("wreckingBall", 15.0f);
    EXPECT_TRUE(B().Phase1 && B().Phase2 && B().ItemIsDestroyed);
    EXPECT_EQ(Get<hy::SpriteRenderer>("block")->sprite.name, "BetoniHarkko1") << "broken without cracking first";
}

TEST_F(ConcreteTest, HitsOfOtherObjectsDoNothing) {
    Block();
    Hit("other", 15.0f);
    Hit("other", 10.0f);
    Hit("other", 10.0f);
    EXPECT_FALSE(B().Phase1);
    EXPECT_FALSE(B().ItemIsDestroyed);
    EXPECT_TRUE(Get<hy::Collider>("block")->enabled());
}

// The stone wall: a 2 x 2 wall; the top block over a broken one drops, the other stays; the
// last broken block brings the hint and opens the barrier bound to the manager.
TEST_F(ConcreteTest, TheStoneWallManagerWatchesItsBlocks) {
    std::string blocks;
    const char* names[] = {"b00", "b10", "b01", "b11"};  // column, row
    for (int i = 0; i < 4; ++i)
        blocks += Prefab("ConcreteBlock", names[i], (i % 2) * 1.0f, 0.25f + (i / 2) * 0.5f) + ",";
    Level(1, 1,
          Ground() + "," + blocks + Prefab("LevelBarrier", "barrier", 6, 0) + "," +
              R"({"name": "Wall", "components": [{"type": "StoneWallManagerScript",
                  "ListOfBlocks": ["b00", "b10", "b01", "b11"], "WallDownText": "The wall is down.",
                  "onWallDown": "barrier/LevelBarrierScript.Open"}]})");
    auto block = [&](const char* n) { return Get<game::BetoniHarkkoExplodingScript>(n); };
    auto* wall = Get<game::StoneWallManagerScript>("Wall");
    block("b00")->BreakBlock();
    Frames(20);
    EXPECT_EQ(wall->BlocksDestroyed, 1);
    EXPECT_EQ(Body("b01").bodyType(), hy::BodyType::Dynamic);
    EXPECT_LT(T("b01").Position().y, 0.4f) << "dropped into the gap";
    EXPECT_EQ(Body("b11").bodyType(), hy::BodyType::Static);
    EXPECT_FALSE(wall->WallIsDown);
    for (const char* n : {"b10", "b01", "b11"}) block(n)->BreakBlock();
    Frames(1);
    EXPECT_TRUE(wall->WallIsDown);
    EXPECT_EQ(Tm().DlgCurrentText, "The wall is down.");
    EXPECT_TRUE(Get<game::LevelBarrierScript>("barrier")->IsOpen);
}

}  // namespace
}  // namespace scenery_tests
