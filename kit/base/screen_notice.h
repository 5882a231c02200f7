#pragma once
// What a caller or the sysop is told whose terminal is too small for the
// doors' 80x25 pictures.

#include <string>

namespace kit {

std::string ScreenNotice(int columns, int rows);

}  // namespace kit
