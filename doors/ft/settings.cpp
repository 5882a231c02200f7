#include "doors/ft/settings.h"

#include <string>
#include <string_view>

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/session/door_failure.h"
#include "kit/session/open_door.h"

namespace ft {
namespace {

std::string NextLine(kit::Door& door, int number, std::string_view meaning) {
    auto line = kit::ReadConfigLine(door);
    if (!line) {
        kit::EndWithMessage(door, "Configuration file ( " + door.Config.Path + " ) lacks line " +
                                      std::to_string(number) + " (" + std::string(meaning) + ")!");
    }
    return *line;
}

}  // namespace

void ReadSettings(kit::Door& door, FtState& state) {
    state.CallerInfoPath = NextLine(door, 5, "caller information file");
    state.DataDir = NextLine(door, 6, "data directory");
    state.UserFilePath = NextLine(door, 7, "user file");
    state.AliasSwitch = kit::UpperCase(NextLine(door, 8, "alias switch")).substr(0, 1) == "Y";
    state.SysopLevel = static_cast<float>(kit::NumericValue(NextLine(door, 9, "sysop level")));
    state.PlainCopies = kit::UpperCase(NextLine(door, 10, "delivery kind")) == "YES";
    kit::CloseConfig(door);
}

}  // namespace ft
