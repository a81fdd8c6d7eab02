// Outline targets and the bridge outlines, with real items resting in real outlines: the
// corners are reported by Box2D's trigger contacts, not written by the tests.
#include <set>

#include "game/level/bridge_outline.h"
#include "platform/render/sprite.h"
#include "game/level/bridge_part.h"
#include "game/level/outline.h"
#include "game/scenery/bridge_manager.h"
#include "game/scenery/hinged_part.h"
#include "tests/scenery/scenery_fixture.h"

namespace scenery_tests {
namespace {

class OutlineTest : public SceneryTest {
protected:
    // A crate resting in its outline at x = 0 (the outline's script type is `script`).
    void CrateInOutline(int world = 1, int level = 1) {
        Level(world, level,
              Ground() + "," + Prefab("OutlineCrate", "outline", 0, 0.5) + "," + Prefab("Crate1Light", "crate", 0, 0.5),
              R"("crate")", R"(, "outline/BaseOutlineScript": {"CorrespondingItemScript": "crate"})");
    }
    game::BaseItemScript& Item(const std::string& name) { return *Get<game::BaseItemScript>(name); }
    hy::SpriteRenderer& Drawing(const std::string& name) { return *Get<hy::SpriteRenderer>(name); }
};

TEST_F(OutlineTest, AllFourCornersTurnTheOutlineGreenAndTheItemInside) {
    CrateInOutline();
    Frames(3);
    EXPECT_TRUE(Item("crate").IsInside);
    EXPECT_EQ(Drawing("outline").sprite.name, "outline-crate-green");
    EXPECT_EQ(Drawing("outline").sortingOrder, game::kOutlineOrderInside);
    EXPECT_FLOAT_EQ(Drawing("outline").color.a, 0.5f);
    EXPECT_TRUE(Ltm().CheckIfAllItemsAreInside(Ltm().ListOfActiveItemScripts));
}

// Each corner in turn is moved off the outline: three corners in are not enough.
TEST_F(OutlineTest, ThreeCornersInsideLeaveTheItemOutside) {
    for (int corner = 1; corner <= 4; ++corner) {
        SCOPED_TRACE(corner);
        CrateInOutline();
        MoveLocal("crate", "Corner" + std::to_string(corner), 3.0f, 0.3f);
        Frames(3);
        EXPECT_FALSE(Item("crate").IsInside);
        int in = 0;
        for (bool b : Item("crate").ListOfTriggerBooleans) in += b ? 1 : 0;
        EXPECT_EQ(in, 3);
        EXPECT_EQ(Drawing("outline").sprite.name, "outline-crate");
        EXPECT_EQ(Drawing("outline").sortingOrder, game::kOutlineOrderOutside);
        EXPECT_FLOAT_EQ(Drawing("outline").color.a, 0.5f);
    }
}

TEST_F(OutlineTest, PushingTheItemOutClearsIsInsideAtTheNextFrame) {
    CrateInOutline();
    Frames(3);
    ASSERT_TRUE(Item("crate").IsInside);
    MoveTo("crate", 3.0f, 0.5f);
    Body("crate").SetVelocity({6.0f, 0.0f});
    Frames(1);
    EXPECT_FALSE(Item("crate").IsInside);
    EXPECT_EQ(Drawing("outline").sprite.name, "outline-crate");
    EXPECT_FALSE(Ltm().CheckIfAllItemsAreInside(Ltm().ListOfActiveItemScripts));
}

// A second crate, its corner markers and a vehicle body lie in the outline; the outline's
// own item lies elsewhere.
TEST_F(OutlineTest, OtherCollidersChangeNothing) {
    Level(1, 1,
          Ground() + "," + Prefab("OutlineCrate", "outline", 0, 0.5) + "," + Prefab("Crate1Light", "crate", 8, 0.5) +
              "," + Prefab("Crate1Light", "other", 0, 0.5) + "," +
              R"({"name": "truckBody", "position": [0, 1.5], "components": [{"type": "Rigidbody", "bodyType": "kinematic"},
                  {"type": "BoxCollider", "size": [3, 1]}]})",
          R"("crate", "other")", R"(, "outline/BaseOutlineScript": {"CorrespondingItemScript": "crate"})");
    Frames(5);
    EXPECT_FALSE(Item("crate").IsInside);
    EXPECT_EQ(Item("crate").ListOfTriggerBooleans, std::vector<bool>(4, false));
    EXPECT_FALSE(Item("other").IsInside);
    EXPECT_EQ(Item("other").ListOfTriggerBooleans, std::vector<bool>(4, false));
    EXPECT_EQ(Drawing("outline").sprite.name, "outline-crate");
}

