#pragma once
// The socket a sysop's console attaches through: a Unix stream socket that
// listens at a path, readable and writable by the door's user alone (mode
// 0600), its name removed when the object goes. A name left behind by a
// door that ended without removing it is taken over; one where a door still
// listens is not.

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "kit/platform/os/descriptor.h"

namespace kit {

// A console that connected, not yet let in.
struct ConsoleKnock {
    UniqueFd Connection;  // non-blocking, closed on exec
    uid_t User = 0;       // the user the console runs as
};

class ConsoleSocket {
public:
    // Takes over a socket bound to the path; its name goes with the object.
    ConsoleSocket(UniqueFd bound, std::string path);
    ~ConsoleSocket();
    ConsoleSocket(const ConsoleSocket&) = delete;
    ConsoleSocket& operator=(const ConsoleSocket&) = delete;

    // Turns readable when a console knocks.
    int Fd() const { return fd_.Get(); }
    const std::string& Path() const { return path_; }
    // The next console that knocked, without waiting; nothing when none did.
    std::optional<ConsoleKnock> Accept();

private:
    UniqueFd fd_;
    std::string path_;
    // The name's file, so that a name another door has taken since is
    // left alone.
    dev_t device_ = 0;
    ino_t inode_ = 0;
};

// Nothing when no socket can listen there; `why` then tells the reason.
std::unique_ptr<ConsoleSocket> ListenForConsole(const std::string& path, std::string& why);

// True when a console that runs as `console` may attach to a door that runs
// as `door`: the same user, or root.
bool MayAttach(uid_t console, uid_t door);

}  // namespace kit
