// The task text of every level, shown in the info dialog at level start.
#include <array>

#include "game/hud/touch_manager.h"

namespace game {
namespace {

// [world - 1][level - 1]; an empty text marks a level the world does not have.
const std::array<std::array<const char*, 12>, 9> kTaskTexts = {{
    {{"Load the pallet to the truck.", "Load all crates to the truck.", "Load all stones to the truck.",
      "Load all crates to the truck.", "Move all containers to their outlines.", "Build the bridge.",
      "Load pallet to the truck.", "Load stones to the truck.", "Load objects to the truck.",
      "Load containers to the truck.", "Move all objects in their outlines.", "Drive the truck to the goal."}},
    {{"Load the stone to the truck.", "Load all objects to the truck.", "Load barrels to the truck.",
      "Load objects to the van.", "Load all objects in the pallet to the truck.", "Put objects in their outlines.",
      "Load all objects in the Van.", "Load objects to the other truck.", "Load objects to the truck.",
      "Load stones to the truck.", "Load crates to the truck.", "Move all objects to their outlines."}},
    {{"Move pallet to the truck.", "Move objects to their outlines.", "Load objects to the truck.",
      "Move objects to their outlines.", "Move objects to their outlines.", "Load all crates to the truck.",
      "Build the bridge and load all stones to the truck.", "Load all objects to the truck.",
      "Fill the hole with stone and then move crates and barrel to the goal.", "Move objects to their outlines.",
      "Move objects to their outlines.", "Load all objects to the truck."}},
    {{"Load the barrel to the truck.", "Load stones to the truck.", "Load crates to the truck.",
      "Load all objects to the truck.", "Load all objects to the truck.", "Move objects to their outlines.",
      "Load all objects to the truck.", "Load all objects to the truck.", "Load all objects to the truck.",
      "Load all objects to the truck.", "Load all objects to the truck.", "Load all objects to the truck."}},
    {{"Load stones to the truck.", "Load objects to the truck.", "Move objects to their outlines.",
      "Load objects to the other truck.", "Load objects to the truck.", "Load objects to the truck.",
      "Load all objects to the truck.", "Load objects to the truck.", "Load objects to their outlines.",
      "Move crates to their outlines.", "Move all objects to their outlines.", ""}},
    {{"Load objects to the truck.", "Load objects to the truck.", "Move objects to their outlines.",
      "Load objects to the truck.", "Drive truck to the goal.", "Load container to the truck.",
      "Load objects to the truck.", "Load objects to the other truck.",
      "Move the pallet with objects to their outlines.", "Load objects to the other truck.",
      "Move objects to their outlines.", "Load objects to the truck"}},
    {{"Load objects to the truck.", "Load objects to the truck.", "Load objects to the truck.",
      "Load objects and pallet to the truck.", "Load objects to the truck.", "Move objects to their outlines.",
      "Move objects to their outlines.", "Load objects to the truck.", "Load objects to the truck.",
      "Move objects to their outlines.", "Load stones to the truck", "Move objects to their outlines."}},
    {{"Drive the truck to the goal.", "Drive the truck to the goal.", "Drive the truck to the goal.",
      "Load objects to the truck.", "Drive the truck to the goal.", "Move objects to their outlines.",
      "Load objects to the truck.", "Load barrel and two wooden crates to the truck.",
      "Drive the truck to the goal.", "Drive the truck to the goal.", "Move objects to their outlines.",
      "Move objects to their outlines."}},
    {{"Load objects to the trailer and drive to the goal.", "Load objects to the trailer and drive to the goal.",
      "Load objects to the truck and drive to the goal.",
      "Load objects to the truck and the trailer and drive to the goal.",
      "Load objects to the truck and drive to the goal.",
      "Load objects to the truck and the trailer and drive to the goal.", "Move objects to their outlines.",
      "Load stones to the truck and trailers and drive to the goal.", "Move objects to their outlines.",
      "Load objects to the truck and trailer and drive to the goal.", "Move objects to their outlines.",
      "Move objects to their outlines."}},
}};

}  // namespace

// Looks up a level's task by the world and level numbers as the player sees them, both counted
// from 1. The info dialog and the title of the level overview both take their text from here, so a
// change to the table shows in both. The number of lines the text wraps to decides which info
// dialog LoadProperDlgWithText opens, and four lines are the most it has a dialog for. The result
// is a string of its own, which the caller may keep or change without touching the table.
std::string TouchManagerScript::TaskText(int world, int level) {
    // These limits repeat the size of the table, 9 worlds of 12 levels, and have to change with
    // it: a world added there stays out of reach until the limit is raised, and a limit above the
    // size would read past the end, since operator[] does not check. World 0 and level 0, which
    // OnStart passes when there is no LapTimeManager, end here with an empty text.
    if (world < 1 || world > 9 || level < 1 || level > 12) return "";
    // World 9, level 4 reads entry [8][3]. The casts rely on the check above, as a negative index
    // would turn into a huge one. A gap in a row has to be written as an empty text, as for world
    // 5, level 12: an entry left out would be a null pointer, from which no std::string may be
    // built.
    return kTaskTexts[static_cast<size_t>(world - 1)][static_cast<size_t>(level - 1)];
}

}  // namespace game