struct VariantCase {
    const char* outline;
    const char* script;
    const char* item;
    float itemY;
    int world, level;
    bool works;
};

// The variants test the level number only; in other levels they leave the item outside
// and the drawing as it was (their contacts still mark the corners).
TEST_F(OutlineTest, VariantsWorkOnlyInTheirLevelNumbers) {
    const VariantCase cases[] = {
        {"OutlineContainerBlue", "ContainerBlue1OutlineScript", "ContainerBlue", 0.55f, 1, 5, true},
        {"OutlineContainerBlue", "ContainerBlue1OutlineScript", "ContainerBlue", 0.55f, 6, 5, true},
        {"OutlineContainerBlue", "ContainerBlue1OutlineScript", "ContainerBlue", 0.55f, 1, 4, false},
        {"OutlineContainerRed", "ContainerRed1OutlineScript", "ContainerRed", 0.55f, 3, 5, true},
        {"OutlineContainerRed", "ContainerRed1OutlineScript", "ContainerRed", 0.55f, 5, 11, false},
        {"OutlineExplosiveCrate", "CrateTNTOutlineScript", "ExplosiveCrate", 0.45f, 2, 11, true},
        {"OutlineExplosiveCrate", "CrateTNTOutlineScript", "ExplosiveCrate", 0.45f, 1, 5, false},
        {"OutlineContainer", "BaseOutlineScript", "ContainerBlue", 0.55f, 1, 4, true},
    };
    for (const VariantCase& c : cases) {
        SCOPED_TRACE(std::string(c.outline) + " in " + std::to_string(c.world) + "-" + std::to_string(c.level));
        Level(c.world, c.level,
              Ground() + "," + Prefab(c.outline, "outline", 0, c.itemY) + "," + Prefab(c.item, "item", 0, c.itemY),
              R"("item")", std::string(R"(, "outline/)") + c.script + R"(": {"CorrespondingItemScript": "item"})");
        const int order = Drawing("outline").sortingOrder;
        Frames(3);
        EXPECT_EQ(Item("item").ListOfTriggerBooleans, std::vector<bool>(4, true));
        EXPECT_EQ(Item("item").IsInside, c.works);
        const std::string drawing = Drawing("outline").sprite.name;
        EXPECT_EQ(drawing.ends_with("-green"), c.works) << drawing;
        if (std::string(c.script) != "BaseOutlineScript") {
            EXPECT_EQ(Drawing("outline").sortingOrder, order);
        }
    }
}

// Each outline is drawn after its own item, waiting and lit: the blue and the red
// container, the crate and the explosive crate never share a drawing.
TEST_F(OutlineTest, EachOutlineHasItsOwnDrawingWaitingAndLit) {
    const char* const outlines[][2] = {{"OutlineContainerBlue", "ContainerBlue1OutlineScript"},
                                       {"OutlineContainerRed", "ContainerRed1OutlineScript"},
                                       {"OutlineCrate", "BaseOutlineScript"},
                                       {"OutlineExplosiveCrate", "CrateTNTOutlineScript"}};
    std::string objects = Ground();
    for (size_t i = 0; i < std::size(outlines); ++i)
        objects += "," + Prefab(outlines[i][0], "outline" + std::to_string(i), 4.0f * static_cast<float>(i), 0.6f);
    Level(1, 5, objects, "");
    std::set<std::string> drawings;
    for (size_t i = 0; i < std::size(outlines); ++i) {
        SCOPED_TRACE(outlines[i][0]);
        hy::GameObject* go = Find("outline" + std::to_string(i));
        ASSERT_TRUE(go);
        const auto* script = go->GetComponent<game::BaseOutlineScript>();
        ASSERT_TRUE(script);
        for (const hy::SpriteRef* ref : {&script->SpriteOriginal, &script->SpriteGreen}) {
            EXPECT_NE(hy::SpriteLibrary::Find(ref->name), nullptr) << ref->name;
            EXPECT_TRUE(drawings.insert(ref->name).second) << ref->name << " is shared";
        }
        EXPECT_EQ(Drawing(go->name()).sprite.name, script->SpriteOriginal.name);
    }
}

// Bridges ----------------------------------------------------------------------------------

class BridgeTest : public OutlineTest {
protected:
    // Outline 1 at x = 0, outline 2 at x = 6, on ledges at y = 2; piece 1 at x1, piece 2 at x2.
    void Bridge(int world, int level, float x1, float x2, const std::string& more = "", const std::string& set = "") {
        auto ledge = [](const std::string& name, float x) {
            return R"({"name": ")" + name + R"(", "position": [)" + std::to_string(x) +
                   R"(, 1.75], "components": [{"type": "Rigidbody", "bodyType": "static"},
                       {"type": "BoxCollider", "size": [2.6, 0.2]}]})";
        };
        Level(world, level,
              ledge("ledge0", 0) + "," + ledge("ledge1", 6) + "," + ledge("ledge2", 12) + "," + ledge("ledge3", 18) + "," +
                  Prefab("OutlineBridgePart1", "outline1", 0, 2) + "," + Prefab("OutlineBridgePart2", "outline2", 6, 2) +
                  "," + Prefab("BridgePart1", "piece1", x1, 2) + "," + Prefab("BridgePart2", "piece2", x2, 2) + more,
              "",
              R"(, "outline1/BridgePart1OutlineScript": {"ScriptForBridgePart1": "piece1", "ScriptForBridgePart2": "piece2"},
                 "outline2/BridgePart2OutlineScript": {"ScriptForBridgePart1": "piece1", "ScriptForBridgePart2": "piece2"})" +
                  set);
    }
    game::BridgeOutlineScript& O(int n) {
        return n == 1 ? static_cast<game::BridgeOutlineScript&>(*Get<game::BridgePart1OutlineScript>("outline1"))
                      : *Get<game::BridgePart2OutlineScript>("outline2");
    }
    game::BridgePartScript& Piece(int n) { return *Get<game::BridgePartScript>("piece" + std::to_string(n)); }
};

