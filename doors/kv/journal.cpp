#include "doors/kv/journal.h"

#include <algorithm>

#include "doors/kv/records.h"

namespace kv {
namespace {

constexpr std::string_view kMagic = "KVJ1";
constexpr std::size_t kFixedPart = 4 + 1 + 8 + kRecordSize + 4;

void PutNumber(std::string& out, std::uint64_t value, int size) {
    for (int i = 0; i < size; ++i)
        out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

std::uint64_t GetNumber(std::string_view bytes, std::size_t at, int size) {
    std::uint64_t value = 0;
    for (int i = 0; i < size; ++i)
        value |= static_cast<std::uint64_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

std::int64_t Journal::LengthAfter() const {
    if (What == Kind::Month) return LengthBefore;
    const auto end = static_cast<std::int64_t>((First - 1) * kRecordSize + Bytes.size());
    return std::max(LengthBefore, end);
}

bool Journal::Fits(std::string_view header, std::int64_t length) const {
    // A closed month's header is written last: until then the old one stands.
    // A run that makes the file longer may have been cut short on its way
    // (a node killed in the write, a disk that filled before room was made
    // for it): any length from the one before to the one after is the
    // journal's file, torn.
    return header == HeaderBefore && length >= LengthBefore && length <= LengthAfter();
}

std::string EncodeJournal(const Journal& journal) {
    std::string out(kMagic);
    out += static_cast<char>(journal.What);
    PutNumber(out, static_cast<std::uint64_t>(journal.LengthBefore), 8);
    std::string header = journal.HeaderBefore;
    header.resize(kRecordSize, '\0');
    out += header;
    PutNumber(out, static_cast<std::uint32_t>(journal.First), 4);
    out += journal.Bytes;
    return out;
}

std::optional<Journal> DecodeJournal(std::string_view bytes) {
    if (bytes.size() < kFixedPart || bytes.substr(0, kMagic.size()) != kMagic) return std::nullopt;
    Journal journal;
    journal.What = static_cast<Journal::Kind>(bytes[4]);
    journal.LengthBefore = static_cast<std::int64_t>(GetNumber(bytes, 5, 8));
    journal.HeaderBefore = std::string(bytes.substr(13, kRecordSize));
    journal.First = static_cast<int>(GetNumber(bytes, 13 + kRecordSize, 4));
    journal.Bytes = std::string(bytes.substr(kFixedPart));
    const bool whole = journal.What == Journal::Kind::Month
                           ? journal.Bytes.size() == kRecordSize
                           : journal.What == Journal::Kind::Records && journal.First >= 2 &&
                                 journal.Bytes.size() % kRecordSize == 0;
    if (!whole) return std::nullopt;
    return journal;
}

}  // namespace kv
