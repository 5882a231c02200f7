#pragma once
// kv.dat as one node holds it: 46-byte records numbered from 1, read and
// written whole under the sharing rule (a region another node has locked is
// waited for, see sharing.h), and record or whole-file locks that the other
// nodes' reads and writes run into.
//
// A re-sort rewrites the whole file in place, and a node killed in the
// middle of that write would leave some records twice and others not at
// all. So the new order goes first to a journal beside the file (kv.dat.jnl,
// renamed into place once whole), then into the file, and the journal is
// removed. A journal found by any later operation is the work of a node that
// died: it is finished, under the whole-file lock, before anything else.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "kit/platform/os/shared_file.h"
#include "kit/session/door.h"

namespace kv {

class StatsFile;

// A held lock, released when it goes out of scope.
class RecordLock {
public:
    RecordLock() = default;
    RecordLock(StatsFile& file, std::int64_t offset, std::int64_t length)
        : file_(&file), offset_(offset), length_(length) {}
    ~RecordLock() { Release(); }
    RecordLock(RecordLock&& other) noexcept;
    RecordLock& operator=(RecordLock&& other) noexcept;
    RecordLock(const RecordLock&) = delete;
    RecordLock& operator=(const RecordLock&) = delete;

    void Release();

private:
    StatsFile* file_ = nullptr;
    std::int64_t offset_ = 0;
    std::int64_t length_ = 0;
};

class StatsFile {
public:
    explicit StatsFile(kit::Door& door) : door_(door) {}

    // Opens shared for reading and writing, creating a missing file.
    void Open(std::string_view path);
    void Close() { file_.reset(); }
    void Reopen();
    const std::string& Path() const { return path_; }

    // The length in records, rounded to the nearest whole record.
    int RecordCount();
    // Record `number`: 46 bytes, those past the end of the file read as zero.
    std::string Read(int number);
    // Records `first` to `first + count - 1` in one read, as Read() gives each.
    std::string ReadRecords(int first, int count);
    // Bytes of whole records from record `first` on, in one write.
    void Write(int first, std::string_view bytes);
    // The player records in their new order, records 2 to N, through the
    // journal; under the whole-file lock. When the journal cannot be written
    // (a full disk), the file keeps its old order.
    void WriteResorted(std::string_view records);

    [[nodiscard]] RecordLock LockRecord(int number);
    [[nodiscard]] RecordLock LockWhole();

    // Sharing errors since the top of the menu pass.
    int ErrorCount = 0;

private:
    friend class RecordLock;
    void Unlock(std::int64_t offset, std::int64_t length);
    std::string JournalPath() const { return path_ + ".jnl"; }
    // Finishes a dead node's re-sort; Denied while another node holds the file.
    kit::FileResult Settle();
    kit::SharedFile& File();
    // Runs the operation until no other node's lock stands in its way.
    template <class Operation>
    void Retrying(std::string_view action, Operation operation);

    kit::Door& door_;
    std::string path_;
    std::optional<kit::SharedFile> file_;
    int locksHeld_ = 0;
};

}  // namespace kv
