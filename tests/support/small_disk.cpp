#include "tests/support/small_disk.h"

#include <fstream>
#include <vector>

namespace kit::testing {
namespace {

constexpr std::size_t kPage = 4096;
constexpr const char* kFiller = ".filler";

// The holder: unshare(1) makes a user and mount namespace where it is root
// and the shell mounts the disk there, then remounts it read-only for each
// line of orders until its input closes. A program of this machine, so
// that under qemu-user too the process that makes the namespace has one
// thread, as the kernel asks of a new user namespace; an emulated process
// has the emulator's threads besides its own.
constexpr const char* kHolder = R"(mount -t tmpfs -o "$1" tmpfs "$2" 2>&1 || exit 1
echo ready
while read -r order; do mount -o "remount,ro,$1" "$2" 2>&1 && echo done || echo failed; done)";

}  // namespace

SmallDisk::SmallDisk(std::size_t bytes) {
    const std::string mountPoint = mountPoint_.Path().string();
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    try {
        holder_.emplace(Command{.Argv = {"unshare", "--user", "--map-root-user", "--mount",
                                         "/bin/sh", "-c", kHolder, "sh", options, mountPoint}});
    } catch (const std::exception& failed) {
        why_ = failed.what();
        return;
    }
    if (!holder_->ReadUntil("ready\n")) {
        why_ = "no tmpfs in a user and mount namespace here: " + holder_->Buffered() +
               holder_->ErrorOutput();
        return;
    }
    path_ = "/proc/" + std::to_string(holder_->Pid()) + "/root" + mountPoint;
}

SmallDisk::~SmallDisk() {
    if (!holder_) return;
    holder_->CloseInput();
    holder_->WaitExit();
}

void SmallDisk::Fill(std::size_t room) {
    const std::filesystem::path filler = path_ / kFiller;
    {
        std::ofstream out(filler, std::ios::binary | std::ios::app);
        const std::vector<char> page(kPage, '\0');
        while (out.write(page.data(), static_cast<std::streamsize>(page.size())) && out.flush()) {
        }
    }
    // A full disk, a last page taken in part counted whole; then the pages
    // the room needs back, from the end.
    const std::uintmax_t size = (std::filesystem::file_size(filler) + kPage - 1) / kPage * kPage;
    const std::uintmax_t back = (room + kPage - 1) / kPage * kPage;
    std::filesystem::resize_file(filler, size > back ? size - back : 0);
}

void SmallDisk::Free() {
    std::filesystem::remove(path_ / kFiller);
}

bool SmallDisk::MakeReadOnly() {
    return holder_->Write("r\n") && holder_->ReadUntil("\n") == "done\n";
}

}  // namespace kit::testing
