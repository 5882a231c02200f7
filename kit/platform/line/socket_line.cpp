#include "kit/platform/line/socket_line.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <array>

#include "kit/platform/line/line_transfer.h"

namespace kit {
namespace {

// How much one read off the connection takes before telnet filtering.
constexpr std::size_t kWireChunk = 4096;

}  // namespace

SocketLine::SocketLine(int inheritedFd, Telnet telnet) : fd_(inheritedFd) {
    if (telnet == Telnet::Spoken)
        telnet_.emplace([this](std::string_view wire) { return SendRaw(wire); });
}

SocketLine::SocketLine(UniqueFd own, Telnet telnet) : SocketLine(own.Get(), telnet) {
    owned_ = std::move(own);
}

SocketLine::~SocketLine() {
    if (open_) Restore();
}

void SocketLine::Open(const LineSettings&) {
    int found = 0;
    socklen_t size = sizeof found;
    // Opened again without Restore(): what the first open found stays.
    if (!foundNoDelay_ && ::getsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &found, &size) == 0)
        foundNoDelay_ = found;
    if (foundNoDelay_) {
        const int on = 1;
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    if (foundFdFlags_ < 0) foundFdFlags_ = ::fcntl(fd_, F_GETFD);
    if (foundFdFlags_ >= 0) ::fcntl(fd_, F_SETFD, foundFdFlags_ | FD_CLOEXEC);
    open_ = true;
}

void SocketLine::Restore() {
    if (telnet_) telnet_->Finish();
    if (foundNoDelay_) {
        ::setsockopt(fd_, IPPROTO_TCP, TCP_NODELAY, &*foundNoDelay_, sizeof *foundNoDelay_);
        foundNoDelay_.reset();
    }
    if (foundFdFlags_ >= 0) ::fcntl(fd_, F_SETFD, foundFdFlags_);
    foundFdFlags_ = -1;
    open_ = false;
}

std::size_t SocketLine::Read(std::span<char> into) {
    if (!telnet_) return ReceiveRaw(into);
    // Bytes that were nothing but telnet commands leave nothing for the
    // door this time, however many more wait: they are read at the next
    // look, so that a caller sending nothing but commands never keeps the
    // door from its clock and signals.
    std::array<char, kWireChunk> wire;
    const std::size_t got = ReceiveRaw(std::span(wire).first(std::min(wire.size(), into.size())));
    return got == 0 ? 0 : telnet_->Receive({wire.data(), got}, into);
}

std::size_t SocketLine::Write(std::string_view bytes) {
    return telnet_ ? telnet_->Send(bytes) : SendRaw(bytes);
}

std::optional<WindowSize> SocketLine::CallerWindow() const {
    return telnet_ ? telnet_->CallerWindow() : std::nullopt;
}

ModemLines SocketLine::Modem() {
    return {.CarrierDetect = !lost_};
}

std::size_t SocketLine::SendRaw(std::string_view bytes) {
    if (bytes.empty()) return 0;
    return Transfer(Direction::Out, lost_, [&] {
        return ::send(fd_, bytes.data(), bytes.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
    });
}

std::size_t SocketLine::ReceiveRaw(std::span<char> into) {
    if (into.empty()) return 0;
    return Transfer(Direction::In, lost_,
                    [&] { return ::recv(fd_, into.data(), into.size(), MSG_DONTWAIT); });
}

}  // namespace kit
