#pragma once
// Settings of the kit that a door may change before OpenDoor.

#include <string>

namespace kit {

struct KitSettings {
    // The password the local log-on gives its caller; nothing checks it in a
    // local session, but drop-file writers pass it on.
    std::string LocalLogonPassword = "LOCALCALL";
    // The characters the caller's cursor keys give, for Up, Down, Left and
    // Right, when the door's own keys stand for the directions; when empty
    // they come as character 0 and the scan code, as local cursor keys do.
    std::string CallerCursorKeys;
};

}  // namespace kit
