/*
 * Answers DOS-style queries from the platform's file and clock calls, and changes text in place
 * byte by byte. The retry setting is shared by the whole process and is only stored and handed
 * back here.
 */
#include "kit/drivers/dos_helpers.h"

#include <algorithm>

#include "kit/platform/os/files.h"

namespace kit {
namespace {

// DOS's own sharing retry setting until start-up changes it.
int retryCount = 3;
int retryPause = 1;

// DOS's answer when the first-match search finds nothing.
constexpr int kFileNotFound = 2;

}  // namespace

int DosShareLoaded() {
    return -1;
}

void DosSetRetries(int retries, int pause) {
    retryCount = retries;
    retryPause = pause;
}

int DosRetryCount() {
    return retryCount;
}

int DosRetryPause() {
    return retryPause;
}

int DosFindFirst(std::string_view path) {
    return PathExists(path) ? 0 : kFileNotFound;
}

float FileExists(std::string_view path) {
    const int answer = DosFindFirst(path);
    return (answer == 2 || answer == 18) ? 0.0f : -1.0f;
}

int DosDayOfWeek(Clock& clock) {
    // Relies on WeekDay counting from 0 for Sunday.
    return clock.Now().WeekDay + 1;
}

void TextAndByte(std::string& text, unsigned char byte) {
    for (char& c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) & byte);
}

void TextOrByte(std::string& text, unsigned char byte) {
    for (char& c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) | byte);
}

void TextXorByte(std::string& text, unsigned char byte) {
    for (char& c : text)
        c = static_cast<char>(static_cast<unsigned char>(c) ^ byte);
}

void TextXorKey(std::string& text, std::string_view key) {
    // An empty key would make the remainder below divide by zero.
    if (key.empty()) return;
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Key 'A' (0x41) gives mask 0xC1, turning 'B' (0x42) into 0x83; a second pass with the
        // same key restores the text.
        const unsigned char mask = static_cast<unsigned char>(key[i % key.size()]) ^ 0x80;
        text[i] = static_cast<char>(static_cast<unsigned char>(text[i]) ^ mask);
    }
}

// Reverses bytes, so a multi-byte character would come out with its bytes in the wrong order.
void TextReverse(std::string& text) {
    std::reverse(text.begin(), text.end());
}

}  // namespace kit
