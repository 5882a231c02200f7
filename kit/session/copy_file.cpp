/*
 * Reads the whole source into memory first, so a failed read leaves the destination untouched.
 */
#include "kit/session/copy_file.h"

#include "kit/platform/os/files.h"

namespace kit {

void CopyFile(std::string_view source, std::string_view destination, float& result) {
    const auto bytes = ReadWholeFile(source);
    result = bytes && ReplaceWhole(destination, *bytes) ? 0 : 1;
}

}  // namespace kit
