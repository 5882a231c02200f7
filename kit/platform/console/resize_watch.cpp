#include "kit/platform/console/resize_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kit {
namespace {

volatile std::sig_atomic_t gWakeFd = -1;

void OnResize(int) {
    const int savedErrno = errno;
    const char byte = 1;
    if (gWakeFd >= 0) (void)!::write(gWakeFd, &byte, 1);
    errno = savedErrno;
}

}  // namespace

ResizeWatch::ResizeWatch() {
    // Without a pipe (no descriptors left) a new size shows at the next
    // paint that comes for anything else.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = UniqueFd(fds[0]);
        wakeWrite_ = UniqueFd(fds[1]);
    }
    gWakeFd = wakeWrite_.Get();
    struct sigaction action {};
    action.sa_handler = OnResize;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGWINCH, &action, &found_);
}

ResizeWatch::~ResizeWatch() {
    ::sigaction(SIGWINCH, &found_, nullptr);
    gWakeFd = -1;
}

void ResizeWatch::Drain() {
    char bytes[64];
    while (wakeRead_.Get() >= 0 && ::read(wakeRead_.Get(), bytes, sizeof bytes) > 0) {
    }
}

}  // namespace kit
