#include "tests/support/small_disk.h"

#include <fcntl.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <vector>

namespace kit::testing {
namespace {

constexpr std::size_t kPage = 4096;
constexpr const char* kFiller = ".filler";

// What the holder is asked to do.
constexpr char kReadOnly = 'r';

bool WriteText(const char* path, const std::string& text) {
    const int fd = ::open(path, O_WRONLY | O_CLOEXEC);
    if (fd < 0) return false;
    const bool written = ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
    ::close(fd);
    return written;
}

void Answer(int fd, int error) {
    [[maybe_unused]] const ssize_t n = ::write(fd, &error, sizeof error);
}

// Runs in the forked child: a namespace of its own where it is root, the
// disk mounted there, then orders until the test closes the pipe.
[[noreturn]] void Hold(const std::string& mountPoint, const std::string& options,
                       const std::string& userMap, const std::string& groupMap, int orders,
                       int answers) {
    if (::unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 || !WriteText("/proc/self/setgroups", "deny") ||
        !WriteText("/proc/self/uid_map", userMap) || !WriteText("/proc/self/gid_map", groupMap) ||
        ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        ::mount("tmpfs", mountPoint.c_str(), "tmpfs", 0, options.c_str()) != 0) {
        Answer(answers, errno);
        ::_exit(1);
    }
    Answer(answers, 0);
    char order = 0;
    while (::read(orders, &order, 1) == 1) {
        const int done =
            ::mount(nullptr, mountPoint.c_str(), nullptr, MS_REMOUNT | MS_RDONLY, options.c_str());
        Answer(answers, done == 0 ? 0 : errno);
    }
    ::_exit(0);
}

}  // namespace

SmallDisk::SmallDisk(std::size_t bytes) {
    const std::string mountPoint = mountPoint_.Path().string();
    const std::string options = "size=" + std::to_string(bytes) + ",mode=0777";
    const std::string userMap = "0 " + std::to_string(::getuid()) + " 1";
    const std::string groupMap = "0 " + std::to_string(::getgid()) + " 1";
    int toHolder[2], fromHolder[2];
    if (::pipe2(toHolder, O_CLOEXEC) != 0 || ::pipe2(fromHolder, O_CLOEXEC) != 0) {
        why_ = std::strerror(errno);
        return;
    }
    holder_ = ::fork();
    if (holder_ == 0) {
        ::close(toHolder[1]);
        ::close(fromHolder[0]);
        Hold(mountPoint, options, userMap, groupMap, toHolder[0], fromHolder[1]);
    }
    ::close(toHolder[0]);
    ::close(fromHolder[1]);
    orders_ = UniqueFd(toHolder[1]);
    answers_ = UniqueFd(fromHolder[0]);
    int error = ECHILD;
    if (holder_ < 0 || ::read(answers_.Get(), &error, sizeof error) != sizeof error || error != 0) {
        why_ = std::string("no tmpfs in a user and mount namespace here: ") + std::strerror(error);
        return;
    }
    path_ = "/proc/" + std::to_string(holder_) + "/root" + mountPoint;
}

SmallDisk::~SmallDisk() {
    orders_.Reset();
    if (holder_ > 0) ::waitpid(holder_, nullptr, 0);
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
    int error = EIO;
    return ::write(orders_.Get(), &kReadOnly, 1) == 1 &&
           ::read(answers_.Get(), &error, sizeof error) == sizeof error && error == 0;
}

}  // namespace kit::testing
