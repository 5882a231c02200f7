// The telnet filter of a socket line. The first byte chooses how the bytes
// arrive (1 to 16 at a time, bits 0-3) and how many the connection takes per
// send (1 to 8, bits 4-6); the rest goes both ways.
//
// Coming in, the caller's data must be the same however the bytes are cut,
// only bytes that came, in their order, and all of them when no byte is 255. Going out, what
// reaches the wire must be the bytes with every 255 doubled, however little
// each send takes.

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/support/fuzz_target.h"
#include "kit/platform/line/telnet_stream.h"

namespace {

struct Received {
    std::string Data;
    std::string Replies;
};

Received ReceiveInPieces(std::string_view wire, std::size_t piece) {
    Received got;
    kit::TelnetStream stream([&](std::string_view bytes) {
        got.Replies += bytes;
        return bytes.size();
    });
    std::vector<char> data(piece);
    for (std::size_t at = 0; at < wire.size(); at += piece) {
        const std::string_view bytes = wire.substr(at, piece);
        const std::size_t count = stream.Receive(bytes, std::span(data).first(bytes.size()));
        if (count > bytes.size()) kit::fuzz::Broken("more data than bytes came");
        got.Data.append(data.data(), count);
    }
    return got;
}

// The filter only takes bytes out: what the door gets is the wire's bytes in
// their order with some left out.
bool IsTakenFrom(std::string_view data, std::string_view wire) {
    std::size_t at = 0;
    for (const char c : data) {
        at = wire.find(c, at);
        if (at == wire.npos) return false;
        ++at;
    }
    return true;
}

std::string Doubled(std::string_view bytes) {
    std::string wire;
    for (const char c : bytes) {
        wire += c;
        if (c == '\xff') wire += c;
    }
    return wire;
}

void CheckSending(std::string_view bytes, std::size_t most) {
    std::string wire;
    kit::TelnetStream stream([&](std::string_view out) {
        const std::size_t taken = std::min(out.size(), most);
        wire.append(out.substr(0, taken));
        return taken;
    });
    std::size_t done = 0;
    for (std::size_t calls = 0; done < bytes.size(); ++calls) {
        if (calls > 2 * bytes.size() + 2) kit::fuzz::Broken("sending makes no progress");
        const std::size_t sent = stream.Send(bytes.substr(done));
        if (sent > bytes.size() - done) kit::fuzz::Broken("more sent than given");
        done += sent;
    }
    stream.Finish();
    if (wire != Doubled(bytes)) kit::fuzz::Broken("the wire is not the bytes with 255 doubled");
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    kit::fuzz::FuzzInput input(data, size);
    const unsigned choice = input.Byte();
    const std::string_view bytes = input.Rest();

    const Received whole = ReceiveInPieces(bytes, std::max<std::size_t>(bytes.size(), 1));
    const Received pieces = ReceiveInPieces(bytes, 1 + (choice & 15));
    if (!IsTakenFrom(whole.Data, bytes)) kit::fuzz::Broken("data that never came");
    if (pieces.Data != whole.Data) kit::fuzz::Broken("the data depends on how the bytes arrive");
    if (pieces.Replies != whole.Replies)
        kit::fuzz::Broken("the replies depend on how the bytes arrive");
    if (bytes.find('\xff') == bytes.npos && whole.Data != bytes) {
        kit::fuzz::Broken("plain bytes did not come through whole");
    }

    CheckSending(bytes, 1 + ((choice >> 4) & 7));
    return 0;
}
