#pragma once
// doorconsole's connection to a door: the node's console socket, and the
// door's first line, which lets the console in or tells why not.

#include <string>
#include <string_view>

#include "kit/platform/os/descriptor.h"

namespace doorconsole {

struct DoorLink {
    kit::UniqueFd Connection;  // empty when the console was not let in
    std::string Refusal;       // why not, ready to show
};

// Attaches only where no other user may write in the directory and to a
// door that runs as the directory's owner; gives up on a listener that does
// not greet in a few seconds.
DoorLink AttachToDoor(const std::string& directory, int node);

// What a door said, safe to show on a terminal: bytes other than printable
// ASCII as \xNN.
std::string Printable(std::string_view text);

}  // namespace doorconsole
