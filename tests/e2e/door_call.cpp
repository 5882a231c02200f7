/*
 * Runs a built door on a fresh copy of the sample board with DOOR.SYS as its drop file, and tells
 * afterwards whether the door wrote that file back.
 */
#include "tests/e2e/door_call.h"

namespace kit::testing {
namespace {

Command Prepared(const SampleBoard& board, const std::string& door, LineKind kind,
                 const std::function<void(const TempDir&)>& prepare,
                 const std::function<void(Command&)>& adjust) {
    // The board's files change first and the command last, so adjust gets the finished command
    // line.
    prepare(board.Dir());
    Command command =
        board.DoorCommand(BuiltProgram(door), door + "/" + door + ".cfg", kind, DropFile::DoorSys);
    adjust(command);
    return command;
}

}  // namespace

std::string BuiltProgram(const std::string& name) {
    return std::string(DOORKIT_BIN_DIR) + "/" + name;
}

// Members are built in the order the class declares them: Prepared() reads board_, and screen_
// reads line_, so that order must stay.
DoorCall::DoorCall(const std::string& door, LineKind kind,
                   const std::function<void(const TempDir&)>& prepare,
                   const std::function<void(Command&)>& adjust, std::string_view waiting)
    : board_(std::string(DOORKIT_SOURCE_DIR) + "/samples"),
      line_(kind, Prepared(board_, door, kind, prepare, adjust), waiting),
      screen_(line_.FromProgram()) {}

bool DoorSysGivenBack(const TempDir& board) {
    const std::optional<std::string> dropFile = board.ReadFile("DOOR.SYS");
    return board.WrittenSince("DOOR.SYS") && dropFile &&
           dropFile->starts_with("COM1:\r\n38400\r\n");
}

}  // namespace kit::testing
