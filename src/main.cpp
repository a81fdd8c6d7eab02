// The haulyard executable: parses the command line and runs the game.
#include "game/hud/overview.h"
#include "game/register.h"
#include "platform/app/runner.h"

int main(int argc, char** argv) {
    game::RegisterGameComponents();
    hy::SetOverviewHook(game::AttachOverview);
    return hy::RunMain(argc, argv);
}
