#pragma once
// A sysop's console attached to a door through its console socket
// (CONSOLE=dir), reading everything the door paints for it as fast as it
// can and keeping nothing, as doorconsole on a fast terminal would.

#include <atomic>
#include <string>
#include <thread>

#include "kit/platform/os/descriptor.h"

namespace bench {

class ConsoleReader {
public:
    // Knocks at the first node socket to appear in `directory` and waits
    // for the door to let it in; Attached() tells whether it did.
    explicit ConsoleReader(const std::string& directory);
    // Stops reading and hangs up.
    ~ConsoleReader();
    ConsoleReader(const ConsoleReader&) = delete;
    ConsoleReader& operator=(const ConsoleReader&) = delete;

    bool Attached() const { return attached_; }

private:
    kit::UniqueFd connection_;
    bool attached_ = false;
    std::atomic<bool> stop_ = false;
    std::thread drain_;
};

}  // namespace bench
