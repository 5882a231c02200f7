#include "kit/platform/os/held_file.h"

#include <windows.h>

#include <cerrno>
#include <optional>
#include <utility>

#include "kit/platform/os/files.h"
#include "kit/platform/windows/os/lock_table.h"
#include "kit/platform/windows/os/win32_file.h"

namespace kit {
namespace {

// A holder that gives the file up removes it between our open and our lock;
// a few rounds are enough to find the file's next holder, or none.
constexpr int kRounds = 8;
// The byte whose lock holds the file: far past its end, so that the text
// stays readable (Windows keeps others from reading bytes another holds).
constexpr std::int64_t kHolderByte = std::int64_t{1} << 62;

// True while the name still leads to the file open on `fd`.
bool StillNamed(const std::string& path, int fd) {
    const std::optional<FileIdentity> open = IdentityOf(fd);
    return open && open == IdentityAt(path);
}

// The text whole, over whatever a former holder left.
bool WriteText(int fd, std::string_view text) {
    unsigned long error = 0;
    return WriteAt(fd, 0, text, error) && CutTo(fd, static_cast<std::int64_t>(text.size()));
}

// Removes the file's name while the handle holds it: Windows lets the file
// go when the handle closes, and no node opens it meanwhile.
void Remove(const std::string& path) {
    ::DeleteFileA(path.c_str());
}

}  // namespace

HeldFile::Claim HeldFile::Take(std::string_view path, std::string_view text) {
    Give();
    why_.clear();
    const std::string resolved = ResolvePath(path);
    for (int round = 0; round < kRounds; ++round) {
        // Never through a link: the text would land in whatever it names.
        OpenedFile file =
            OpenRegular(resolved, FileAccess::ReadWrite, FileCreation::OpenOrCreate, Links::Refuse);
        // A file its holder is removing cannot be opened until it is gone;
        // one this user may not write stays so, and counts as held by the
        // node of its owner.
        if (!file.Fd && errno == EACCES) continue;
        if (!file.Fd) {
            why_ = file.Why;
            return Claim::Failed;
        }
        UniqueFd fd = std::move(file.Fd);
        unsigned long error = 0;
        if (!LockBytes(fd.Get(), kHolderByte, kHolderByte + 1, false, error))
            return error == ERROR_LOCK_VIOLATION ? Claim::HeldElsewhere : Claim::Failed;
        // Locked a file its holder removed meanwhile: the name is free again.
        if (!StillNamed(resolved, fd.Get())) continue;
        if (!WriteText(fd.Get(), text)) {
            why_ = ErrorText(errno);
            Remove(resolved);
            return Claim::Failed;
        }
        fd_ = std::move(fd);
        path_ = resolved;
        return Claim::Held;
    }
    return Claim::HeldElsewhere;
}

void HeldFile::Give() {
    if (!fd_) return;
    // Removed under the lock: whoever opens the name next either finds no
    // file or finds a new one, never this one unheld with its name on.
    if (StillNamed(path_, fd_.Get())) Remove(path_);
    fd_.Reset();
    path_.clear();
}

}  // namespace kit
