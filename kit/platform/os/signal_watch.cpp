/*
 * Turns SIGHUP and SIGTERM into a flag that can be asked for and a byte that wakes a poll. The
 * handler reaches the live SignalWatch only through two globals, which the constructor sets before
 * it installs the handlers. Draining the pipe leaves the flag set, so a hang-up once requested
 * stays requested.
 */
#include "kit/platform/os/signal_watch.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

namespace kit {
namespace {

volatile std::sig_atomic_t gHangup = 0;
volatile std::sig_atomic_t gWakeFd = -1;

void OnHangup(int) {
    const int savedErrno = errno;
    gHangup = 1;
    const char byte = 1;
    // The pipe does not block, so a full one cannot hold up the handler; the bytes already in it
    // wake the poll.
    if (gWakeFd >= 0) (void)!::write(gWakeFd, &byte, 1);
    errno = savedErrno;
}

void Install(int signal, void (*handler)(int), struct sigaction& found) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    ::sigaction(signal, &action, &found);
}

}  // namespace

SignalWatch::SignalWatch() {
    // Without a pipe (no descriptors left) the flag still works; a wait
    // then sees it when it wakes for anything else.
    int fds[2];
    if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) == 0) {
        wakeRead_ = UniqueFd(fds[0]);
        wakeWrite_ = UniqueFd(fds[1]);
    }
    gHangup = 0;
    gWakeFd = wakeWrite_.Get();
    Install(SIGHUP, OnHangup, foundHangup_);
    Install(SIGTERM, OnHangup, foundTerminate_);
    Install(SIGPIPE, SIG_IGN, foundPipe_);
}

SignalWatch::~SignalWatch() {
    ::sigaction(SIGHUP, &foundHangup_, nullptr);
    ::sigaction(SIGTERM, &foundTerminate_, nullptr);
    ::sigaction(SIGPIPE, &foundPipe_, nullptr);
    // Cleared after the old handlers are back and before the members close the pipe, so OnHangup
    // finds no closed descriptor here.
    gWakeFd = -1;
}

bool SignalWatch::HangupRequested() const {
    return gHangup != 0;
}

void SignalWatch::Drain() {
    char bytes[64];
    while (wakeRead_.Get() >= 0 && ::read(wakeRead_.Get(), bytes, sizeof bytes) > 0) {
    }
}

void IgnoreTerminalSignals() {
    struct sigaction ignore {};
    ignore.sa_handler = SIG_IGN;
    sigemptyset(&ignore.sa_mask);
    for (const int signal : {SIGINT, SIGQUIT, SIGTSTP})
        ::sigaction(signal, &ignore, nullptr);
}

}  // namespace kit
