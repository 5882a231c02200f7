#include "doors/kv/stats_file.h"

#include <algorithm>
#include <cerrno>
#include <utility>

#include "doors/kv/records.h"
#include "doors/kv/sharing.h"
#include "kit/base/number_text.h"
#include "kit/platform/os/files.h"

namespace kv {
namespace {

constexpr std::int64_t kSize = static_cast<std::int64_t>(kRecordSize);
constexpr std::int64_t kToTheEnd = 0;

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
    if (file_) file_->Unlock(offset, length);
}

void StatsFile::Open(std::string_view path) {
    path_ = path;
    errno = 0;
    file_ = kit::SharedFile::Open(path_);
    if (!file_) FileFailure(door_, path_, "opening", errno);
}

void StatsFile::Reopen() {
    Close();
    Open(std::string(path_));
}

kit::SharedFile& StatsFile::File() {
    if (!file_) FileFailure(door_, path_, "using", EBADF);
    return *file_;
}

kit::FileResult StatsFile::Settle() {
    // A node that holds a lock of its own found no journal when it took it,
    // and none can have come since: a journal needs the whole-file lock.
    if (locksHeld_ > 0 || !kit::PathExists(JournalPath())) return kit::FileResult::Ok;
    kit::SharedFile& file = File();
    const kit::FileResult locked = file.Lock(0, kToTheEnd);
    if (locked != kit::FileResult::Ok) return locked;

    // Another node may have finished it meanwhile. A journal is whole once
    // it has its name; one that does not fit the file as it is (a file put
    // back from a copy) is stale and only removed.
    kit::FileResult result = kit::FileResult::Ok;
    if (const auto journal = kit::ReadWholeFile(JournalPath())) {
        std::string header;
        result = file.Read(0, kRecordSize, header);
        const bool fits = static_cast<std::int64_t>(journal->size()) == file.Length() &&
                          journal->compare(0, kRecordSize, header) == 0;
        if (result == kit::FileResult::Ok && fits) result = file.Write(0, *journal);
        if (result == kit::FileResult::Ok) kit::RemoveFile(JournalPath());
    }
    file.Unlock(0, kToTheEnd);
    return result;
}

template <class Operation>
void StatsFile::Retrying(std::string_view action, Operation operation) {
    for (;;) {
        errno = 0;
        kit::FileResult result = Settle();
        if (result == kit::FileResult::Ok) result = operation();
        if (result == kit::FileResult::Ok) return;
        if (result == kit::FileResult::Failed) FileFailure(door_, path_, action, errno);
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
    const std::size_t length = kRecordSize * static_cast<std::size_t>(std::max(count, 0));
    std::string bytes;
    Retrying("reading", [&] { return File().Read(OffsetOf(first), length, bytes); });
    bytes.resize(length, '\0');
    return bytes;
}

void StatsFile::Write(int first, std::string_view bytes) {
    Retrying("writing", [&] { return File().Write(OffsetOf(first), bytes); });
}

void StatsFile::WriteResorted(std::string_view records) {
    std::string image = Read(1);
    image += records;
    if (!kit::ReplaceWhole(JournalPath(), image)) return;
    Write(1, image);
    kit::RemoveFile(JournalPath());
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

}  // namespace kv
