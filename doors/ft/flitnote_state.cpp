#include "doors/ft/flitnote_state.h"

namespace ft {

std::string DataFile(const FtState& state, std::string_view name) {
    return state.DataDir + "\\" + std::string(name);
}

bool IsSysop(const FtState& state) {
    return state.CallerLevel >= state.SysopLevel;
}

void CountDelivery(FtState& state) {
    ++state.MessageCount;
    ++state.Delivered;
}

}  // namespace ft
