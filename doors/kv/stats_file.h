#pragma once
// kv.dat as one node holds it: 46-byte records numbered from 1, read and
// written whole under the sharing rule (a region another node has locked is
// waited for, see sharing.h), and record or whole-file locks that the other
// nodes' reads and writes run into.
//
// A game's move of records and a month's close rewrite many records in
// place, and a node killed in the middle would leave some records twice and
// others not at all, or a month half closed. So what is to be done goes
// first to a journal beside the file (kv.dat.jnl, see journal.h), then into
// the file, and the journal is removed. Nothing of kv.dat changes before its
// journal is on the disk: work whose journal cannot be written (a full disk)
// is not done at all, and work that could not go into the file after its
// journal leaves the journal for the next node. A journal found while no
// game is behind the gate (below) is the work of a node that died or could
// not finish: it is finished, under the whole-file lock, before anything
// else. Whoever finishes or drops a journal also clears the temporary files
// dead nodes left (temp_files.h). A write that makes kv.dat longer is whole
// or not at all (see SharedFile::Write), so the file never ends in part of a
// record.
//
// A game's end does not lock the whole file, so that other nodes' reads of
// the records it does not touch go on: games take turns through the game
// gate, a lock on one byte far past the end of any kv.dat (which the
// whole-file lock covers too), and lock only the records they rewrite.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "doors/kv/journal.h"
#include "doors/kv/sharing.h"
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
    // The same into `bytes`, whose room is used again.
    void ReadRecords(int first, int count, std::string& bytes);
    // Bytes of whole records from record `first` on, in one write.
    void Write(int first, std::string_view bytes);
    // The journal's work done through the journal; behind the gate with the
    // records it writes locked, or under the whole-file lock. A journal that
    // cannot be written fails with nothing done; work that cannot go into
    // the file fails with the journal kept for the next node to finish.
    void WriteJournalled(Journal journal);
    // The header and length the file has now, as a journal records them.
    Journal JournalFor(Journal::Kind what);

    [[nodiscard]] RecordLock LockRecord(int number);
    [[nodiscard]] RecordLock LockWhole();
    // The locks of a game the caller finished, which is never dropped for
    // another node's lock: each waited for as long as a minute, in steps
    // that block on the clock, whether or not the caller is still there
    // (the game is theirs either way). Past the minute the caller is told as
    // for any sharing failure. The gate first; then the records `first` to
    // `last` it rewrites, or the whole file for a month's close or a full
    // re-sort.
    [[nodiscard]] RecordLock LockGameGate();
    [[nodiscard]] RecordLock LockRecordsForGame(int first, int last);
    [[nodiscard]] RecordLock LockWholeForGame();
    // Dead nodes' temporary files of the journal and the bulletin.
    void RemoveLeftovers();

    // Sharing errors since the top of the menu pass.
    int ErrorCount = 0;
    // How a failure of the file ends the call (see FileFailure).
    FailureStage Stage = FailureStage::StartUp;

private:
    friend class RecordLock;
    void Unlock(std::int64_t offset, std::int64_t length);
    std::string JournalPath() const { return path_ + ".jnl"; }
    // Finishes a dead node's journal; Denied while another node holds the file.
    kit::FileResult Settle();
    // Ends the call for a failure of `action` on the file: the message the
    // failed operation left in `failure_`, else the file, the action and
    // errno's reason.
    [[noreturn]] void Fail(std::string_view action);
    // The message for work whose journal stays, as errno says why.
    void NoteJournalKept();
    // The same with the whole-file lock held by this node.
    kit::FileResult FinishJournal();
    // The journal's work straight into the file.
    kit::FileResult Apply(const Journal& journal);
    // A lock for a finished game, waited for (see LockGameGate).
    RecordLock WaitForLock(std::int64_t offset, std::int64_t length);
    kit::SharedFile& File();
    // Runs the operation until no other node's lock stands in its way.
    template <class Operation>
    void Retrying(std::string_view action, Operation operation);

    kit::Door& door_;
    std::string path_;
    std::optional<kit::SharedFile> file_;
    int locksHeld_ = 0;
    bool gateHeld_ = false;
    // The message of the last failed operation when it knew more than errno.
    std::string failure_;
};

}  // namespace kv
