#pragma once
// What a node is about to do to kv.dat, on file beside it (kv.dat.jnl) before
// it starts, so that a node killed half-way leaves work any other node can
// finish. Either a run of records written at a place (a player moved to a
// new rank) or a month closed (every month field cleared, then the header
// written). Both can be done again over a file they were partly done on and
// give the same bytes.
//
// A journal holds the header and length of the file it was made for: one
// that does not fit the file found (a file put back from a copy) is stale.
// It is written before any byte of kv.dat changes and removed only once all
// it holds is in the file.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kv {

struct Journal {
    enum class Kind : char { Records = 'R', Month = 'M' };
    Kind What = Kind::Records;
    std::int64_t LengthBefore = 0;  // the file's length when it was made
    std::string HeaderBefore;       // record 1 as it was then
    int First = 0;                  // Records: where the run starts
    std::string Bytes;              // Records: the run; Month: the new header

    // The file's length once the journal is done.
    std::int64_t LengthAfter() const;
    // True when the file, with this header and length, is the one the
    // journal was made for, done, not done or done in part.
    bool Fits(std::string_view header, std::int64_t length) const;
};

std::string EncodeJournal(const Journal& journal);
// Nothing for bytes that are not a whole journal.
std::optional<Journal> DecodeJournal(std::string_view bytes);

}  // namespace kv
