#pragma once
// A small file system of the test's own, to be filled up or made read-only
// under a door: a tmpfs of the given size, mounted in a user and mount
// namespace that a child program makes and holds for as long as the object
// lives, and reached from outside through /proc/<child>/root (any process
// of the test's user may go there). A machine that lets nobody make such a
// namespace leaves the disk unavailable, saying why, and the test skips.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "tests/support/pipe_process.h"
#include "tests/support/temp_dir.h"

namespace kit::testing {

class SmallDisk {
public:
    explicit SmallDisk(std::size_t bytes);
    ~SmallDisk();
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Available() const { return !path_.empty(); }
    // Why there is no disk.
    const std::string& Why() const { return why_; }
    // The disk's top directory.
    const std::filesystem::path& Path() const { return path_; }

    // Fills the disk with a file of its own until no more than `room`
    // bytes are left, in whole pages of 4096 bytes as tmpfs counts them.
    void Fill(std::size_t room);
    // Takes that file away again.
    void Free();
    // The disk mounted read-only from now on; false when it could not be.
    bool MakeReadOnly();

private:
    TempDir mountPoint_;
    // Holds the namespace: a line an order on its input, closed to end it;
    // a line an answer.
    std::optional<PipeProcess> holder_;
    std::filesystem::path path_;
    std::string why_;
};

}  // namespace kit::testing
