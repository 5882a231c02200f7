/*
 * Hands the command line, the door's description and its session routine to kit::DoorMain.
 */
#include "doors/ft/flitnote.h"
#include "kit/terminal/ending/door_main.h"

int main(int argc, char** argv) {
    return kit::DoorMain(argc, argv, ft::AboutFlitnote(), ft::RunFlitnote);
}
