/*
 * Hands the kit this program's description and the routine that runs it.
 */
#include "doors/kv/kivo.h"
#include "kit/terminal/ending/door_main.h"

int main(int argc, char** argv) {
    return kit::DoorMain(argc, argv, kv::AboutKivo(), kv::RunKivo);
}
