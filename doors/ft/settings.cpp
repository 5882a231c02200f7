/*
 * Fills the door's settings from a configuration file whose first four lines have already been
 * read, then closes it. The order of the reads decides which line a setting gets; the numbers
 * passed along serve only the error message.
 */
#include "doors/ft/settings.h"

#include <string>
#include <string_view>

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/session/open_door.h"
#include "kit/terminal/ending/close_door.h"

namespace ft {
namespace {

std::string NextLine(kit::Door& door, kit::ConfigFile& config, int number,
                     std::string_view meaning) {
    auto line = kit::ReadConfigLine(config);
    if (!line) {
        // The dereference below relies on this call ending the door and not returning.
        kit::EndWithMessage(door, "Configuration file ( " + config.Path + " ) lacks line " +
                                      std::to_string(number) + " (" + std::string(meaning) + ")!");
    }
    return *line;
}

}  // namespace

void ReadSettings(kit::Door& door, kit::ConfigFile& config, FtState& state) {
    const auto next = [&](int number, std::string_view meaning) {
        return NextLine(door, config, number, meaning);
    };
    state.CallerInfoPath = next(5, "caller information file");
    state.DataDir = next(6, "data directory");
    state.UserFilePath = next(7, "user file");
    // Only the first character counts, so "yes" turns the switch on, while the delivery kind below
    // must be the whole word YES in either case.
    state.AliasSwitch = kit::UpperCase(next(8, "alias switch")).substr(0, 1) == "Y";
    state.SysopLevel = static_cast<float>(kit::NumericValue(next(9, "sysop level")));
    state.PlainCopies = kit::UpperCase(next(10, "delivery kind")) == "YES";
    // Read without NextLine, so that a missing line becomes empty text and leaves the setting off.
    state.ShowNotes =
        kit::UpperCase(kit::TrimText(kit::ReadConfigLine(config).value_or(""))) == "Y";
    kit::CloseConfig(config);
}

}  // namespace ft
