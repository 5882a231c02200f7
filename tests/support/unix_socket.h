#pragma once
// Unix stream sockets at a path, as tests knock at a door's socket or stand
// in for a board's.

#include <string>

#include "kit/platform/os/descriptor.h"

namespace kit::testing {

// Connected to whoever listens at the path; empty when nobody does.
UniqueFd ConnectUnix(const std::string& path);
// Bound to the path (not yet listening); throws when it cannot be.
UniqueFd BindUnix(const std::string& path);
// Bound and listening for one peer at a time; throws when it cannot be.
UniqueFd ListenUnix(const std::string& path);

}  // namespace kit::testing
