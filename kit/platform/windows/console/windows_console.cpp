/*
 * Keeps a picture on the Windows console and collects its key presses as local keys. Show() stores
 * each picture before deciding whether to paint it, so that a resize or Reclaim() can paint the
 * latest one again. Paint() measures the window first and then draws either the cells or a notice.
 * TakeEvents() serves both sides: it queues keys for ReadKey() and repaints when the window's size
 * changes. Release() gives back the input mode found at construction, and Reclaim() takes the
 * console again.
 */
#include "kit/platform/windows/console/windows_console.h"

#include <algorithm>

#include "kit/base/cp437.h"
#include "kit/base/screen_notice.h"
#include "kit/platform/windows/console/console_keys.h"
#include "kit/platform/windows/os/wait_handle.h"

namespace kit {
namespace {

// Keys come one by one, unechoed, Ctrl-C among them (the board asks for a
// hang-up with Ctrl-Break), with news of the window's size.
DWORD DoorInputMode(DWORD found) {
    // With processed input off, Ctrl-C arrives as a key record. With virtual terminal input off,
    // cursor and function keys keep the virtual key codes that LocalKeyOf() looks at.
    const DWORD cooked = ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_PROCESSED_INPUT |
                         ENABLE_MOUSE_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;
    return (found & ~cooked) | ENABLE_WINDOW_INPUT;
}

ConsoleKeyPress PressOf(const KEY_EVENT_RECORD& key) {
    const DWORD state = key.dwControlKeyState;
    ConsoleKeyPress press;
    press.VirtualKey = key.wVirtualKeyCode;
    press.ScanCode = key.wVirtualScanCode;
    press.Character = key.uChar.UnicodeChar;
    // Half a surrogate pair is no character the code page has.
    if (press.Character >= 0xD800 && press.Character <= 0xDFFF) press.Character = 0;
    // AltGr is reported as right Alt together with left Ctrl. Both flags are then set, and
    // LocalKeyOf() takes the press for a typed character.
    press.Alt = (state & (LEFT_ALT_PRESSED | RIGHT_ALT_PRESSED)) != 0;
    press.Ctrl = (state & (LEFT_CTRL_PRESSED | RIGHT_CTRL_PRESSED)) != 0;
    press.Shift = (state & SHIFT_PRESSED) != 0;
    return press;
}

bool IsConsole(HANDLE handle) {
    DWORD mode = 0;
    // GetConsoleMode() fails on a pipe or a file, so a redirected standard handle is turned down
    // here.
    return handle != nullptr && handle != INVALID_HANDLE_VALUE &&
           ::GetConsoleMode(handle, &mode) != 0;
}

}  // namespace

std::unique_ptr<WindowsConsole> WindowsConsole::OfThisProcess(Clock& clock) {
    const HANDLE input = ::GetStdHandle(STD_INPUT_HANDLE);
    const HANDLE output = ::GetStdHandle(STD_OUTPUT_HANDLE);
    if (!IsConsole(input) || !IsConsole(output)) return nullptr;
    return std::make_unique<WindowsConsole>(input, output, clock);
}

WindowsConsole::WindowsConsole(HANDLE input, HANDLE output, Clock& clock)
    : input_(input), output_(output), clock_(clock) {
    ::GetConsoleMode(input_, &foundInputMode_);
    // The found mode has to be read before this: Hold() derives the door's mode from it.
    Hold();
}

WindowsConsole::~WindowsConsole() {
    LetGo();
}

void WindowsConsole::Hold() {
    if (held_) return;
    ::SetConsoleMode(input_, DoorInputMode(foundInputMode_));
    held_ = true;
}

void WindowsConsole::LetGo() {
    // Makes a second call harmless, such as the destructor's after Release().
    if (!held_) return;
    // The picture stays; what is written next goes on below it, in the
    // console's plain colours.
    if (latest_) {
        COORD origin{};
        WindowSize(&origin);
        ::SetConsoleTextAttribute(output_, FOREGROUND_RED | FOREGROUND_GREEN | FOREGROUND_BLUE);
        ::SetConsoleCursorPosition(output_, {origin.X, static_cast<SHORT>(origin.Y + kScreenRows)});
        CONSOLE_CURSOR_INFO cursor{};
        if (::GetConsoleCursorInfo(output_, &cursor) != 0) {
            // The last picture may have hidden the cursor.
            cursor.bVisible = TRUE;
            ::SetConsoleCursorInfo(output_, &cursor);
        }
    }
    ::SetConsoleMode(input_, foundInputMode_);
    held_ = false;
}

void WindowsConsole::Show(const ScreenImage& image, bool now) {
    latest_ = image;
    if (!held_) return;
    // After a paint at 1000 ms, a picture at 1020 is only kept in latest_, while one at 1030 is
    // painted. A skipped picture waits for a later Show(), a resize or Reclaim().
    if (!now && clock_.NowMs() - lastPaintMs_ < kPaintIntervalMs) return;
    Paint(image);
}

void WindowsConsole::Paint(const ScreenImage& image) {
    // A new size may have wrapped or scrolled what the console showed.
    const Size size = WindowSize();
    if (size != size_) {
        size_ = size;
        noticeShown_ = false;
    }
    // Zero columns mean that the size could not be read; the cells are then painted anyway.
    const bool tooSmall =
        size.Columns > 0 && (size.Columns < kScreenColumns || size.Rows < kScreenRows);
    if (!tooSmall) {
        PaintCells(image);
    } else if (!noticeShown_) {
        // Written once for each size found, or every Show() would add another copy.
        WriteText("\r\n" + ScreenNotice(size.Columns, size.Rows));
        noticeShown_ = true;
    }
    lastPaintMs_ = clock_.NowMs();
}

// The image must hold at least kScreenColumns times kScreenRows cells, row after row, because the
// console call reads that many.
void WindowsConsole::PaintCells(const ScreenImage& image) {
    // The whole picture in one call, into the window's cells: the PC's text
    // attributes are the console's (foreground in the low four bits,
    // background in the high four, blink showing as a bright background).
    std::vector<CHAR_INFO> cells(image.Cells.size());
    for (std::size_t i = 0; i < cells.size(); ++i) {
        cells[i].Char.UnicodeChar = static_cast<WCHAR>(Cp437ToUnicode(image.Cells[i].Character));
        cells[i].Attributes = image.Cells[i].Attribute;
    }
    COORD origin{};
    WindowSize(&origin);
    // The region's edges are inclusive, hence the -1. It starts at the window's corner, not the
    // buffer's: with the window scrolled to row 200, the picture starts at row 200.
    SMALL_RECT region{origin.X, origin.Y, static_cast<SHORT>(origin.X + kScreenColumns - 1),
                      static_cast<SHORT>(origin.Y + kScreenRows - 1)};
    ::WriteConsoleOutputW(output_, cells.data(), {kScreenColumns, kScreenRows}, {0, 0}, &region);
    ::SetConsoleCursorPosition(output_, {static_cast<SHORT>(origin.X + image.CursorColumn),
                                         static_cast<SHORT>(origin.Y + image.CursorRow)});
    CONSOLE_CURSOR_INFO cursor{};
    if (::GetConsoleCursorInfo(output_, &cursor) != 0) {
        cursor.bVisible = image.CursorVisible ? TRUE : FALSE;
        ::SetConsoleCursorInfo(output_, &cursor);
    }
    // BellCount is a running total. With 2 rung and a count of 5, three beeps follow, so bells
    // from skipped pictures are caught up here.
    for (; bellsRung_ < image.BellCount; ++bellsRung_)
        ::MessageBeep(MB_OK);
}

void WindowsConsole::WriteText(const std::string& utf8) {
    if (utf8.empty()) return;
    // The first call only measures. As the size is passed explicitly, no terminating null is
    // counted.
    const int length =
        ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), wide.data(),
                          length);
    DWORD written = 0;
    ::WriteConsoleW(output_, wide.data(), static_cast<DWORD>(wide.size()), &written, nullptr);
}

