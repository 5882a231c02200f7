// The reasons a file was not opened or written, in words, alike on every
// system.

#include <cstring>
#include <string>
#include <string_view>

#include "kit/platform/os/regular_file.h"

namespace kit {
namespace {

// Whether the reason says what the file is, to follow its name as a
// sentence does, or is the system's, to follow a colon.
bool SaysWhatItIs(std::string_view why) {
    return why.starts_with("is ");
}

}  // namespace

std::string WithReason(std::string_view path, std::string_view why) {
    return std::string(path) + (SaysWhatItIs(why) ? " " : ": ") + std::string(why);
}

std::string ReasonAfterName(std::string_view why) {
    if (why.empty()) return {};
    return (SaysWhatItIs(why) ? ", it " : ": ") + std::string(why);
}

std::string ErrorText(int error) {
    return std::strerror(error);
}

}  // namespace kit
