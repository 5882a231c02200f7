/*
 * Polls a directory until a node socket shows up, connects to it and, once the door's first byte
 * grants entry, hands the connection to a thread that reads and discards. One deadline covers both
 * the search and the wait for that byte. Each early return in the constructor leaves attached_
 * false and no thread running.
 */
#include "bench/support/console_reader.h"

#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <vector>

#include "kit/platform/console/console_protocol.h"
#include "tests/support/deadline.h"
#include "tests/support/unix_socket.h"

namespace bench {
namespace {

namespace fs = std::filesystem;

std::string NodeSocket(const std::string& directory) {
    // With the error code given, a directory that can't be opened yet yields no entries instead of
    // throwing, so the constructor just tries again.
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(directory, error)) {
        if (entry.path().filename().string().starts_with("node")) return entry.path().string();
    }
    return {};
}

// Waits for the door's first line; true when it let the console in.
bool LetIn(int fd, const kit::testing::Deadline& deadline) {
    char first = 0;
    pollfd entry{fd, POLLIN, 0};
    if (::poll(&entry, 1, static_cast<int>(deadline.Remaining().count())) <= 0) return false;
    // Takes exactly one byte, so whatever the door paints next stays for the drain thread.
    return ::read(fd, &first, 1) == 1 && first == kit::kConsoleAttached;
}

}  // namespace

ConsoleReader::ConsoleReader(const std::string& directory) {
    const kit::testing::Deadline deadline(kit::testing::kE2eTimeout);
    std::string socket;
    while ((socket = NodeSocket(directory)).empty() && !deadline.Passed())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (socket.empty()) return;
    connection_ = kit::testing::ConnectUnix(socket);
    if (!connection_ || !LetIn(connection_.Get(), deadline)) return;
    attached_ = true;
    drain_ = std::thread([this] {
        std::vector<char> buffer(1 << 16);
        while (!stop_) {
            if (::read(connection_.Get(), buffer.data(), buffer.size()) <= 0) return;
        }
    });
}

ConsoleReader::~ConsoleReader() {
    stop_ = true;
    // The thread may be blocked in read, where it can't see stop_; the shutdown wakes it, and the
    // join must finish before connection_ is destroyed.
    if (connection_) ::shutdown(connection_.Get(), SHUT_RDWR);
    if (drain_.joinable()) drain_.join();
}

}  // namespace bench
