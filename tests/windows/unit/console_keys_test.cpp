// The Windows console's key presses as the local keys the kit reads.

#include "kit/platform/windows/console/console_keys.h"

#include <gtest/gtest.h>
#include <windows.h>

#include <string>

namespace kit {
namespace {

// One key press and the bytes expected for it. Press lists the virtual key, the scan code, the
// character, then Alt, Ctrl and Shift; cases that leave the modifiers out have none held. Name
// becomes part of the test's name, so it must be unique and alphanumeric. An empty Key means the
// press gives no key.
struct PressCase {
    const char* Name;
    ConsoleKeyPress Press;
    std::string Key;
};

std::string Extended(int scanCode) {
    // Built from a list of characters because a string made from a literal would end at the
    // leading zero.
    return std::string{'\0', static_cast<char>(scanCode)};
}

class ConsoleKeys : public ::testing::TestWithParam<PressCase> {};

TEST_P(ConsoleKeys, BecomeTheKeysOfThePc) {
    EXPECT_EQ(LocalKeyOf(GetParam().Press), GetParam().Key);
}

// Modifiers shift the code of a function key: Shift+F1 goes from 0x3B to 0x54, Ctrl+F2 from 0x3C
// to 0x5F. Alt and Ctrl together act as AltGr and yield the character itself. Characters come out
// in code page 437, where é is 0x82 and the euro sign has no place.
INSTANTIATE_TEST_SUITE_P(
    Presses, ConsoleKeys,
    ::testing::Values(PressCase{"F1", {VK_F1, 0x3B, 0}, Extended(0x3B)},
                      PressCase{"ShiftF1", {VK_F1, 0x3B, 0, false, false, true}, Extended(0x54)},
                      PressCase{"CtrlF2", {VK_F2, 0x3C, 0, false, true, false}, Extended(0x5F)},
                      PressCase{"AltF10", {VK_F10, 0x44, 0, true, false, false}, Extended(0x71)},
                      PressCase{"F12", {VK_F12, 0x58, 0}, Extended(0x86)},
                      PressCase{"Up", {VK_UP, 0x48, 0}, Extended(0x48)},
                      PressCase{
                          "CtrlPageDown", {VK_NEXT, 0x51, 0, false, true, false}, Extended(0x51)},
                      PressCase{"AltX", {'X', 0x2D, U'x', true, false, false}, Extended(0x2D)},
                      PressCase{"AltDigit", {'1', 0x02, U'1', true, false, false}, ""},
                      PressCase{"Letter", {'A', 0x1E, U'a'}, "a"},
                      PressCase{"CtrlC", {'C', 0x2E, 3, false, true, false}, "\x03"},
                      PressCase{"Enter", {VK_RETURN, 0x1C, U'\r'}, "\r"},
                      PressCase{"AltGrAt", {'Q', 0x10, U'@', true, true, false}, "@"},
                      PressCase{"AccentedLetter", {0xDE, 0x28, U'\u00e9'}, "\x82"},
                      PressCase{"NotInTheCodePage", {'E', 0x12, U'\u20ac', true, true, false}, ""},
                      PressCase{"ShiftAlone", {VK_SHIFT, 0x2A, 0, false, false, true}, ""}),
    [](const ::testing::TestParamInfo<PressCase>& info) { return info.param.Name; });

}  // namespace
}  // namespace kit