TEST_F(BridgeTest, PiecesGetTheirOutlineListsFromTheInitialValues) {
    Level(1, 1,
          Prefab("BridgePart1", "piece1", 0, 20,
                 R"(, "set": {"BridgePart1Script": {"Collider2IsInsideBridgeOutline1": true,
                     "Collider4IsInsideBridgeOutline2": true, "Collider3Triggered": true}})"));
    EXPECT_EQ(Piece(1).ListOfInsideBridgeOutline1Booleans, (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(Piece(1).ListOfInsideBridgeOutline2Booleans, (std::vector<bool>{false, false, false, true}));
    EXPECT_EQ(Piece(1).ListOfTriggerBooleans, (std::vector<bool>{false, false, true, false}));
    EXPECT_EQ(Piece(1).ListOfCarIdsWhereCornersAreInside, std::vector<int32_t>(4, -1));
}

// World 1 level 6: each outline takes either piece; the first piece first when both fit.
TEST_F(BridgeTest, OutlinesTakeEitherPieceWithTheFirstPieceFirst) {
    Bridge(1, 6, 6, 0);  // swapped: piece 2 in outline 1, piece 1 in outline 2
    Frames(3);
    EXPECT_FALSE(O(1).BridgePart1IsInPlace);
    EXPECT_TRUE(O(1).BridgePart2IsInPlace);
    EXPECT_TRUE(O(2).BridgePart1IsInPlace);
    EXPECT_FALSE(O(2).BridgePart2IsInPlace);
    EXPECT_EQ(Drawing("outline1").sprite.name, "outline-bridge-green");
    EXPECT_EQ(Drawing("outline2").sprite.name, "outline-bridge-green");
    EXPECT_EQ(Piece(2).ListOfTriggerBooleans, std::vector<bool>(4, true));
    EXPECT_EQ(Piece(2).ListOfInsideBridgeOutline1Booleans, std::vector<bool>(4, true));
    EXPECT_EQ(Piece(2).ListOfInsideBridgeOutline2Booleans, std::vector<bool>(4, false));

    // Both pieces fit outline 1 from the start: the first one is taken.
    Bridge(1, 6, 0, 0.0f);
    MoveTo("piece2", 0, 2.4f);  // resting on top of piece 1, with its corner markers lowered into the outline
    for (int c = 1; c <= 4; ++c) MoveLocal("piece2", "Corner" + std::to_string(c), c == 1 || c == 4 ? -1.2f : 1.2f, -0.38f);
    Frames(3);
    EXPECT_EQ(Piece(2).ListOfInsideBridgeOutline1Booleans, std::vector<bool>(4, true));
    EXPECT_TRUE(O(1).BridgePart1IsInPlace);
    EXPECT_FALSE(O(1).BridgePart2IsInPlace);

    // The first piece stops fitting (a corner off the outline): the second one fills it.
    MoveLocal("piece1", "Corner1", -5.0f, 0.0f);
    Frames(2);
    EXPECT_FALSE(O(1).BridgePart1IsInPlace);
    EXPECT_TRUE(O(1).BridgePart2IsInPlace);
    EXPECT_EQ(Drawing("outline1").sprite.name, "outline-bridge-green");
}

// World 3 level 7: outline 1 marks only the first piece, and keeps it once it fitted.
TEST_F(BridgeTest, InWorld3Level7TheOutlineStaysGreenOnceTheFirstPieceFitted) {
    Bridge(3, 7, 12, 0);  // the second piece in outline 1 counts for nothing
    Frames(3);
    EXPECT_EQ(Piece(2).ListOfInsideBridgeOutline1Booleans, std::vector<bool>(4, false));
    EXPECT_FALSE(O(1).BridgePart2IsInPlace);
    EXPECT_EQ(Drawing("outline1").sprite.name, "outline-bridge");

    MoveTo("piece2", 18, 2);
    MoveTo("piece1", 0, 2);
    Frames(3);
    ASSERT_TRUE(O(1).BridgePart1IsInPlace);
    EXPECT_EQ(Drawing("outline1").sprite.name, "outline-bridge-green");
    MoveTo("piece1", 12, 2);
    Frames(3);
    EXPECT_EQ(Piece(1).ListOfInsideBridgeOutline1Booleans, std::vector<bool>(4, false));
    EXPECT_TRUE(O(1).BridgePart1IsInPlace);
    EXPECT_EQ(Drawing("outline1").sprite.name, "outline-bridge-green");
    EXPECT_FLOAT_EQ(Drawing("outline1").color.a, 0.5f);
}

struct BridgeLevelCase {
    int world, level;
    bool outline1Works, outline2Works;
};

// Outline 1 works in 1-6 (and 3-7 with the first piece), outline 2 in any level numbered 6.
TEST_F(BridgeTest, WhereTheBridgeOutlinesWork) {
    const BridgeLevelCase cases[] = {{1, 6, true, true}, {3, 7, true, false}, {2, 6, false, true},
                                     {9, 6, false, true}, {1, 7, false, false}, {3, 6, false, true}};
    for (const BridgeLevelCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.world) + "-" + std::to_string(c.level));
        Bridge(c.world, c.level, 0, 6);
        Frames(3);
        EXPECT_EQ(O(1).BridgePart1IsInPlace, c.outline1Works);
        EXPECT_EQ(Piece(1).ListOfTriggerBooleans, std::vector<bool>(4, c.outline1Works));
        EXPECT_EQ(O(2).BridgePart2IsInPlace, c.outline2Works);
        EXPECT_EQ(Piece(2).ListOfTriggerBooleans, std::vector<bool>(4, c.outline2Works));
    }
}

