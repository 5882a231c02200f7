/*
 * Answers lock and unlock requests from a table of the ranges each descriptor holds. Gaps compares
 * a request with that table, so that LockBytes and LockedByOthers touch just the bytes that are
 * new to the descriptor. LockBytes adds what it took, UnlockBytes rebuilds the descriptor's list,
 * and ForgetLocks drops it. The table must match what Windows really holds: a range listed but not
 * locked would be skipped by the next request.
 */
#include "kit/platform/windows/os/lock_table.h"

#include <io.h>
#include <windows.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <utility>
#include <vector>

namespace kit {
namespace {

// Half-open: Offset is the first byte held, End the first one after it, so ranges that touch do
// not overlap.
struct Range {
    std::int64_t Offset = 0;
    std::int64_t End = 0;
};

// The Windows locks each descriptor holds, in the order of their offsets;
// they never overlap.
std::map<int, std::vector<Range>>& Table() {
    static std::map<int, std::vector<Range>> table;
    return table;
}

HANDLE HandleOf(int fd) {
    return reinterpret_cast<HANDLE>(::_get_osfhandle(fd));
}

// LockFileEx takes the offset as two 32-bit halves: 0x100000005 becomes Offset 5 and OffsetHigh 1.
OVERLAPPED At(std::int64_t offset) {
    OVERLAPPED at{};
    at.Offset = static_cast<DWORD>(static_cast<std::uint64_t>(offset) & 0xFFFFFFFF);
    at.OffsetHigh = static_cast<DWORD>(static_cast<std::uint64_t>(offset) >> 32);
    return at;
}

DWORD Low(std::int64_t length) {
    return static_cast<DWORD>(static_cast<std::uint64_t>(length) & 0xFFFFFFFF);
}

DWORD High(std::int64_t length) {
    return static_cast<DWORD>(static_cast<std::uint64_t>(length) >> 32);
}

bool LockOne(HANDLE handle, Range range, bool wait) {
    OVERLAPPED at = At(range.Offset);
    const DWORD flags = LOCKFILE_EXCLUSIVE_LOCK | (wait ? 0 : LOCKFILE_FAIL_IMMEDIATELY);
    const std::int64_t length = range.End - range.Offset;
    return ::LockFileEx(handle, flags, 0, Low(length), High(length), &at) != 0;
}

void UnlockOne(HANDLE handle, Range range) {
    OVERLAPPED at = At(range.Offset);
    const std::int64_t length = range.End - range.Offset;
    ::UnlockFileEx(handle, 0, Low(length), High(length), &at);
}

// The parts of [offset, end) that none of the held ranges covers.
std::vector<Range> Gaps(const std::vector<Range>& held, std::int64_t offset, std::int64_t end) {
    std::vector<Range> gaps;
    std::int64_t from = offset;
    for (const Range& range : held) {
        if (range.End <= from) continue;
        if (range.Offset >= end) break;
        if (range.Offset > from) gaps.push_back({from, range.Offset});
        from = std::max(from, range.End);
    }
    if (from < end) gaps.push_back({from, end});
    return gaps;
}

}  // namespace

bool LockBytes(int fd, std::int64_t offset, std::int64_t end, bool wait, unsigned long& error) {
    const HANDLE handle = HandleOf(fd);
    std::vector<Range>& held = Table()[fd];
    const std::vector<Range> gaps = Gaps(held, offset, end);
    for (std::size_t i = 0; i < gaps.size(); ++i) {
        if (LockOne(handle, gaps[i], wait)) continue;
        error = ::GetLastError();
        // Gaps before the failed one were locked by this call and are undone; ranges held from
        // earlier calls stay.
        for (std::size_t locked = 0; locked < i; ++locked)
            UnlockOne(handle, gaps[locked]);
        return false;
    }
    held.insert(held.end(), gaps.begin(), gaps.end());
    // Gaps relies on this order at the next request.
    std::sort(held.begin(), held.end(),
              [](const Range& a, const Range& b) { return a.Offset < b.Offset; });
    return true;
}

// Tries only the gaps, because an exclusive lock over bytes this same handle holds would be
// refused too and look like another's.
bool LockedByOthers(int fd, std::int64_t offset, std::int64_t end) {
    const HANDLE handle = HandleOf(fd);
    for (const Range& gap : Gaps(Table()[fd], offset, end)) {
        if (!LockOne(handle, gap, false)) return true;
        UnlockOne(handle, gap);
    }
    return false;
}

bool UnlockBytes(int fd, std::int64_t offset, std::int64_t end) {
    const HANDLE handle = HandleOf(fd);
    std::vector<Range>& held = Table()[fd];
    std::vector<Range> kept;
    for (const Range& range : held) {
        if (range.End <= offset || range.Offset >= end) {
            kept.push_back(range);
            continue;
        }
        // Windows frees only a whole range, so unlocking [20,30) out of [0,100) drops it all and
        // then takes [0,20) and [30,100) anew.
        UnlockOne(handle, range);
        // What lies outside the unlocked bytes is held again at once. The
        // doors let go of ranges as they took them, or of the whole file,
        // so this never happens under them; another node could take the
        // bytes in the moment between.
        for (const Range part : {Range{range.Offset, offset}, Range{end, range.End}}) {
            // A part that cannot be taken back is left out, so the table lists only what is
            // locked.
            if (part.Offset < part.End && LockOne(handle, part, false)) kept.push_back(part);
        }
    }
    std::sort(kept.begin(), kept.end(),
              [](const Range& a, const Range& b) { return a.Offset < b.Offset; });
    held = std::move(kept);
    return true;
}

// Descriptor numbers are used again: a list left behind would make LockBytes skip bytes the next
// file under this number never locked.
void ForgetLocks(int fd) {
    Table().erase(fd);
}

}  // namespace kit
