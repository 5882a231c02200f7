/*
 * Take cuts keys off the front of the held bytes: Decode reports how many bytes a step uses and
 * which key they make, and steps that make no key are passed over. A length of 0 ends the loop
 * with everything still held, to be tried again later. The CR flag outlives a call, so the second
 * half of an Enter is dropped even when it arrives in a later read.
 */
#include "kit/base/caller_key_decoder.h"

#include "kit/base/key_sequence.h"

namespace kit {
namespace {

constexpr char kEscape = '\x1b', kBackspace = '\b', kDel = '\x7f';

// Reads bytes[0] unchecked, so `bytes` must not be empty; the loop in Take sees to that.
KeyStep Decode(std::string_view bytes, bool atEnd) {
    const char c = bytes[0];
    if (c == kDel) return {1, std::string(1, kBackspace)};
    // Character 0 would read as the start of an extended key.
    if (c == '\0') return {1, ""};
    if (c != kEscape) return {1, std::string(1, c)};
    if (bytes.size() == 1) return atEnd ? KeyStep{1, std::string(1, kEscape)} : KeyStep{};
    // ESC before anything but [ or O was pressed on its own: a caller has
    // no Alt keys to send.
    if (bytes[1] != '[' && bytes[1] != 'O') return {1, std::string(1, kEscape)};
    KeyStep step = DecodeKeySequence(bytes, atEnd);
    if (step.Key == ExtendedKey(kScanDelete)) step.Key = std::string(1, kBackspace);
    return step;
}

}  // namespace

void CallerKeyDecoder::Drop() {
    if (!held_.empty()) afterCr_ = held_.back() == '\r';
    held_.clear();
}

std::string CallerKeyDecoder::Take(bool atEnd) {
    while (!held_.empty()) {
        const char first = held_[0];
        if (afterCr_ && (first == '\n' || first == '\0')) {
            afterCr_ = false;
            held_.erase(0, 1);
            continue;
        }
        const KeyStep step = Decode(held_, atEnd);
        if (step.Length == 0) return {};
        afterCr_ = step.Length == 1 && first == '\r';
        held_.erase(0, step.Length);
        if (!step.Key.empty()) return step.Key;
    }
    return {};
}

std::string CursorKeyAsCharacter(std::string key, std::string_view cursorKeys) {
    static constexpr int kDirections[4] = {kScanUp, kScanDown, kScanLeft, kScanRight};
    // With "8246", Up gives "8" and Right gives "6"; unless there are exactly four characters
    // nothing is replaced.
    if (cursorKeys.size() != 4 || key.size() != 2 || key[0] != '\0') return key;
    for (int i = 0; i < 4; ++i) {
        if (key[1] == static_cast<char>(kDirections[i])) return std::string(1, cursorKeys[i]);
    }
    return key;
}

}  // namespace kit
