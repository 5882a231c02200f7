/*
 * Hands the program's description and its run function to DoorMain.
 */
#include "doors/yl/yarnloom.h"
#include "kit/terminal/ending/door_main.h"

int main(int argc, char** argv) {
    return kit::DoorMain(argc, argv, yl::AboutYarnloom(), yl::RunYarnloom);
}
