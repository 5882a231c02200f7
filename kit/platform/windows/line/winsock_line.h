#pragma once
// The caller's line on a Windows socket: one the board hands over (the
// handle on DOOR32.SYS's line 2, or SOCKET=n) or one the door connected to
// (CONNECT=). The socket tells the door through an event (WSAEventSelect)
// when bytes arrive, room comes back or the connection closes, and the
// event is kept signalled while the system holds bytes the door has not
// read, as a descriptor stays readable. The connection closing is carrier
// loss; the socket is never shut down. Unless the board speaks telnet for
// the door (RAW), telnet is spoken here.

#include <winsock2.h>

#include <optional>

#include "kit/platform/line/line_device.h"
#include "kit/platform/line/telnet_stream.h"
#include "kit/platform/windows/line/winsock.h"

namespace kit {

class WinsockLine : public LineDevice {
public:
    // The board's socket: used, never closed.
    WinsockLine(SOCKET inherited, Telnet telnet);
    // A socket of the door's own, closed with the line.
    WinsockLine(UniqueSocket own, Telnet telnet);
    ~WinsockLine() override;
    WinsockLine(const WinsockLine&) = delete;
    WinsockLine& operator=(const WinsockLine&) = delete;

    // TCP_NODELAY on while the door runs, so that each batch of output
    // leaves at once, and the handle kept from the sysop's shell; the
    // socket's events go to the line's event, which makes it non-blocking.
    // Restore() puts all back, the socket blocking again, as boards hand
    // their sockets over.
    void Open(const LineSettings& settings) override;
    void Restore() override;
    std::size_t Read(std::span<char> into) override;
    std::size_t Write(std::string_view bytes) override;
    // The carrier is gone once the other side closed and every byte it
    // sent has been read, or the connection broke.
    ModemLines Modem() override;
    // A socket has no modem lines to switch.
    void SetDtr(bool) override {}
    void SetRts(bool) override {}
    void SetCtsFlow(bool) override {}
    // The line's event, for a wait.
    int Fd() const override;
    std::optional<WindowSize> CallerWindow() const override;

private:
    std::size_t SendRaw(std::string_view bytes);
    std::size_t ReceiveRaw(std::span<char> into);
    // Takes the socket's news, which clears the event, and signals the event
    // again where some came: the next wait then ends at once.
    void TakeNews();
    void Lose();

    SOCKET socket_;
    UniqueSocket owned_;
    WSAEVENT event_;
    std::optional<TelnetStream> telnet_;
    bool open_ = false;
    std::optional<BOOL> foundNoDelay_;  // nothing when the socket is not TCP
    std::optional<DWORD> foundHandleFlags_;
    bool closed_ = false;  // the other side closed its end
    bool lost_ = false;
};

}  // namespace kit
