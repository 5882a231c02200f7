#pragma once
// A fresh copy of the bundled sample board in a scratch directory, with the
// drop files a board leaves for a remote caller: DOOR.SYS for a door on
// STDIO, DOOR32.SYS (a telnet socket, handle 3) for one on SOCKET=3.

#include <string>

#include "bench/support/caller_line.h"
#include "tests/support/temp_dir.h"

namespace bench {

// The built programs and the checkout.
std::string Program(const std::string& name);
std::string SourcePath(const std::string& relative);

// Bytes of the menu prompt each door waits at: "yl", "ft" or "kv".
const char* MenuPrompt(const std::string& door);

class SampleBoard {
public:
    SampleBoard();

    // The door's command line for a caller on the given line, run in the
    // board's top directory. `config` is the door's configuration file
    // under samples/ (e.g. "kv/kv.cfg").
    Command DoorCommand(const std::string& program, const std::string& config, LineKind kind) const;
    // A configuration file of the kit's four lines and then `ownLines`,
    // written into the board; its path relative to the board's top.
    std::string WriteConfig(const std::string& name, const std::string& ownLines) const;

    const kit::testing::TempDir& Dir() const { return dir_; }

private:
    kit::testing::TempDir dir_;
};

}  // namespace bench
