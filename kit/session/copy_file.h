#pragma once
// Copying one file over another.

#include <string_view>

namespace kit {

// Copies source over destination (created or replaced, never left half
// written); `result` 0 on success, 1 on failure. A missing source creates
// no destination.
void CopyFile(std::string_view source, std::string_view destination, float& result);

}  // namespace kit
