#pragma once
// A fresh copy of the bundled sample board in a scratch directory, with the
// drop files a board leaves for a remote caller: DOOR.SYS (COM1 at 38400,
// an ANSI caller with 998 minutes) and DOOR32.SYS (a telnet socket, handle 3,
// the same caller).

#include <string>
#include <vector>

#include "tests/support/caller_line.h"
#include "tests/support/temp_dir.h"

namespace kit::testing {

// The date that drop files give for the caller's last call and the end of
// the caller's account: the doors only pass it on, never compare it with
// today.
inline constexpr const char* kDropFileDate = "01-01-2025";

// The lines of DOOR.SYS as the board wrote them, without their ends.
std::vector<std::string> SampleDoorSysLines();
// The bytes of DOOR.SYS as the board wrote it: those lines, each with CR LF.
const std::string& SampleDoorSys();

// Which drop file the door reads.
enum class DropFile {
    // DOOR.SYS on STDIO, DOOR32.SYS on a socket.
    OfTheLine,
    // DOOR.SYS on either line (SOCKET=3 named as a keyword), so that the
    // drop file goes back to the board.
    DoorSys,
};

class SampleBoard {
public:
    // Copies the board under `samples` (the checkout's samples/).
    explicit SampleBoard(const std::string& samples);

    // The program's command line for a caller on the given line, run in the
    // board's top directory. `config` is a configuration file in the board
    // (e.g. "kv/kv.cfg"); a copy of it names the drop file on line 1.
    Command DoorCommand(const std::string& program, const std::string& config, LineKind kind,
                        DropFile drop = DropFile::OfTheLine) const;
    // A configuration file of the kit's four lines and then `ownLines`,
    // written into the board; its name, as DoorCommand() takes it.
    std::string WriteConfig(const std::string& name, const std::string& ownLines) const;

    const TempDir& Dir() const { return dir_; }

private:
    TempDir dir_;
};

}  // namespace kit::testing