WindowsConsole::Size WindowsConsole::WindowSize(COORD* origin) const {
    CONSOLE_SCREEN_BUFFER_INFO info{};
    // On failure `origin` is left alone, which is why callers set it to zero first.
    if (::GetConsoleScreenBufferInfo(output_, &info) == 0) return {};
    if (origin != nullptr) *origin = {info.srWindow.Left, info.srWindow.Top};
    // The window's edges are inclusive: left 0 and right 79 make 80 columns.
    return {info.srWindow.Right - info.srWindow.Left + 1,
            info.srWindow.Bottom - info.srWindow.Top + 1};
}

std::string WindowsConsole::ReadKey() {
    if (keys_.empty()) TakeEvents();
    if (keys_.empty()) return {};
    std::string key = std::move(keys_.front());
    keys_.pop_front();
    return key;
}

std::vector<int> WindowsConsole::InputFds() const {
    if (!held_) return {};
    return {WaitNumberOf(input_)};
}

void WindowsConsole::Absorb() {
    if (held_) TakeEvents();
}

void WindowsConsole::TakeEvents() {
    INPUT_RECORD events[64];
    DWORD count = 0;
    // The count is checked before each read because ReadConsoleInputW() blocks when there are no
    // events.
    while (::GetNumberOfConsoleInputEvents(input_, &count) != 0 && count > 0 &&
           ::ReadConsoleInputW(input_, events, 64, &count) != 0 && count > 0) {
        for (DWORD i = 0; i < count; ++i) {
            const INPUT_RECORD& event = events[i];
            if (event.EventType == WINDOW_BUFFER_SIZE_EVENT && latest_) {
                Paint(*latest_);
                continue;
            }
            if (event.EventType != KEY_EVENT || !event.Event.KeyEvent.bKeyDown) continue;
            std::string key = LocalKeyOf(PressOf(event.Event.KeyEvent));
            if (key.empty()) continue;
            // A held key can come as one record with a repeat count: 3 queues the key three times,
            // and 0 still queues it once.
            for (WORD repeat = 0; repeat < std::max<WORD>(event.Event.KeyEvent.wRepeatCount, 1);
                 ++repeat)
                keys_.push_back(key);
        }
    }
}

void WindowsConsole::Release() {
    LetGo();
}

void WindowsConsole::Reclaim() {
    if (held_) return;
    Hold();
    // Forgetting the size makes Paint() see a change, so a window that is too small gets its
    // notice again.
    size_ = {};
    if (latest_) Paint(*latest_);
}

}  // namespace kit
