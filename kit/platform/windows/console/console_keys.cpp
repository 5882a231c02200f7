#include "kit/platform/windows/console/console_keys.h"

#include <windows.h>

#include <optional>

#include "kit/base/cp437.h"
#include "kit/base/key_sequence.h"

namespace kit {
namespace {

std::optional<int> CursorScanCode(std::uint16_t virtualKey) {
    switch (virtualKey) {
        case VK_HOME:
            return kScanHome;
        case VK_UP:
            return kScanUp;
        case VK_PRIOR:
            return kScanPageUp;
        case VK_LEFT:
            return kScanLeft;
        case VK_RIGHT:
            return kScanRight;
        case VK_END:
            return kScanEnd;
        case VK_DOWN:
            return kScanDown;
        case VK_NEXT:
            return kScanPageDown;
        case VK_INSERT:
            return kScanInsert;
        case VK_DELETE:
            return kScanDelete;
        default:
            return std::nullopt;
    }
}

}  // namespace

std::string LocalKeyOf(const ConsoleKeyPress& press) {
    if (press.VirtualKey >= VK_F1 && press.VirtualKey <= VK_F12) {
        // The modifier as xterm counts it, which FunctionKey() takes.
        const int modifier = 1 + (press.Shift ? 1 : 0) + (press.Alt ? 2 : 0) + (press.Ctrl ? 4 : 0);
        return FunctionKey(press.VirtualKey - VK_F1 + 1, modifier);
    }
    // Cursor keys keep their plain codes whatever modifier comes with them.
    if (const std::optional<int> scanCode = CursorScanCode(press.VirtualKey))
        return ExtendedKey(*scanCode);
    // Alt with Ctrl is AltGr, which types characters.
    if (press.Alt && !press.Ctrl) {
        if (press.VirtualKey >= 'A' && press.VirtualKey <= 'Z') return ExtendedKey(press.ScanCode);
        return {};
    }
    if (press.Character == 0) return {};
    if (press.Character < 0x80) return std::string(1, static_cast<char>(press.Character));
    // A character beyond ASCII that would come in as a control character
    // is dropped, as on the caller's line.
    const std::optional<std::uint8_t> byte = UnicodeToCp437(press.Character);
    if (!byte || *byte < 0x80) return {};
    return std::string(1, static_cast<char>(*byte));
}

}  // namespace kit
