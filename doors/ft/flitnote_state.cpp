/*
 * Builds paths in the data directory and compares the caller's level with the sysop level.
 */
#include "doors/ft/flitnote_state.h"

#include "kit/platform/os/files.h"

namespace ft {

std::string DataFile(const FtState& state, std::string_view name) {
    return kit::JoinPath(state.DataDir, name);
}

bool IsSysop(const FtState& state) {
    return state.CallerLevel >= state.SysopLevel;
}

}  // namespace ft
