#pragma once
// The sysop's console on a terminal: the local screen painted onto it, its
// keys decoded into local keys. The terminal is in raw mode while the
// console holds it; the picture stays on it when the door ends. A terminal
// smaller than the picture shows why instead, until it is made large
// enough. The same console serves a sysop attached through a socket, which
// has no mode to set and no size to tell.

#include <cstdint>
#include <optional>
#include <string>

#include "kit/platform/console/console.h"
#include "kit/platform/console/console_renderer.h"
#include "kit/platform/console/key_decoder.h"
#include "kit/platform/console/resize_watch.h"
#include "kit/platform/os/clock.h"
#include "kit/platform/os/raw_terminal_mode.h"

namespace kit {

class TerminalConsole : public Console {
public:
    // Paints are merged when they come closer together than this.
    static constexpr std::int64_t kPaintIntervalMs = 30;

    // The terminal's input and output (normally standard input and output);
    // the clock spaces the paints.
    TerminalConsole(int inputFd, int outputFd, Clock& clock);
    ~TerminalConsole() override;
    TerminalConsole(const TerminalConsole&) = delete;
    TerminalConsole& operator=(const TerminalConsole&) = delete;

    bool HasTerminal() const override { return true; }
    void Show(const ScreenImage& image, bool now) override;
    std::string ReadKey() override;
    std::vector<int> InputFds() const override;
    void Absorb() override;
    void Release() override;
    void Reclaim() override;

    // The terminal's input; -1 while released and once the terminal is gone.
    int InputFd() const;
    // True once the terminal's input ended or its output failed.
    bool Gone() const { return inputGone_ || outputGone_; }

private:
    struct Size {
        int Columns = 0;  // 0: unknown
        int Rows = 0;
        bool operator==(const Size&) const = default;
    };

    void Paint(const ScreenImage& image);
    Size TerminalSize() const;
    // Reads what the terminal has sent, waiting up to the given time for the
    // first byte; false when nothing came.
    bool ReadInput(int timeoutMs);
    void Write(const std::string& bytes);

    int input_;
    int output_;
    Clock& clock_;
    std::optional<RawTerminalMode> raw_;
    ConsoleRenderer renderer_;
    KeyDecoder decoder_;
    std::optional<ResizeWatch> resize_;  // for a terminal of the door's own
    Size size_;                          // as the last paint found it
    bool noticeShown_ = false;
    std::optional<ScreenImage> latest_;  // the last picture asked for
    std::int64_t lastPaintMs_ = 0;
    bool inputGone_ = false;
    bool outputGone_ = false;
};

}  // namespace kit
