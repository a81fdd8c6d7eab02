// The haulyard executable: parses the command line and runs the game.
#include "platform/app/runner.h"
#include "game/register.h"
#include "game/scenery/overview.h"

int main(int argc, char** argv) {
    game::RegisterGameComponents();
    hy::SetOverviewHook(game::AttachOverview);
    return hy::RunMain(argc, argv);
}
