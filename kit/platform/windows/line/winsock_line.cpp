#include "kit/platform/windows/line/winsock_line.h"

#include <windows.h>

#include <algorithm>
#include <array>
#include <climits>

#include "kit/platform/windows/os/wait_handle.h"

namespace kit {
namespace {

// How much one read off the connection takes before telnet filtering.
constexpr std::size_t kWireChunk = 4096;
constexpr long kNews = FD_READ | FD_WRITE | FD_CLOSE;

int Clamped(std::size_t size) {
    return static_cast<int>(std::min<std::size_t>(size, INT_MAX));
}

}  // namespace

WinsockLine::WinsockLine(SOCKET inherited, Telnet telnet)
    : socket_(inherited), event_(::WSACreateEvent()) {
    if (telnet == Telnet::Spoken)
        telnet_.emplace([this](std::string_view wire) { return SendRaw(wire); });
}

WinsockLine::WinsockLine(UniqueSocket own, Telnet telnet) : WinsockLine(own.Get(), telnet) {
    owned_ = std::move(own);
}

WinsockLine::~WinsockLine() {
    if (open_) Restore();
    if (event_ != WSA_INVALID_EVENT) ::WSACloseEvent(event_);
}

void WinsockLine::Open(const LineSettings&) {
    BOOL found = FALSE;
    int size = sizeof found;
    // Opened again without Restore(): what the first open found stays.
    if (!foundNoDelay_ && ::getsockopt(socket_, IPPROTO_TCP, TCP_NODELAY,
                                       reinterpret_cast<char*>(&found), &size) == 0)
        foundNoDelay_ = found;
    if (foundNoDelay_) {
        const BOOL on = TRUE;
        ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY, reinterpret_cast<const char*>(&on),
                     sizeof on);
    }
    const HANDLE handle = reinterpret_cast<HANDLE>(socket_);
    DWORD flags = 0;
    if (!foundHandleFlags_ && ::GetHandleInformation(handle, &flags) != 0)
        foundHandleFlags_ = flags;
    ::SetHandleInformation(handle, HANDLE_FLAG_INHERIT, 0);
    if (::WSAEventSelect(socket_, event_, kNews) != 0) Lose();
    open_ = true;
}

void WinsockLine::Restore() {
    if (telnet_) telnet_->Finish();
    ::WSAEventSelect(socket_, nullptr, 0);
    u_long blocking = 0;
    ::ioctlsocket(socket_, FIONBIO, &blocking);
    if (foundNoDelay_) {
        ::setsockopt(socket_, IPPROTO_TCP, TCP_NODELAY,
                     reinterpret_cast<const char*>(&*foundNoDelay_), sizeof *foundNoDelay_);
        foundNoDelay_.reset();
    }
    if (foundHandleFlags_) {
        ::SetHandleInformation(reinterpret_cast<HANDLE>(socket_), HANDLE_FLAG_INHERIT,
                               *foundHandleFlags_ & HANDLE_FLAG_INHERIT);
        foundHandleFlags_.reset();
    }
    open_ = false;
}

std::size_t WinsockLine::Read(std::span<char> into) {
    if (!telnet_) return ReceiveRaw(into);
    // Bytes that were nothing but telnet commands leave nothing for the
    // door this time, however many more wait: they are read at the next
    // look, so that a caller sending nothing but commands never keeps the
    // door from its clock and its hang-ups.
    std::array<char, kWireChunk> wire;
    const std::size_t got = ReceiveRaw(std::span(wire).first(std::min(wire.size(), into.size())));
    return got == 0 ? 0 : telnet_->Receive({wire.data(), got}, into);
}

std::size_t WinsockLine::Write(std::string_view bytes) {
    return telnet_ ? telnet_->Send(bytes) : SendRaw(bytes);
}

std::optional<WindowSize> WinsockLine::CallerWindow() const {
    return telnet_ ? telnet_->CallerWindow() : std::nullopt;
}

ModemLines WinsockLine::Modem() {
    if (!lost_ && open_) TakeNews();
    u_long unread = 0;
    if (closed_ && ::ioctlsocket(socket_, FIONREAD, &unread) == 0 && unread == 0) Lose();
    return {.CarrierDetect = !lost_};
}

int WinsockLine::Fd() const {
    return WaitNumberOf(event_);
}

std::size_t WinsockLine::SendRaw(std::string_view bytes) {
    if (bytes.empty() || lost_) return 0;
    const int sent = ::send(socket_, bytes.data(), Clamped(bytes.size()), 0);
    if (sent > 0) return static_cast<std::size_t>(sent);
    // Room coming back is news on the event (FD_WRITE).
    if (sent == SOCKET_ERROR && ::WSAGetLastError() == WSAEWOULDBLOCK) return 0;
    Lose();
    return 0;
}

std::size_t WinsockLine::ReceiveRaw(std::span<char> into) {
    if (into.empty() || lost_) return 0;
    const int got = ::recv(socket_, into.data(), Clamped(into.size()), 0);
    if (got > 0) {
        // A read that left bytes behind has Windows tell of them again.
        return static_cast<std::size_t>(got);
    }
    if (got == SOCKET_ERROR && ::WSAGetLastError() == WSAEWOULDBLOCK) {
        // Nothing left to read: the event rests until something new comes.
        TakeNews();
        return 0;
    }
    Lose();  // the end of the stream, or a broken connection
    return 0;
}

void WinsockLine::TakeNews() {
    WSANETWORKEVENTS news{};
    if (::WSAEnumNetworkEvents(socket_, event_, &news) != 0) return;
    if ((news.lNetworkEvents & FD_CLOSE) != 0) closed_ = true;
    // News that came after the last read must still end the next wait.
    if ((news.lNetworkEvents & kNews) != 0) ::WSASetEvent(event_);
}

void WinsockLine::Lose() {
    lost_ = true;
    // A dead line ends every wait at once.
    ::WSASetEvent(event_);
}

}  // namespace kit
