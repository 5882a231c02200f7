#include "kit/platform/line/telnet_stream.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kit {
namespace {

using namespace std::string_literals;

// The connection as the telnet stream sees it: what went out, and room for
// only so many more bytes when a test wants the socket to fill up.
struct Wire {
    std::string Sent;
    std::size_t Room = std::string::npos;

    TelnetStream::WireSender Sender() {
        return [this](std::string_view bytes) {
            const std::size_t taken = std::min(bytes.size(), Room);
            Sent.append(bytes.substr(0, taken));
            if (Room != std::string::npos) Room -= taken;
            return taken;
        };
    }
};

// What the door gets from the given reads off the connection.
std::string Received(TelnetStream& stream, const std::vector<std::string>& reads) {
    std::string data;
    for (const std::string& wire : reads) {
        std::string into(wire.size(), '?');
        into.resize(stream.Receive(wire, into));
        data += into;
    }
    return data;
}

struct FilterCase {
    const char* Name;
    std::vector<std::string> Reads;
    std::string Data;
    std::string Replies;
};

class TelnetFilter : public ::testing::TestWithParam<FilterCase> {};

TEST_P(TelnetFilter, GivesTheDoorOnlyTheCallersData) {
    Wire wire;
    TelnetStream stream(wire.Sender());
    EXPECT_EQ(Received(stream, GetParam().Reads), GetParam().Data);
    EXPECT_EQ(wire.Sent, GetParam().Replies);
}

// IAC 255, DONT 254, DO 253, WONT 252, WILL 251, SB 250, SE 240.
INSTANTIATE_TEST_SUITE_P(
    TelnetStream, TelnetFilter,
    ::testing::Values(
        FilterCase{"PlainBytes", {"Hello\x80\xdb"s}, "Hello\x80\xdb"s, ""},
        FilterCase{"DoubledIacIsOne255",
                   {"a\xff\xff"
                    "b"s},
                   "a\xff"
                   "b"s,
                   ""},
        FilterCase{"DoubledIacCutInHalf",
                   {"a\xff"s,
                    "\xff"
                    "b"s},
                   "a\xff"
                   "b"s,
                   ""},
        FilterCase{"CommandsTakenOut",
                   {"a\xff\xf1"
                    "b\xff\xf6"
                    "c"s},
                   "abc",
                   ""},
        FilterCase{"WindowSizeTakenOut", {"x\xff\xfa\x1f\x00\x50\x00\x19\xff\xf0y"s}, "xy", ""},
        FilterCase{"SubnegotiationCutAcrossReads",
                   {"x\xff\xfa\x18\x00xt"s, "erm\xff"s, "\xf0y"s},
                   "xy",
                   ""},
        FilterCase{"CrNulAndCrLfLeftForTheKit", {"a\r\0b\r\nc"s}, "a\r\0b\r\nc"s, ""},
        // Answers to the board's own negotiation: silence keeps its state.
        FilterCase{"BoardOptionsUnanswered",
                   {"\xff\xfd\x01\xff\xfd\x03\xff\xfb\x03\xff\xfb\x1f\xff\xfb\x18k"s},
                   "k",
                   ""},
        FilterCase{"WillRefusedWithDont", {"\xff\xfb\x05z"s}, "z", "\xff\xfe\x05"s},
        FilterCase{"DoRefusedWithWont", {"\xff\xfd\x2a"s}, "", "\xff\xfc\x2a"s},
        FilterCase{"RequestCutInHalf",
                   {"a\xff"s, "\xfd"s,
                    "\x05"
                    "b"s},
                   "ab",
                   "\xff\xfc\x05"s},
        FilterCase{"WontAndDontNeedNoAnswer", {"\xff\xfc\x05\xff\xfe\x05q"s}, "q", ""},
        // COMPRESS2 (86) was never agreed: what follows its marker, here
        // "abc" deflated, reaches the door as it was sent.
        FilterCase{"CompressionMarkerChangesNothing",
                   {"a\xff\xfa\x56\xff\xf0\x78\x9c\x4b\x4c\x4a\x06\x00\x02\x4d\x01\x27\xff\xff"s},
                   "a\x78\x9c\x4b\x4c\x4a\x06\x00\x02\x4d\x01\x27\xff"s,
                   ""},
        FilterCase{
            "CompressionMarkerEndedByACommand", {"\xff\xfa\x56\xff\x05xy"s, "z"s}, "xyz", ""}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(TelnetStream, DoublesByte255OnTheWayOut) {
    Wire wire;
    TelnetStream stream(wire.Sender());
    const std::string data =
        "\xb3 \xff"
        "ab\xff\xff"
        "c"s;
    EXPECT_EQ(stream.Send(data), data.size());
    EXPECT_EQ(wire.Sent,
              "\xb3 \xff\xff"
              "ab\xff\xff\xff\xff"
              "c"s);
}

// A full socket may take the first half of a doubled 255 only: the byte is
// not done until the second half has gone, and nothing comes between them.
TEST(TelnetStream, FinishesADoubled255CutByAFullSocket) {
    Wire wire;
    TelnetStream stream(wire.Sender());
    wire.Room = 3;
    EXPECT_EQ(stream.Send("ab\xff"
                          "c"s),
              2u);
    EXPECT_EQ(wire.Sent, "ab\xff"s);

    // A request of the caller's comes meanwhile: its refusal waits.
    wire.Room = 0;
    EXPECT_EQ(Received(stream, {"\xff\xfd\x05"s}), "");
    wire.Room = std::string::npos;
    EXPECT_EQ(stream.Send("\xff"
                          "c"s),
              2u);
    EXPECT_EQ(wire.Sent,
              "ab\xff\xff\xff\xfc\x05"
              "c"s);
}

TEST(TelnetStream, RefusalsWaitingForRoomGoBeforeMoreData) {
    Wire wire;
    TelnetStream stream(wire.Sender());
    wire.Room = 0;
    EXPECT_EQ(Received(stream, {"\xff\xfb\x05"s}), "");
    wire.Room = std::string::npos;
    EXPECT_EQ(stream.Send("hi"), 2u);
    EXPECT_EQ(wire.Sent, "\xff\xfe\x05hi"s);
}

TEST(TelnetStream, FinishLeavesTheConnectionBetweenCommands) {
    Wire wire;
    TelnetStream stream(wire.Sender());
    wire.Room = 1;
    EXPECT_EQ(stream.Send("\xff"s), 0u);
    wire.Room = std::string::npos;
    stream.Finish();
    EXPECT_EQ(wire.Sent, "\xff\xff"s);
}

}  // namespace
}  // namespace kit
