/*
 * Swaps a file's contents in one step and sweeps up what dead nodes left of such swaps. The writer
 * fills a temporary beside the target under a whole-file lock, syncs it and renames it over the
 * target. The sweeper tries for that same lock to tell a dead node's temporary from a live one, so
 * the naming and locking of the two must stay alike.
 */
#include "doors/kv/temp_files.h"

#include <cerrno>
#include <chrono>
#include <filesystem>
#include <system_error>

#include "kit/platform/os/files.h"
#include "kit/platform/os/process.h"
#include "kit/platform/os/shared_file.h"

namespace kv {
namespace {

namespace fs = std::filesystem;

constexpr std::int64_t kToTheEnd = 0;
constexpr auto kYoungest = std::chrono::seconds(1);

}  // namespace

kit::Written ReplaceThroughTemporary(std::string_view path, std::string_view bytes) {
    const std::string target = kit::ResolvePath(path);
    // Process 412 replacing kv.dat.jnl writes kv.dat.jnl.412, so nodes running side by side get
    // different names.
    const std::string temp = target + "." + std::to_string(kit::ProcessId());
    std::string why;
    std::optional<kit::SharedFile> file = kit::SharedFile::Open(temp, &why);
    if (!file) return {kit::WithReason(temp, why)};
    // A journal is the only record of work half done once the rename has
    // been seen: its bytes are on the disk before its name is.
    const bool written = file->Lock(0, kToTheEnd) == kit::FileResult::Ok &&
                         file->Truncate(0) == kit::FileResult::Ok &&
                         file->Write(0, bytes) == kit::FileResult::Ok &&
                         file->Sync() == kit::FileResult::Ok;
    std::error_code error;
    if (written) {
        // The lock lasts until `file` goes out of scope, so the rename still happens under it.
        fs::rename(temp, target, error);
        if (!error) return {};
    } else {
        // errno is saved before the removal below can change it.
        error.assign(errno, std::generic_category());
    }
    std::error_code ignored;
    fs::remove(temp, ignored);
    return {kit::WithReason(written ? target : temp, kit::ErrorText(error.value()))};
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
        // Something must follow the dot, so the target itself is passed over.
        if (name.size() <= prefix.size() || name.compare(0, prefix.size(), prefix) != 0) continue;
        std::error_code old;
        const auto written = fs::last_write_time(entry.path(), old);
        if (old || now - written < kYoungest) continue;
        std::optional<kit::SharedFile> file = kit::SharedFile::Open(entry.path().string());
        if (file && file->Lock(0, kToTheEnd) == kit::FileResult::Ok) fs::remove(entry.path(), old);
    }
}

}  // namespace kv
