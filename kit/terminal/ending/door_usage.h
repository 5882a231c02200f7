#pragma once
// What --help and --version print: the command line, the configuration
// lines and the keywords in a few lines; the title and version.

#include <string>

#include "kit/session/door_about.h"

namespace kit {

std::string DoorUsage(const DoorAbout& about);
std::string DoorVersionText(const DoorAbout& about);

}  // namespace kit