// The bridge manager shows each next hint once and lowers the drawbridge when the bridge is built.
TEST_F(BridgeTest, TheBridgeManagerShowsTheNextHintAndOpensTheWay) {
    auto manager = [](const char* parts) {
        return std::string(R"(, {"name": "BridgeManager", "components": [{"type": "BridgeManagerScript",
            "ScriptForBridgeOutline1": "outline1", "ScriptForBridgeOutline2": "outline2",
            "ListOfMovableBridgeParts": [)") + parts + "]}]}";
    };
    Bridge(1, 6, 0, 30, manager(R"("drawbridge")") + "," + Prefab("MovableBridge", "drawbridge", 24, 1.85));
    Frames(3);
    const auto* bm = Get<game::BridgeManagerScript>("BridgeManager");
    auto* drawbridge = Get<game::MovableBridgePartScript>("drawbridge");
    EXPECT_EQ(bm->OutlinesFilled, 1);
    EXPECT_EQ(Tm().DlgCurrentText, game::BridgeHintsOf(1, 6).partlyBuilt);
    EXPECT_TRUE(Tm().SomeLevelInfoDlgIsActive);
    EXPECT_FALSE(drawbridge->IsOpen);

    Tm().DeactivateLevelInfoDialogs();
    Frames(3);
    EXPECT_FALSE(Tm().SomeLevelInfoDlgIsActive) << "a hint is shown once";

    MoveTo("piece2", 6, 2);
    Frames(3);
    EXPECT_TRUE(bm->BridgeIsBuilt);
    EXPECT_EQ(Tm().DlgCurrentText, game::BridgeHintsOf(1, 6).built);
    EXPECT_TRUE(drawbridge->IsOpen);
    Frames(150);
    EXPECT_NEAR(drawbridge->Angle(), drawbridge->OpenAngle, 1.0f) << "lowered across the gap";
    EXPECT_NEAR(Find("drawbridge")->FindChild("Deck")->transform().Rotation(), 0.0f, 1.0f);

    // World 3 level 7 has one outline to fill, with the first piece.
    Bridge(3, 7, 0, 30, manager(""));
    Frames(3);
    EXPECT_TRUE(Get<game::BridgeManagerScript>("BridgeManager")->BridgeIsBuilt);
    EXPECT_EQ(Tm().DlgCurrentText, game::BridgeHintsOf(3, 7).built);
}

}  // namespace
}  // namespace scenery_tests
