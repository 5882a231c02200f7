#pragma once
// Settings of the kit that a door may change before OpenDoor.

#include <string>

namespace kit {

struct KitSettings {
    // The password the local log-on gives its caller; nothing checks it in a
    // local session, but drop-file writers pass it on.
    std::string LocalLogonPassword = "LOCALCALL";
};

}  // namespace kit
