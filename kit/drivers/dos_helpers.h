#pragma once
// What the doors relied on DOS for, answered the Linux way: the file-sharing
// check, the sharing retry setting, the file search used for existence tests,
// the day of the week and the text helpers of the service commands.

#include <string>
#include <string_view>

#include "kit/platform/os/clock.h"

namespace kit {

// Record locking always exists on Linux: answers -1 ("installed").
int DosShareLoaded();
// The sharing retry count and pause; kept only so that closing can put back
// what start-up changed (Linux locks are taken without retries).
void DosSetRetries(int retries, int pause);
int DosRetryCount();
int DosRetryPause();
// 0 when something answers to the name (file or directory), 2 when not.
int DosFindFirst(std::string_view path);
// The doors' existence test through that search: -1 when something answers
// to the path (a file or a directory), 0 when not.
float FileExists(std::string_view path);
// 1 for Sunday to 7 for Saturday.
int DosDayOfWeek(Clock& clock);

void TextAndByte(std::string& text, unsigned char byte);
void TextOrByte(std::string& text, unsigned char byte);
void TextXorByte(std::string& text, unsigned char byte);
// Each character combined by exclusive or with the key character at the same
// position (the key repeating) and with 128; an empty text or key changes nothing.
void TextXorKey(std::string& text, std::string_view key);
void TextReverse(std::string& text);

}  // namespace kit
