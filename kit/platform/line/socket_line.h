#pragma once
// The caller's line on a stream socket: one the board hands over (SOCKET=n)
// or one the door connected to (CONNECT=). Reads and writes never wait and
// never change the descriptor's own mode, so an inherited socket goes back
// to the board as it came. The connection closing is carrier loss; the
// socket is never shut down. Unless the board speaks telnet for the door
// (RAW), telnet is spoken here.

#include <optional>

#include "kit/platform/line/line_device.h"
#include "kit/platform/line/telnet_stream.h"
#include "kit/platform/os/descriptor.h"

namespace kit {

class SocketLine : public LineDevice {
public:
    // The board's descriptor: used, never closed.
    SocketLine(int inheritedFd, Telnet telnet);
    // A socket of the door's own, closed with the line.
    SocketLine(UniqueFd own, Telnet telnet);
    ~SocketLine() override;
    SocketLine(const SocketLine&) = delete;
    SocketLine& operator=(const SocketLine&) = delete;

    // TCP_NODELAY on while the door runs, so that each batch of output
    // leaves at once, and the descriptor closed on exec, so that the
    // sysop's shell does not hold the call; Restore() puts both back.
    void Open(const LineSettings& settings) override;
    void Restore() override;
    std::size_t Read(std::span<char> into) override;
    std::size_t Write(std::string_view bytes) override;
    ModemLines Modem() override;
    // A socket has no modem lines to switch.
    void SetDtr(bool) override {}
    void SetRts(bool) override {}
    void SetCtsFlow(bool) override {}
    int Fd() const override { return fd_; }
    std::optional<WindowSize> CallerWindow() const override;

private:
    std::size_t SendRaw(std::string_view bytes);
    std::size_t ReceiveRaw(std::span<char> into);

    int fd_;
    UniqueFd owned_;
    std::optional<TelnetStream> telnet_;
    bool open_ = false;
    std::optional<int> foundNoDelay_;  // nothing when the socket is not TCP
    int foundFdFlags_ = -1;            // -1 when unknown
    bool lost_ = false;
};

}  // namespace kit
