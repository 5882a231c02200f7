#pragma once
// The sysop's console on the Windows console: the local screen painted onto
// it, its key presses read as local keys. The picture's cells go straight
// into the console's window with their PC attributes, which are the
// console's own, through the console's API: exact on every Windows and on
// Wine's console, where terminal sequences are not. The console's input
// mode is the door's while it holds the console and comes back when it lets
// go; the picture stays when the door ends. A console window smaller than
// the picture shows why instead, until it is made large enough.

#include <windows.h>

#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "kit/platform/console/console.h"
#include "kit/platform/os/clock.h"

namespace kit {

class WindowsConsole : public Console {
public:
    // Paints are merged when they come closer together than this.
    static constexpr std::int64_t kPaintIntervalMs = 30;

    // The console of this process when both its standard input and output
    // are that console; nothing otherwise (a door without one runs headless).
    static std::unique_ptr<WindowsConsole> OfThisProcess(Clock& clock);

    WindowsConsole(HANDLE input, HANDLE output, Clock& clock);
    ~WindowsConsole() override;
    WindowsConsole(const WindowsConsole&) = delete;
    WindowsConsole& operator=(const WindowsConsole&) = delete;

    bool HasTerminal() const override { return true; }
    void Show(const ScreenImage& image, bool now) override;
    std::string ReadKey() override;
    // The console's input handle while the door holds it.
    std::vector<int> InputFds() const override;
    void Absorb() override;
    void Release() override;
    void Reclaim() override;

private:
    struct Size {
        int Columns = 0;
        int Rows = 0;
        bool operator==(const Size&) const = default;
    };

    // The door's modes on the console, and back.
    void Hold();
    void LetGo();
    void Paint(const ScreenImage& image);
    void PaintCells(const ScreenImage& image);
    void WriteText(const std::string& utf8);
    // The window's size and where its top left cell is in the buffer.
    Size WindowSize(COORD* origin = nullptr) const;
    // Reads every event the console has, keeping the keys.
    void TakeEvents();

    HANDLE input_;
    HANDLE output_;
    Clock& clock_;
    DWORD foundInputMode_ = 0;
    bool held_ = false;
    std::deque<std::string> keys_;
    std::optional<ScreenImage> latest_;  // the last picture asked for
    std::int64_t lastPaintMs_ = 0;
    Size size_;  // as the last paint found it
    bool noticeShown_ = false;
    unsigned bellsRung_ = 0;  // of the pictures painted as cells
};

}  // namespace kit
