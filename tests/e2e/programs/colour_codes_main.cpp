// A door that shows the @X codes of backgrounds 8-F, for the package test
// that looks at them on a caller's terminal, then closes.

#include <doorkit/kit.h>

namespace {

void RunColourCodes(kit::Door& door, std::string_view commandTail) {
    kit::ConfigFile config = kit::OpenDoor(door, commandTail);
    kit::CloseConfig(config);
    door.Session.GoodbyeLine1 = "Goodbye.";
    kit::DoorPrint(door, "@X8EYellow@XF1Blue@X07Grey", 0, 1, 7);
    kit::CloseDoor(door);
}

}  // namespace

int main(int argc, char** argv) {
    return kit::DoorMain(argc, argv, {"colours", "Colours", "1.0"}, RunColourCodes);
}
