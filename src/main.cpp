// The haulyard executable: parses the command line and runs the game.
#include "platform/app/runner.h"
#include "game/register.h"

int main(int argc, char** argv) {
    game::RegisterGameComponents();
    return hy::RunMain(argc, argv);
}
