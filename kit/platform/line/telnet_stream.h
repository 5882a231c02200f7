#pragma once
// Telnet between the door and a caller whose board handed over the
// connection: commands and negotiations are taken out of what the caller
// sends, byte 255 in what the door sends goes out doubled. The board has
// already negotiated the session, so the door starts nothing; it stays
// silent on the options a board agrees on at log-on (a request for one of
// them is the caller's answer to the board) and refuses every other.

#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "kit/platform/line/line_device.h"

struct telnet_t;
union telnet_event_t;

namespace kit {

// Whether the door speaks telnet on a socket, or the board already does (RAW).
enum class Telnet { Spoken, Raw };

class TelnetStream {
public:
    // Puts bytes on the connection without waiting; answers how many went.
    using WireSender = std::function<std::size_t(std::string_view)>;

    explicit TelnetStream(WireSender send);
    ~TelnetStream();
    TelnetStream(const TelnetStream&) = delete;
    TelnetStream& operator=(const TelnetStream&) = delete;

    // The caller's data among the bytes that came off the connection, into
    // `data` (never more bytes than came); a command cut off at the end is
    // finished by the next bytes. Refusals go out on the way.
    std::size_t Receive(std::string_view wire, std::span<char> data);

    // Sends the door's bytes; answers how many have gone out whole. A 255
    // whose doubling was cut in half counts only once its second half has
    // gone, so the next call must start with it again.
    std::size_t Send(std::string_view data);

    // Puts out whatever a cut-off send still owes, so that the connection is
    // left between two commands when the door lets go of it.
    void Finish();

    // The caller's window as the last window-size report gave it.
    std::optional<WindowSize> CallerWindow() const { return window_; }

private:
    telnet_t* NewParser();
    // A window-size report: width and height, two bytes each.
    void TakeWindowSize(std::string_view report);
    static void OnEvent(telnet_t* telnet, telnet_event_t* event, void* self);
    // False while refusals are still waiting for room.
    bool SendReplies();

    WireSender send_;
    std::unique_ptr<telnet_t, void (*)(telnet_t*)> telnet_;
    // Where libtelnet's data events put the caller's bytes during Receive().
    std::span<char> data_;
    std::size_t dataCount_ = 0;
    std::string replies_;            // refusals not yet sent
    bool halfDoubled_ = false;       // one 255 of a doubled 255 has gone out
    bool afterIac_ = false;          // the last byte received was an IAC that begins a command
    bool compressionBegun_ = false;  // the parser took a COMPRESS2 marker
    std::optional<WindowSize> window_;
};

}  // namespace kit
