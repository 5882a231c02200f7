#pragma once
// What a door and doorconsole say to each other on the console socket. The
// door answers a console that connects with one line: kAttached and a
// greeting, or kRefused and the reason, after which it closes. Once
// attached, the door sends the terminal's bytes (the painted picture, the
// shell's output) and the console sends the keys as its terminal typed them.

#include <cstddef>
#include <string>

namespace kit {

inline constexpr char kConsoleAttached = '+';
inline constexpr char kConsoleRefused = '-';
// The longest first line a door sends.
inline constexpr std::size_t kConsoleGreetingLimit = 256;
// Ctrl-]: the key that detaches the console and leaves the door running.
inline constexpr char kConsoleDetachKey = '\x1d';

// The socket of a node's door in the directory given with CONSOLE=.
inline std::string ConsoleSocketPath(const std::string& directory, int node) {
    return directory + "/node" + std::to_string(node) + ".sock";
}

}  // namespace kit
