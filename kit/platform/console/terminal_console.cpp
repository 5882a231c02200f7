#include "kit/platform/console/terminal_console.h"

#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <cerrno>

#include "kit/base/screen_notice.h"
#include "kit/platform/os/descriptor.h"

namespace kit {
namespace {

// How long an ESC waits for the rest of a sequence before it counts alone.
constexpr int kEscapeWaitMs = 30;

}  // namespace

TerminalConsole::TerminalConsole(int inputFd, int outputFd, Clock& clock)
    : input_(inputFd), output_(outputFd), clock_(clock) {
    raw_.emplace(input_);
    if (::isatty(output_)) resize_.emplace();
}

TerminalConsole::~TerminalConsole() {
    if (raw_) Write(renderer_.Finish(TerminalSize().Rows));
}

void TerminalConsole::Show(const ScreenImage& image, bool now) {
    latest_ = image;
    if (!raw_) return;
    if (!now && clock_.NowMs() - lastPaintMs_ < kPaintIntervalMs) return;
    Paint(image);
}

void TerminalConsole::Paint(const ScreenImage& image) {
    // A new size may have wrapped or scrolled what the terminal showed.
    const Size size = TerminalSize();
    if (size != size_) {
        size_ = size;
        renderer_.Invalidate();
        noticeShown_ = false;
    }
    const bool tooSmall =
        size.Columns > 0 && (size.Columns < kScreenColumns || size.Rows < kScreenRows);
    if (!tooSmall) {
        Write(renderer_.Paint(image));
    } else if (!noticeShown_) {
        Write("\x1b[0m\x1b[H\x1b[2J" + ScreenNotice(size.Columns, size.Rows));
        noticeShown_ = true;
    }
    lastPaintMs_ = clock_.NowMs();
}

TerminalConsole::Size TerminalConsole::TerminalSize() const {
    winsize window{};
    if (::ioctl(output_, TIOCGWINSZ, &window) != 0 || window.ws_col == 0 || window.ws_row == 0)
        return {};
    return {window.ws_col, window.ws_row};
}

std::string TerminalConsole::ReadKey() {
    if (InputFd() < 0) return {};
    ReadInput(0);
    for (;;) {
        std::string key = decoder_.Next();
        if (!key.empty() || !decoder_.Holding()) return key;
        // The start of a sequence, or an ESC alone: the rest of a sequence
        // follows at once, a key pressed by hand does not.
        if (!ReadInput(kEscapeWaitMs)) return decoder_.Settle();
    }
}

int TerminalConsole::InputFd() const {
    return raw_ && !Gone() ? input_ : -1;
}

std::vector<int> TerminalConsole::InputFds() const {
    if (InputFd() < 0) return {};
    // A new size wakes the wait too, so that the next paint fits it.
    if (resize_) return {InputFd(), resize_->WakeFd()};
    return {InputFd()};
}

void TerminalConsole::Absorb() {
    if (resize_) resize_->Drain();
    if (InputFd() >= 0) ReadInput(0);
}

void TerminalConsole::Release() {
    if (!raw_) return;
    Write(renderer_.Finish(TerminalSize().Rows));
    raw_.reset();
}

void TerminalConsole::Reclaim() {
    if (raw_) return;
    raw_.emplace(input_);
    renderer_.Invalidate();
    if (latest_) Paint(*latest_);
}

bool TerminalConsole::ReadInput(int timeoutMs) {
    pollfd watch{input_, POLLIN, 0};
    int ready;
    do {
        ready = ::poll(&watch, 1, timeoutMs);
    } while (ready < 0 && errno == EINTR);
    if (ready <= 0) return false;

    char bytes[256];
    const ssize_t n = ::read(input_, bytes, sizeof bytes);
    if (n > 0) {
        decoder_.Feed({bytes, static_cast<std::size_t>(n)});
        return true;
    }
    // End of input or a hang-up: the terminal is gone, and a descriptor
    // that stays readable for ever must not keep the waits awake.
    if (n == 0 || (errno != EINTR && errno != EAGAIN)) inputGone_ = true;
    return false;
}

void TerminalConsole::Write(const std::string& bytes) {
    // A terminal that takes no more (hung up, or a socket whose reader
    // stopped) is not written to again: the door never waits for it.
    if (!bytes.empty() && !outputGone_ && !WriteAll(output_, bytes)) outputGone_ = true;
}

}  // namespace kit
