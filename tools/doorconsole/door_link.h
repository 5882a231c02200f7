#pragma once
// doorconsole's connection to a door: the node's console socket, and the
// door's first line, which lets the console in or tells why not.

#include <string>

#include "kit/platform/os/descriptor.h"

namespace doorconsole {

struct DoorLink {
    kit::UniqueFd Connection;  // empty when the console was not let in
    std::string Refusal;       // why not, ready to show
};

DoorLink AttachToDoor(const std::string& directory, int node);

}  // namespace doorconsole
