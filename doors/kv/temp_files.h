#pragma once
// Files replaced whole through a temporary file of the node's own beside them
// (name + "." + the process id), held under a lock while it is written, so
// that a temporary whose lock is gone is known to be a dead node's leftover.

#include <string>
#include <string_view>

#include "kit/platform/os/files.h"

namespace kv {

// Writes the bytes to the temporary file, on the disk before it is renamed
// over `path`; on any error `path` stays untouched and the result says why.
kit::Written ReplaceThroughTemporary(std::string_view path, std::string_view bytes);

// Removes the temporary files of `path` (name + "." + anything) that no
// living node holds and that are older than a second: a node that makes one
// takes its lock right after creating it.
void RemoveLeftoverTemporaries(std::string_view path);

}  // namespace kv
