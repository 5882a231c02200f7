#include "tests/support/temp_dir.h"

#include <stdlib.h>
#include <sys/stat.h>

#include <fstream>
#include <iterator>
#include <stdexcept>
#include <system_error>

namespace kit::testing {

namespace fs = std::filesystem;

TempDir::TempDir() {
    std::string pattern = (fs::temp_directory_path() / "doorkit-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) {
        throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
    }
    path_ = pattern;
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
    const std::optional<Stamp> stamp = StampOf(relative);
    const std::lock_guard hold(writtenLock_);
    if (stamp) written_[relative] = *stamp;
}

std::optional<TempDir::Stamp> TempDir::StampOf(const fs::path& relative) const {
    struct stat st {};
    if (::stat(Path(relative).c_str(), &st) != 0) return std::nullopt;
    return Stamp{st.st_ino, st.st_mtim.tv_sec * 1'000'000'000LL + st.st_mtim.tv_nsec};
}

bool TempDir::WrittenSince(const fs::path& relative) const {
    const std::optional<Stamp> now = StampOf(relative);
    const std::lock_guard hold(writtenLock_);
    const auto written = written_.find(relative);
    return written != written_.end() && now != written->second;
}

std::optional<std::string> TempDir::ReadFile(const fs::path& relative) const {
    std::ifstream in(Path(relative), std::ios::binary);
    if (!in) return std::nullopt;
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
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
}

}  // namespace kit::testing
