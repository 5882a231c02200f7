#include "kit/platform/line/nonblocking_end.h"

#include <fcntl.h>
#include <sys/stat.h>

#include <string>

namespace kit {

namespace {

// Pipes and terminals can be opened again through /proc; a file opened again
// would start at its beginning, a socket cannot be.
bool OpensAgain(int fd) {
    struct stat status {};
    return ::fstat(fd, &status) == 0 && (S_ISFIFO(status.st_mode) || S_ISCHR(status.st_mode));
}

}  // namespace

NonBlockingEnd::NonBlockingEnd(int fd, int access) {
    if (OpensAgain(fd)) {
        const std::string path = "/proc/self/fd/" + std::to_string(fd);
        own_ = UniqueFd(::open(path.c_str(), access | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
        if (own_.Get() >= 0) return;
    }
    borrowed_ = fd;
    foundFlags_ = ::fcntl(fd, F_GETFL);
    if (foundFlags_ >= 0) ::fcntl(fd, F_SETFL, foundFlags_ | O_NONBLOCK);
}

NonBlockingEnd::~NonBlockingEnd() {
    if (foundFlags_ >= 0) ::fcntl(borrowed_, F_SETFL, foundFlags_);
}

}  // namespace kit
