/*
 * Swaps a file's whole content by filling a locked temporary and renaming it over the target, and
 * removes temporaries that no node holds any more. The two halves meet in the lock: the writer
 * keeps its handle open past the rename, and the cleaner deletes only a file it could lock itself.
 */
#include "doors/kv/temp_files.h"

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <system_error>

#include "kit/platform/os/files.h"
#include "kit/platform/os/shared_file.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kToTheEnd = 0;
constexpr auto kYoungest = std::chrono::seconds(1);

}  // namespace

bool ReplaceThroughTemporary(std::string_view path, std::string_view bytes) {
    const std::string target = kit::ResolvePath(path);
    const std::string temp = target + "." + std::to_string(::getpid());
    std::optional<kit::SharedFile> file = kit::SharedFile::Open(temp);
    if (!file) return false;
    // Locked before it is emptied, so a file another process holds is not cut short; emptied
    // before the write, or a longer leftover under the same process id would keep its tail.
    bool ok = file->Lock(0, kToTheEnd) == kit::FileResult::Ok &&
              file->Truncate(0) == kit::FileResult::Ok &&
              file->Write(0, bytes) == kit::FileResult::Ok;
    std::error_code error;
    if (ok) fs::rename(temp, target, error);
    ok = ok && !error;
    if (!ok) fs::remove(temp, error);
    return ok;
}

void RemoveLeftoverTemporaries(std::string_view path) {
    const fs::path target(kit::ResolvePath(path));
    const std::string prefix = target.filename().string() + ".";
    fs::path dir = target.parent_path();
    if (dir.empty()) dir = ".";
    std::error_code error;
    const auto now = fs::file_time_type::clock::now();
    for (const fs::directory_entry& entry : fs::directory_iterator(dir, error)) {
        const std::string name = entry.path().filename().string();
        // For a target top.txt, top.txt.812 goes on, while top.txt itself and a bare "top.txt."
        // are passed over.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code old;
        const auto written = fs::last_write_time(entry.path(), old);
        if (old || now - written < kYoungest) continue;
        std::optional<kit::SharedFile> file = kit::SharedFile::Open(entry.path().string());
        if (file && file->Lock(0, kToTheEnd) == kit::FileResult::Ok) fs::remove(entry.path(), old);
    }
}

}  // namespace kv
