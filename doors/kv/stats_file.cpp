#include "doors/kv/stats_file.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "doors/kv/bulletin.h"
#include "doors/kv/records.h"
#include "doors/kv/sharing.h"
#include "doors/kv/temp_files.h"
#include "kit/base/number_text.h"
#include "kit/platform/os/files.h"

namespace kv {
namespace {

constexpr std::int64_t kSize = static_cast<std::int64_t>(kRecordSize);
constexpr std::int64_t kToTheEnd = 0;
// Records cleared per read and write when a month closes.
constexpr std::int64_t kClearChunk = 4096;
constexpr std::int64_t kGameLockWaitMs = 60'000;
// The game gate's byte: past the end of any kv.dat, inside the whole file.
constexpr std::int64_t kGameGate = std::int64_t{1} << 40;
// Another node holds the whole file for a game's end, some milliseconds:
// looked at again soon, then at most this often.
constexpr std::int64_t kGameLockStepMs = 20;

std::int64_t OffsetOf(int number) {
    return (number - 1) * kSize;
}

}  // namespace

RecordLock::RecordLock(RecordLock&& other) noexcept
    : file_(std::exchange(other.file_, nullptr)), offset_(other.offset_), length_(other.length_) {}

RecordLock& RecordLock::operator=(RecordLock&& other) noexcept {
    if (this != &other) {
        Release();
        file_ = std::exchange(other.file_, nullptr);
        offset_ = other.offset_;
        length_ = other.length_;
    }
    return *this;
}

void RecordLock::Release() {
    if (file_ != nullptr) file_->Unlock(offset_, length_);
    file_ = nullptr;
}

void StatsFile::Unlock(std::int64_t offset, std::int64_t length) {
    --locksHeld_;
    if (offset == kGameGate && length == 1) gateHeld_ = false;
    if (!file_) return;
    // One node's locks are one: a whole-file lock given up behind the gate
    // gives up all but the gate.
    if (gateHeld_ && offset <= kGameGate && (length == kToTheEnd || offset + length > kGameGate)) {
        file_->Unlock(offset, kGameGate - offset);
        file_->Unlock(kGameGate + 1,
                      length == kToTheEnd ? kToTheEnd : offset + length - kGameGate - 1);
        return;
    }
    file_->Unlock(offset, length);
}

void StatsFile::Open(std::string_view path) {
    path_ = path;
    std::string why;
    file_ = kit::SharedFile::Open(path_, &why);
    if (!file_) {
        failure_ = FailureText("opening", path_, why);
        Fail("opening");
    }
}

void StatsFile::Reopen() {
    Close();
    Open(std::string(path_));
}

kit::SharedFile& StatsFile::File() {
    if (!file_) {
        errno = EBADF;
        Fail("using");
    }
    return *file_;
}

void StatsFile::Fail(std::string_view action) {
    const int error = errno;
    std::string text = std::exchange(failure_, {});
    if (text.empty())
        text =
            FailureText(action, path_, error != 0 ? kit::ErrorText(error) : "incomplete transfer");
    FileFailure(door_, Stage, text);
}

void StatsFile::NoteJournalKept() {
    failure_ = FailureText("writing", path_, kit::ErrorText(errno)) + " (the work waits in " +
               JournalPath() + ")";
}

kit::FileResult StatsFile::Settle() {
    // A node that holds a lock of its own found no journal when it took it,
    // and none can have come since: a journal needs the gate.
    if (locksHeld_ > 0 || !kit::PathExists(JournalPath())) return kit::FileResult::Ok;
    kit::SharedFile& file = File();
    // Behind a held gate the journal is a living node's, at work on records
    // it has locked.
    if (file.Lock(kGameGate, 1) != kit::FileResult::Ok) return kit::FileResult::Ok;
    file.Unlock(kGameGate, 1);
    const kit::FileResult locked = file.Lock(0, kToTheEnd);
    if (locked != kit::FileResult::Ok) return locked;
    const kit::FileResult result = FinishJournal();
    file.Unlock(0, kToTheEnd);
    return result;
}

kit::FileResult StatsFile::FinishJournal() {
    // A journal is whole once it has its name; one that does not fit the
    // file as it is is stale and only removed.
    std::string why;
    const auto bytes = kit::ReadWholeFile(JournalPath(), kit::Links::Refuse, &why);
    if (!bytes) {
        // Another node may have finished it meanwhile.
        if (errno == ENOENT) return kit::FileResult::Ok;
        failure_ = FailureText("reading", JournalPath(), why);
        return kit::FileResult::Failed;
    }
    kit::SharedFile& file = File();
    std::string header;
    kit::FileResult result = file.Read(0, kRecordSize, header);
    const std::optional<Journal> journal = DecodeJournal(*bytes);
    if (result == kit::FileResult::Ok && journal && journal->Fits(header, file.Length())) {
        result = Apply(*journal);
        if (result == kit::FileResult::Failed) NoteJournalKept();
    }
    if (result == kit::FileResult::Ok) {
        kit::RemoveFile(JournalPath());
        RemoveLeftovers();
    }
    return result;
}

kit::FileResult StatsFile::Apply(const Journal& journal) {
    kit::SharedFile& file = File();
    if (journal.What == Journal::Kind::Records)
        return file.Write(OffsetOf(journal.First), journal.Bytes);

    // Every player's month cleared a run of records at a time, the new
    // header last: until it stands, the journal fits the file.
    const std::int64_t players = file.Length() - kSize;
    for (std::int64_t at = kSize; at < kSize + players; at += kSize * kClearChunk) {
        std::string records;
        const auto length =
            static_cast<std::size_t>(std::min(kSize * kClearChunk, players + kSize - at));
        kit::FileResult result = file.Read(at, length, records);
        if (result != kit::FileResult::Ok) return result;
        for (std::size_t record = 0; record + kRecordSize <= records.size(); record += kRecordSize)
            ClearMonth(records, record);
        result = file.Write(at, records);
        if (result != kit::FileResult::Ok) return result;
    }
    return file.Write(0, journal.Bytes);
}

void StatsFile::RemoveLeftovers() {
    RemoveLeftoverTemporaries(JournalPath());
    RemoveLeftoverTemporaries(kBulletinName);
}

template <class Operation>
void StatsFile::Retrying(std::string_view action, Operation operation) {
    for (;;) {
        errno = 0;
        kit::FileResult result = Settle();
        if (result == kit::FileResult::Ok) result = operation();
        if (result == kit::FileResult::Ok) return;
        if (result == kit::FileResult::Failed) Fail(action);
        SharingDenied(door_, ErrorCount);
    }
}

int StatsFile::RecordCount() {
    return kit::RoundToInt(static_cast<double>(File().Length()) / static_cast<double>(kSize));
}

std::string StatsFile::Read(int number) {
    return ReadRecords(number, 1);
}

std::string StatsFile::ReadRecords(int first, int count) {
    std::string bytes;
    ReadRecords(first, count, bytes);
    return bytes;
}

void StatsFile::ReadRecords(int first, int count, std::string& bytes) {
    const std::size_t length = kRecordSize * static_cast<std::size_t>(std::max(count, 0));
    Retrying("reading", [&] { return File().Read(OffsetOf(first), length, bytes); });
    bytes.resize(length, '\0');
}

void StatsFile::Write(int first, std::string_view bytes) {
    Retrying("writing", [&] { return File().Write(OffsetOf(first), bytes); });
}

Journal StatsFile::JournalFor(Journal::Kind what) {
    Journal journal;
    journal.What = what;
    journal.LengthBefore = File().Length();
    journal.HeaderBefore = Read(1);
    return journal;
}

void StatsFile::WriteJournalled(Journal journal) {
    const kit::Written journalled = ReplaceThroughTemporary(JournalPath(), EncodeJournal(journal));
    if (!journalled) {
        failure_ = "Error writing " + journalled.Why;
        Fail("writing");
    }
    Retrying("writing", [&] {
        const kit::FileResult result = Apply(journal);
        if (result == kit::FileResult::Failed) NoteJournalKept();
        return result;
    });
    kit::RemoveFile(JournalPath());
    RemoveLeftovers();
}

RecordLock StatsFile::LockRecord(int number) {
    Retrying("locking", [&] { return File().Lock(OffsetOf(number), kSize); });
    ++locksHeld_;
    return RecordLock(*this, OffsetOf(number), kSize);
}

RecordLock StatsFile::LockWhole() {
    Retrying("locking", [&] { return File().Lock(0, kToTheEnd); });
    ++locksHeld_;
    return RecordLock(*this, 0, kToTheEnd);
}

RecordLock StatsFile::WaitForLock(std::int64_t offset, std::int64_t length) {
    kit::Clock& clock = door_.Os.Time();
    const std::int64_t giveUp = clock.NowMs() + kGameLockWaitMs;
    std::int64_t step = 1;
    for (;;) {
        errno = 0;
        const kit::FileResult result = File().Lock(offset, length);
        if (result == kit::FileResult::Failed) Fail("locking");
        if (result == kit::FileResult::Ok) break;
        const std::int64_t now = clock.NowMs();
        if (now >= giveUp) SendCallerBack(door_);
        // The clock alone: a line the caller dropped would end every wait at once.
        door_.Os.Wait(std::min(now + step, giveUp), {});
        step = std::min(step * 2, kGameLockStepMs);
    }
    ++locksHeld_;
    return RecordLock(*this, offset, length);
}

RecordLock StatsFile::LockGameGate() {
    RecordLock gate = WaitForLock(kGameGate, 1);
    gateHeld_ = true;
    // Behind the gate a journal can only be a dead node's.
    if (kit::PathExists(JournalPath())) {
        const RecordLock whole = LockWholeForGame();
        errno = 0;
        if (FinishJournal() == kit::FileResult::Failed) Fail("finishing");
    }
    return gate;
}

RecordLock StatsFile::LockRecordsForGame(int first, int last) {
    return WaitForLock(OffsetOf(first), (last - first + 1) * kSize);
}

RecordLock StatsFile::LockWholeForGame() {
    return WaitForLock(0, kToTheEnd);
}

}  // namespace kv
