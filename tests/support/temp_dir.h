#pragma once
// A scratch directory for one test (a board's data, drop files, a door's
// configuration), removed with everything in it when the test ends.

#include <filesystem>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace kit::testing {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path Path(const std::filesystem::path& relative) const {
        return path_ / relative;
    }

    // Writes the bytes as they are, creating directories on the way.
    void WriteFile(const std::filesystem::path& relative, std::string_view bytes) const;
    // True when the file was written again since WriteFile last wrote it:
    // another file put in its place, or its bytes written anew, even the
    // same bytes (a drop file given back as the board wrote it).
    bool WrittenSince(const std::filesystem::path& relative) const;
    // Nothing when the file cannot be read.
    std::optional<std::string> ReadFile(const std::filesystem::path& relative) const;
    // Copies the tree under `from` into the directory (or a subdirectory).
    void CopyTree(const std::filesystem::path& from,
                  const std::filesystem::path& relative = {}) const;

private:
    // What the file's size and modification time (to the nanosecond, or
    // Windows's tenth of a microsecond) were after WriteFile: a file put in
    // its place, or its bytes written again, was written later.
    struct Stamp {
        unsigned long long Size = 0;
        long long ModifiedNs = 0;
        bool operator==(const Stamp&) const = default;
    };
    std::optional<Stamp> StampOf(const std::filesystem::path& relative) const;

    std::filesystem::path path_;
    // Nodes of a test may write their files from threads of their own.
    mutable std::mutex writtenLock_;
    mutable std::map<std::filesystem::path, Stamp> written_;
};

// Works in another directory for as long as it lives.
class InDirectory {
public:
    explicit InDirectory(const std::string& path);
    ~InDirectory();
    InDirectory(const InDirectory&) = delete;
    InDirectory& operator=(const InDirectory&) = delete;

private:
    std::string previous_;
};

}  // namespace kit::testing
