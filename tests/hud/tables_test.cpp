// The game's whole tables, row by row against the texts and numbers they must hold: the
// task text of every level, the crane camera's floor of every level, and every vehicle's
// loading hint in every level (with its flag and further call), so a row lost, changed
// or added shows here.
#include <iterator>
#include <string>

#include "game/scenery/camera_script.h"
#include "game/vehicles/big_truck.h"
#include "game/vehicles/long_truck.h"
#include "game/vehicles/truck.h"
#include "game/vehicles/van.h"
#include "tests/level/level_fixture.h"

namespace game::testing {
namespace {

// Checks three sets of fixed game data against copies written out by hand, so a change on either
// side must be made in both. Task texts are compared twice: as a direct lookup, then through a
// started level, where the text must also have become the current one. Camera floors are compared
// through one lookup per level, with a default standing in for levels that have no row. Vehicle
// hints are searched straight in each vehicle's traits, and a final count ties the matches back to
// the expected list. The last two checks start no level and use nothing from the fixture.
struct TaskTextRow {
    int world, level;
    const char* text;  // "" : the level does not exist
};
// One row for each pair of worlds 1 to 9 and levels 1 to 12. The texts are compared character for
// character, so wording and punctuation count: 6-12 and 7-11 end without a full stop, and 1-7 says
// "Load pallet" where 1-1 says "Load the pallet".
const TaskTextRow kTaskTextRows[] = {
    {1, 1, "Load the pallet to the truck."},
    {1, 2, "Load all crates to the truck."},
    {1, 3, "Load all stones to the truck."},
    {1, 4, "Load all crates to the truck."},
    {1, 5, "Move all containers to their outlines."},
    {1, 6, "Build the bridge."},
    {1, 7, "Load pallet to the truck."},
    {1, 8, "Load stones to the truck."},
    {1, 9, "Load objects to the truck."},
    {1, 10, "Load containers to the truck."},
    {1, 11, "Move all objects in their outlines."},
    {1, 12, "Drive the truck to the goal."},
    {2, 1, "Load the stone to the truck."},
    {2, 2, "Load all objects to the truck."},
    {2, 3, "Load barrels to the truck."},
    {2, 4, "Load objects to the van."},
    {2, 5, "Load all objects in the pallet to the truck."},
    {2, 6, "Put objects in their outlines."},
    {2, 7, "Load all objects in the Van."},
    {2, 8, "Load objects to the other truck."},
    {2, 9, "Load objects to the truck."},
    {2, 10, "Load stones to the truck."},
    {2, 11, "Load crates to the truck."},
    {2, 12, "Move all objects to their outlines."},
    {3, 1, "Move pallet to the truck."},
    {3, 2, "Move objects to their outlines."},
    {3, 3, "Load objects to the truck."},
    {3, 4, "Move objects to their outlines."},
    {3, 5, "Move objects to their outlines."},
    {3, 6, "Load all crates to the truck."},
    {3, 7, "Build the bridge and load all stones to the truck."},
    {3, 8, "Load all objects to the truck."},
    {3, 9, "Fill the hole with stone and then move crates and barrel to the goal."},
    {3, 10, "Move objects to their outlines."},
    {3, 11, "Move objects to their outlines."},
    {3, 12, "Load all objects to the truck."},
    {4, 1, "Load the barrel to the truck."},
    {4, 2, "Load stones to the truck."},
    {4, 3, "Load crates to the truck."},
    {4, 4, "Load all objects to the truck."},
    {4, 5, "Load all objects to the truck."},
    {4, 6, "Move objects to their outlines."},
    {4, 7, "Load all objects to the truck."},
    {4, 8, "Load all objects to the truck."},
    {4, 9, "Load all objects to the truck."},
    {4, 10, "Load all objects to the truck."},
    {4, 11, "Load all objects to the truck."},
    {4, 12, "Load all objects to the truck."},
    {5, 1, "Load stones to the truck."},
    {5, 2, "Load objects to the truck."},
    {5, 3, "Move objects to their outlines."},
    {5, 4, "Load objects to the other truck."},
    {5, 5, "Load objects to the truck."},
    {5, 6, "Load objects to the truck."},
    {5, 7, "Load all objects to the truck."},
    {5, 8, "Load objects to the truck."},
    {5, 9, "Load objects to their outlines."},
    {5, 10, "Move crates to their outlines."},
    {5, 11, "Move all objects to their outlines."},
    {5, 12, ""},
    {6, 1, "Load objects to the truck."},
    {6, 2, "Load objects to the truck."},
    {6, 3, "Move objects to their outlines."},
    {6, 4, "Load objects to the truck."},
    {6, 5, "Drive truck to the goal."},
    {6, 6, "Load container to the truck."},
    {6, 7, "Load objects to the truck."},
    {6, 8, "Load objects to the other truck."},
    {6, 9, "Move the pallet with objects to their outlines."},
    {6, 10, "Load objects to the other truck."},
    {6, 11, "Move objects to their outlines."},
    {6, 12, "Load objects to the truck"},
    {7, 1, "Load objects to the truck."},
    {7, 2, "Load objects to the truck."},
    {7, 3, "Load objects to the truck."},
    {7, 4, "Load objects and pallet to the truck."},
    {7, 5, "Load objects to the truck."},
    {7, 6, "Move objects to their outlines."},
    {7, 7, "Move objects to their outlines."},
    {7, 8, "Load objects to the truck."},
    {7, 9, "Load objects to the truck."},
    {7, 10, "Move objects to their outlines."},
    {7, 11, "Load stones to the truck"},
    {7, 12, "Move objects to their outlines."},
    {8, 1, "Drive the truck to the goal."},
    {8, 2, "Drive the truck to the goal."},
    {8, 3, "Drive the truck to the goal."},
    {8, 4, "Load objects to the truck."},
    {8, 5, "Drive the truck to the goal."},
    {8, 6, "Move objects to their outlines."},
    {8, 7, "Load objects to the truck."},
    {8, 8, "Load barrel and two wooden crates to the truck."},
    {8, 9, "Drive the truck to the goal."},
    {8, 10, "Drive the truck to the goal."},
    {8, 11, "Move objects to their outlines."},
    {8, 12, "Move objects to their outlines."},
    {9, 1, "Load objects to the trailer and drive to the goal."},
    {9, 2, "Load objects to the trailer and drive to the goal."},
    {9, 3, "Load objects to the truck and drive to the goal."},
    {9, 4, "Load objects to the truck and the trailer and drive to the goal."},
    {9, 5, "Load objects to the truck and drive to the goal."},
    {9, 6, "Load objects to the truck and the trailer and drive to the goal."},
    {9, 7, "Move objects to their outlines."},
    {9, 8, "Load stones to the truck and trailers and drive to the goal."},
    {9, 9, "Move objects to their outlines."},
    {9, 10, "Load objects to the truck and trailer and drive to the goal."},
    {9, 11, "Move objects to their outlines."},
    {9, 12, "Move objects to their outlines."},
};

// Adds nothing to the base fixture; it gives these tests a suite name of their own, which TEST_F
// takes from the class. GoogleTest builds a fresh fixture object for each TEST_F, not for each row
// looped over inside one.
class TablesTest : public LevelFixture {};

// Every level's start shows its own task text and makes it the current text.
TEST_F(TablesTest, EveryLevelStartsWithItsTaskText) {
    // 9 worlds of 12 levels make 108 rows. The assertion stops the test at once if a row was
    // dropped or added, before any level is started. The unsigned literals match the unsigned type
    // of std::size, so no signed value is compared with an unsigned one.
    ASSERT_EQ(std::size(kTaskTextRows), 9u * 12u);
    for (const TaskTextRow& r : kTaskTextRows) {
        // Every failure in this pass of the loop, including one raised inside a helper it calls,
        // is reported with a label such as "5-12". Without it the 108 passes would fail with the
        // same line number and no hint of the level.
        SCOPED_TRACE(std::to_string(r.world) + "-" + std::to_string(r.level));
        // Done before the skip below, so that a level that does not exist is still checked: 5-12
        // must give the empty text.
        EXPECT_EQ(TouchManagerScript::TaskText(r.world, r.level), r.text);
        // An empty text marks a level that does not exist, so there is nothing to start. Only 5-12
        // is skipped, which leaves 107 starts, all on the same fixture object.
        if (*r.text == '\0') continue;
        // Each level gets the same minimal scene, one vehicle named "truck", so only the world and
        // level differ between passes. The raw string for cars keeps the quotation marks as part
        // of its value, while current is the bare name without them.
        Start({.world = r.world, .level = r.level, .objects = TestVehicle("truck", 11), .cars = R"("truck")",
               .current = "truck"});
        // The lookup above shows that the table is right; this shows that starting the level
        // really put that text in place.
        EXPECT_EQ(Tm().DlgCurrentText, r.text);
        EXPECT_TRUE(Tm().SomeLevelInfoDlgIsActive);
    }
    // Numbers just outside the table must give the empty text, the same answer as for 5-12: a
    // world below the first, a world above the last and a level above the last.
    EXPECT_EQ(TouchManagerScript::TaskText(0, 1), "");
    EXPECT_EQ(TouchManagerScript::TaskText(10, 1), "");
    EXPECT_EQ(TouchManagerScript::TaskText(1, 13), "");
}

// One exception to the default floor. Two rows must not name the same level, since the search in
// the test below would silently take the later one.
struct FloorRow {
    int world, level;
    // Compared for exact equality. That works because every value used here, halves such as 4.5
    // and 6.5 included, has an exact binary form.
    float floor;
};
// The levels with a floor of their own; every other level of every world has 8.
const FloorRow kOwnFloors[] = {
    {1, 11, 5.0f},
    {3, 10, 9.0f},
    {4, 5, 7.0f},
    {5, 5, 11.0f},
    {5, 9, 11.0f},
    {6, 5, 4.5f},
    {6, 12, 4.5f},
    {7, 4, 6.5f},
    {7, 6, 6.0f},
    {7, 9, 4.0f},
    {7, 11, 4.0f},
    {8, 7, 4.5f},
    {8, 11, 3.0f},
    {9, 10, 14.0f},
};

// Walks all 108 levels and not just the listed ones, so a floor that appears for an unlisted level
// fails as surely as a listed one that changes.
TEST_F(TablesTest, TheCraneCameraFloorOfEveryLevel) {
    for (int world = 1; world <= 9; ++world) {
        for (int level = 1; level <= 12; ++level) {
            // Starts from the default and is overwritten if a row matches: 5-9 finds its row and
            // expects 11, while 5-10 finds none and stays at 8.
            float expected = 8.0f;
            for (const FloorRow& r : kOwnFloors)
                if (r.world == world && r.level == level) expected = r.floor;
            // The level is streamed into the failure message here, which does the work of
            // SCOPED_TRACE for a single check.
            EXPECT_EQ(CameraScript::CraneFloor(world, level), expected) << world << "-" << level;
        }
    }
    // Worlds past the last one fall back to the same default of 8 as an unlisted level.
    EXPECT_EQ(CameraScript::CraneFloor(10, 1), 8.0f) << "a world not listed";
}

// The hint expected for one vehicle in one level. Vehicle, world and level together form the key,
// and the other three fields are compared with the row that the game's table yields. The vehicle
// name must be spelled exactly as in the table list of the test below, or the row is never looked
// up.
struct HintCase {
    const char* vehicle;
    int world, level;
    HintFlag flag;
    const char* text;
    // None in all rows but two: TruckScript in 2-3 and TruckFlippedScript in 3-3, whose texts also
    // mention the red button.
    HintExtra extra;
};
// Rows are found by key, so their order is free: 2-11 stands before 2-3 under TruckScript. A level
// without a row is a statement too, that the vehicle has no hint there. VanScript has no row at
// all, so its table must match nothing in any level. Phase2 is expected only in 1-8, for the two
// long trucks; the flipped big truck has Phase1 there, with the text about loading the other
// truck.
const HintCase kHintRows[] = {
    {"TruckScript", 1, 1, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 1, 2, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 1, 7, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 1, 9, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 2, 11, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 2, 3, HintFlag::Phase1,
     "Drive the truck to the goal. Use red button to get the wrecking ball vehicle out of way.",
     HintExtra::ShowDestroyBtnArrowAnim},
    {"TruckScript", 3, 8, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 3, 12, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 4, 1, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 4, 5, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 4, 9, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 4, 11, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 5, 6, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 5, 10, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 6, 2, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 6, 12, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 7, 1, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckScript", 7, 8, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 1, 2, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 1, 7, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 2, 9, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 3, 1, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 3, 6, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 3, 3, HintFlag::Phase1,
     "Drive the truck to the goal. Use red button to get other vehicles out of way, if needed.",
     HintExtra::ShowDestroyBtnArrowAnim2},
    {"TruckFlippedScript", 4, 7, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 4, 10, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 4, 12, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 5, 2, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 6, 7, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 6, 8, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 6, 10, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 7, 2, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 7, 5, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 8, 7, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"TruckFlippedScript", 8, 8, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"VanFlippedScript", 1, 1, HintFlag::Phase1, "Drive the van to the goal.", HintExtra::None},
    {"VanFlippedScript", 2, 4, HintFlag::Phase1, "Drive the van to the goal.", HintExtra::None},
    {"VanFlippedScript", 2, 7, HintFlag::Phase1, "Drive the van to the goal.", HintExtra::None},
    {"BigTruckScript", 1, 3, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckScript", 2, 1, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckScript", 2, 3, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckScript", 3, 9, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckScript", 4, 3, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckScript", 4, 8, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckScript", 5, 1, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckScript", 6, 1, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckScript", 6, 4, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckScript", 7, 3, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckFlippedScript", 1, 8, HintFlag::Phase1, "Load stones to the other truck.", HintExtra::None},
    {"BigTruckFlippedScript", 2, 3, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckFlippedScript", 2, 10, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckFlippedScript", 4, 2, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckFlippedScript", 5, 4, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckFlippedScript", 5, 8, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckFlippedScript", 6, 6, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckFlippedScript", 7, 11, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"BigTruckFlippedScript", 8, 4, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckScript", 1, 4, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckScript", 1, 10, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckScript", 1, 8, HintFlag::Phase2, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckScript", 2, 2, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckScript", 2, 8, HintFlag::Phase1, "Drive the truck under the crane and move objects in their outlines.",
     HintExtra::None},
    {"LongTruckScript", 4, 4, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckScript", 5, 7, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckScript", 7, 9, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckFlippedScript", 1, 4, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckFlippedScript", 1, 8, HintFlag::Phase2, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckFlippedScript", 2, 5, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckFlippedScript", 3, 7, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckFlippedScript", 5, 5, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
    {"LongTruckFlippedScript", 7, 4, HintFlag::Phase1, "Drive the truck to the goal.", HintExtra::None},
};

// Every vehicle's hint table in every level of every world: the row that a level finds
// (the first that matches) is the one listed above, and a level not listed finds none.
TEST_F(TablesTest, EveryVehiclesLoadingHintInEveryLevel) {
    // Pairs a name used in the expected rows with the traits that hold the real hints.
    struct Table {
        const char* vehicle;
        // A reference, so the test reads the game's own traits object and not a copy of it.
        const RoadVehicleTraits& traits;
    };
    // A new vehicle needs an entry here as well as its expected rows; with rows alone, the count
    // at the end of the test would not agree.
    const Table tables[] = {
        {"TruckScript", kTruckTraits},         {"TruckFlippedScript", kTruckFlippedTraits},
        {"VanScript", kVanTraits},             {"VanFlippedScript", kVanFlippedTraits},
        {"BigTruckScript", kBigTruckTraits},   {"BigTruckFlippedScript", kBigTruckFlippedTraits},
        {"LongTruckScript", kLongTruckTraits}, {"LongTruckFlippedScript", kLongTruckFlippedTraits},
    };
    // Counts the combinations of vehicle and level that yield a hint, out of 8 tables times 108
    // levels, which is 864 searches.
    int found = 0;
    for (const Table& t : tables) {
        for (int world = 1; world <= 9; ++world) {
            for (int level = 1; level <= 12; ++level) {
                SCOPED_TRACE(std::string(t.vehicle) + " " + std::to_string(world) + "-" + std::to_string(level));
                // Stays null when no row matches, which is the right result for most combinations.
                const HintRow* row = nullptr;
                // The loop variable must stay a reference, because its address is kept after the
                // loop; a copy would be gone by then. The test on row keeps the first match, so
                // where several rows fit a level, the earlier one counts and table order matters.
                for (const HintRow& r : t.traits.hints)
                    if (!row && RowMatches(r.world, r.levels, world, level)) row = &r;
                const HintCase* expected = nullptr;
                // The names are compared as std::string, by content; comparing the two character
                // pointers would compare addresses. A later duplicate would replace an earlier one
                // here, but the final count exposes it.
                for (const HintCase& c : kHintRows)
                    if (std::string(c.vehicle) == t.vehicle && c.world == world && c.level == level) expected = &c;
                // Both must be present or both absent, which catches a missing hint as well as an
                // extra one. It has to be an assertion that ends the test, because the checks
                // below read through both pointers.
                ASSERT_EQ(row != nullptr, expected != nullptr);
                // Here expected is null as well, so there is nothing to compare.
                if (!row) continue;
                ++found;
                EXPECT_EQ(row->flag, expected->flag);
                // Compares the characters of the two C strings; EXPECT_EQ on them would compare
                // pointers.
                EXPECT_STREQ(row->text, expected->text);
                EXPECT_EQ(row->extra, expected->extra);
            }
        }
    }
    // Catches expected rows that the loops never reach. A row with a misspelled vehicle, a world
    // or level outside the ranges, or a key already listed makes the list longer than the number
    // found, though each single search passed. With the present list, 71 must be found.
    EXPECT_EQ(found, static_cast<int>(std::size(kHintRows)));
}

}  // namespace
}  // namespace game::testing
