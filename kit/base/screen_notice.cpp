/*
 * Puts the measured columns and rows, in that order, into one sentence.
 */
#include "kit/base/screen_notice.h"

namespace kit {

std::string ScreenNotice(int columns, int rows) {
    return "This door needs an 80x25 screen; yours is " + std::to_string(columns) + "x" +
           std::to_string(rows) + ".";
}

}  // namespace kit
