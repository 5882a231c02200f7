/*
 * Keeps a test's files in a directory of their own and tells whether a file changed after the test
 * wrote it. WriteFile() remembers each file's size and modification time, and WrittenSince()
 * compares them with what the disk shows now. InDirectory separately moves the whole process into
 * a directory and back, so threads share its effect.
 */
#include "tests/support/temp_dir.h"

#include <chrono>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>
#include <system_error>

namespace kit::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    // A name nobody has taken, made new and the owner's alone, as mkdtemp()
    // makes one.
    std::random_device random;
    for (int tries = 0; tries < 100; ++tries) {
        const fs::path candidate =
            fs::temp_directory_path() / ("doorkit-" + std::to_string(100000 + random() % 900000));
        std::error_code error;
        // False without an error means the directory exists already, so another name is tried; a
        // real error ends the search at once.
        if (fs::create_directory(candidate, error)) {
            fs::permissions(candidate, fs::perms::owner_all);
            path_ = candidate;
            return;
        }
        if (error) throw std::system_error(error, "creating " + candidate.string());
    }
    throw std::runtime_error("no free name for a scratch directory");
}

TempDir::~TempDir() {
    std::error_code ignored;
    fs::remove_all(path_, ignored);
}

void TempDir::WriteFile(const fs::path& relative, std::string_view bytes) const {
    const fs::path file = Path(relative);
    fs::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) throw std::runtime_error("cannot write " + file.string());
    out.close();
    // Stamped only after the close, so that the test's own writing is not taken for a later one.
    // The lock covers the map alone, not the file work.
    const std::optional<Stamp> stamp = StampOf(relative);
    const std::lock_guard hold(writtenLock_);
    if (stamp) written_[relative] = *stamp;
}

std::optional<TempDir::Stamp> TempDir::StampOf(const fs::path& relative) const {
    std::error_code error;
    const auto size = fs::file_size(Path(relative), error);
    if (error) return std::nullopt;
    const auto modified = fs::last_write_time(Path(relative), error);
    if (error) return std::nullopt;
    return Stamp{
        size,
        std::chrono::duration_cast<std::chrono::nanoseconds>(modified.time_since_epoch()).count()};
}

bool TempDir::WrittenSince(const fs::path& relative) const {
    const std::optional<Stamp> now = StampOf(relative);
    const std::lock_guard hold(writtenLock_);
    const auto written = written_.find(relative);
    // A path WriteFile() never stamped gives false. A file that is gone has no stamp now, which
    // differs from the stored one and gives true.
    return written != written_.end() && now != written->second;
}

std::optional<std::string> TempDir::ReadFile(const fs::path& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) return std::nullopt;
    // An empty file gives an empty string, not nullopt.
    return std::string(std::istreambuf_iterator<char>(in), {});
}

void TempDir::CopyTree(const fs::path& from, const fs::path& relative) const {
    const fs::path to = Path(relative);
    fs::create_directories(to);
    fs::copy(from, to, fs::copy_options::recursive | fs::copy_options::overwrite_existing);
}

InDirectory::InDirectory(const std::string& path)
    : previous_(std::filesystem::current_path().string()) {
    std::filesystem::current_path(path);
}

InDirectory::~InDirectory() {
    // The error code keeps a failed return from throwing out of the destructor.
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace kit::testing
