#include "kit/platform/line/telnet_stream.h"

#include <cstddef>  // libtelnet.h uses size_t without including it

#include <libtelnet.h>

#include <algorithm>
#include <utility>

namespace kit {
namespace {

constexpr char kIac = static_cast<char>(TELNET_IAC);

// What a telnet board settles with the caller's program at log-on: echo,
// character mode, 8-bit data, the window size and terminal type.
bool BoardOption(unsigned char option) {
    switch (option) {
        case TELNET_TELOPT_BINARY:
        case TELNET_TELOPT_ECHO:
        case TELNET_TELOPT_SGA:
        case TELNET_TELOPT_TTYPE:
        case TELNET_TELOPT_NAWS:
        case TELNET_TELOPT_TSPEED:
        case TELNET_TELOPT_LFLOW:
        case TELNET_TELOPT_LINEMODE:
        case TELNET_TELOPT_ENVIRON:
        case TELNET_TELOPT_NEW_ENVIRON:
            return true;
        default:
            return false;
    }
}

}  // namespace

TelnetStream::TelnetStream(WireSender send)
    : send_(std::move(send)), telnet_(NewParser(), &telnet_free) {}

TelnetStream::~TelnetStream() = default;

telnet_t* TelnetStream::NewParser() {
    // Proxy mode: libtelnet parses and reports, the door alone decides what
    // to answer.
    return telnet_init(nullptr, &TelnetStream::OnEvent, TELNET_FLAG_PROXY, this);
}

std::size_t TelnetStream::Receive(std::string_view wire, std::span<char> data) {
    data_ = data;
    dataCount_ = 0;
    // A subnegotiation of COMPRESS2 makes libtelnet inflate everything after
    // it, though the door never agreed to compression: the caller's bytes
    // would be lost or come out as more than was sent. Such a marker ends
    // with the byte after an IAC, so the bytes go in pieces that end there,
    // and a parser that took a marker is replaced by a fresh one, which
    // stands where the marker left it: between two commands.
    while (!wire.empty()) {
        std::size_t piece = 0;
        bool commandEnded = false;
        while (piece < wire.size() && !commandEnded) {
            commandEnded = afterIac_;
            afterIac_ = !afterIac_ && wire[piece] == kIac;
            ++piece;
        }
        telnet_recv(telnet_.get(), wire.data(), piece);
        wire.remove_prefix(piece);
        if (compressionBegun_) {
            telnet_.reset(NewParser());
            compressionBegun_ = false;
        }
    }
    data_ = {};
    SendReplies();
    return dataCount_;
}

std::size_t TelnetStream::Send(std::string_view data) {
    std::size_t done = 0;
    if (halfDoubled_) {
        if (data.empty() || send_({&kIac, 1}) == 0) return 0;
        halfDoubled_ = false;
        done = 1;
    }
    if (!SendReplies()) return done;

    // Plain runs go out as they are, each 255 as its own doubled pair, so
    // that what went out always maps back onto whole bytes of the door.
    static constexpr char kDoubledIac[] = {kIac, kIac};
    while (done < data.size()) {
        const std::string_view rest = data.substr(done);
        if (rest.front() != kIac) {
            const std::size_t run = std::min(rest.find(kIac), rest.size());
            const std::size_t sent = send_(rest.substr(0, run));
            done += sent;
            if (sent < run) break;
            continue;
        }
        const std::size_t sent = send_({kDoubledIac, sizeof kDoubledIac});
        halfDoubled_ = sent == 1;
        if (sent < sizeof kDoubledIac) break;
        done += 1;
    }
    return done;
}

void TelnetStream::Finish() {
    if (halfDoubled_ && send_({&kIac, 1}) == 1) halfDoubled_ = false;
    SendReplies();
}

void TelnetStream::OnEvent(telnet_t* telnet, telnet_event_t* event, void* self) {
    auto& stream = *static_cast<TelnetStream*>(self);
    switch (event->type) {
        case TELNET_EV_DATA: {
            const std::size_t room = stream.data_.size() - stream.dataCount_;
            const std::size_t size = std::min(event->data.size, room);
            std::copy_n(event->data.buffer, size, stream.data_.begin() + stream.dataCount_);
            stream.dataCount_ += size;
            break;
        }
        case TELNET_EV_SEND:
            // Only refusals: the door's own bytes go out without libtelnet.
            stream.replies_.append(event->data.buffer, event->data.size);
            break;
        case TELNET_EV_WILL:
            if (!BoardOption(event->neg.telopt))
                telnet_negotiate(telnet, TELNET_DONT, event->neg.telopt);
            break;
        case TELNET_EV_DO:
            if (!BoardOption(event->neg.telopt))
                telnet_negotiate(telnet, TELNET_WONT, event->neg.telopt);
            break;
        case TELNET_EV_SUBNEGOTIATION:
            if (event->sub.telopt == TELNET_TELOPT_NAWS)
                stream.TakeWindowSize({event->sub.buffer, event->sub.size});
            break;
        case TELNET_EV_COMPRESS:
            if (event->compress.state == 1) stream.compressionBegun_ = true;
            break;
        default:
            // WONT and DONT need no answer from a door that wants nothing;
            // subnegotiations, other commands and warnings concern the board.
            break;
    }
}

void TelnetStream::TakeWindowSize(std::string_view report) {
    // High byte first; 0 means unknown.
    if (report.size() != 4) return;
    const auto byte = [&](int i) { return static_cast<unsigned char>(report[i]); };
    const int columns = byte(0) * 256 + byte(1), rows = byte(2) * 256 + byte(3);
    if (columns > 0 && rows > 0) window_ = WindowSize{columns, rows};
}

bool TelnetStream::SendReplies() {
    // A command must not land between the two halves of a doubled 255.
    if (halfDoubled_) return false;
    if (!replies_.empty()) replies_.erase(0, send_(replies_));
    return replies_.empty();
}

}  // namespace kit
