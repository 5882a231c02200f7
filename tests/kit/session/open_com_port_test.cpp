/*
 * Checks how a board's rate becomes an open port: RateCode turns a rate into a code,
 * OpenCallersLine and OpenComPort open the caller's line, and the system double in TestDoor keeps
 * the settings the line was opened with. Each case takes a new TestDoor and fills the session
 * fields in its s before it opens, because the opening reads the rate, the lock, the framing and
 * the port number from there. Run gives no value when its body came to an end and the exit code
 * when the door ended the program, so a refusal shows as 2 with its message on row 1.
 */
#include "kit/session/open_com_port.h"

#include <gtest/gtest.h>

#include "kit/session/line_request.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TestDoor;

// From 38400 up the code is minus a hundredth of the rate, so 38400 gives -384; 19200 and 2400 are
// their own codes. A rate between two table rates takes the code of the upper one, 28800 that of
// 38400, and 0 stays 0, which OpenComPort refuses below.
TEST(RateCode, TheFastRatesHaveCodesOfTheirOwn) {
    EXPECT_EQ(RateCode(38400), -384);
    EXPECT_EQ(RateCode(57600), -576);
    EXPECT_EQ(RateCode(115200), -1152);
    EXPECT_EQ(RateCode(19200), 19200);
    EXPECT_EQ(RateCode(2400), 2400);
    EXPECT_EQ(RateCode(28800), -384);
    EXPECT_EQ(RateCode(230400), -1152);
    EXPECT_EQ(RateCode(0), 0);
}

// A modem's connect rate lies below its port's rate: a rate the table lacks
// opens the port at the next table rate up, at 115200 above the table. On
// every line BaudRate keeps the board's rate for the status line, the
// macros and the drop file; a socket or standard input refuses no rate.
TEST(OpenComPort, RatesTheTableLacksOpenAtTheNextTableRateUp) {
    const struct {
        std::int32_t rate;
        long openedAt;
    } rates[] = {{28800, 38400}, {33600, 38400}, {115200, 115200}, {230400, 115200},
                 {300, 300},     {7200, 9600},   {16800, 19200},   {14400, 14400}};
    const struct {
        const char* name;
        LineChoice::Kind kind;
    } lines[] = {{"socket", LineChoice::Kind::Socket},
                 {"stdio", LineChoice::Kind::Stdio},
                 {"serial port", LineChoice::Kind::SerialPort}};
    for (const auto& l : lines) {
        for (const auto& r : rates) {
            TestDoor t;
            t.s.BaudRate = r.rate;
            t.s.ComPort = 1;
            LineRequest request;
            request.Choice.Line = l.kind;
            // The serial port is the line used when no keyword asks for another, so only the other
            // two kinds count as asked for.
            request.ByKeyword = l.kind != LineChoice::Kind::SerialPort;
            EXPECT_FALSE(t.Run([&] { OpenCallersLine(t.door, request, r.rate); }).has_value())
                << l.name << " " << r.rate;
            EXPECT_EQ(t.os.chosenLine.Line, l.kind);
            // The settings are found under ComPort for a socket and standard input too, so one
            // check serves all three kinds.
            EXPECT_EQ(t.os.Line(1).settings.Rate, r.openedAt) << l.name << " " << r.rate;
            EXPECT_EQ(t.s.BaudRate, r.rate) << l.name;
        }
    }
}

// LOCKED: still wins over the board's rate, in the table or not.
TEST(OpenComPort, TheLockedRateWinsOverARateTheTableLacks) {
    TestDoor t;
    t.s.BaudRate = 28800;
    t.s.LockedRate = 57600;
    t.s.ComPort = 1;
    EXPECT_FALSE(t.Run([&] { OpenComPort(t.door, "", ""); }).has_value());
    EXPECT_EQ(t.os.Line(1).settings.Rate, 57600);
    // Unlike a rate rounded up to the table, a locked rate also replaces the board's rate in the
    // session.
    EXPECT_EQ(t.s.BaudRate, 57600);
}

struct PortCase {
    std::int32_t rate;
    // 0: no lock, the board's rate opens the port.
    std::int32_t locked;
    float dataBits;
    long openedAt;  // 0: refused
    // 2 goes with seven data bits, 0 with eight.
    int parity;
};

TEST(OpenComPort, RatesFramingAndTheLockedRate) {
    const PortCase cases[] = {
        {2400, 0, 8, 2400, 0},      {9600, 19200, 8, 19200, 0}, {2400, 38400, 8, 38400, 0},
        {2400, 57600, 8, 57600, 0}, {2400, 0, 7, 2400, 2},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.s.BaudRate = c.rate;
        t.s.LockedRate = c.locked;
        t.s.DataBits = c.dataBits;
        t.s.ComPort = 2;
        EXPECT_FALSE(t.Run([&] { OpenComPort(t.door, "", ""); }).has_value()) << c.rate;
        EXPECT_EQ(t.os.Line(2).settings.Rate, c.openedAt);
        EXPECT_EQ(t.os.Line(2).settings.Parity, c.parity);
        EXPECT_EQ(t.os.Line(2).settings.DataBits, c.dataBits == 7 ? 7 : 8);
        EXPECT_TRUE(t.os.Line(2).ctsFlow);
    }
}

// Rate 0 fails with -2 on a port that is there, an absent port with -9 at a good rate. Either way
// the exit code is 2 and the message stands in light red.
TEST(OpenComPort, APortThatCannotOpenEndsWithItsError) {
    const struct {
        std::int32_t rate;
        bool absent;
        const char* message;
    } cases[] = {
        {0, false, "Error -2 opening comm port"},
        {2400, true, "Error -9 opening comm port"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.s.BaudRate = c.rate;
        t.s.ComPort = 1;
        if (c.absent) t.os.absentPorts = {1};
        EXPECT_EQ(t.Run([&] { OpenComPort(t.door, "", ""); }), 2);
        EXPECT_EQ(t.Row(1), c.message);
        EXPECT_EQ(t.Attribute(1, 1), 0x0C);
    }
}

TEST(OpenComPort, ResourcesAreSetOnlyWhenBothTokensAreGiven) {
    TestDoor t;
    t.s.BaudRate = 2400;
    t.s.ComPort = 3;
    // One token alone changes nothing: port 3 keeps base 0x3E8 and IRQ 4 although IRQ=5 was given.
    OpenComPort(t.door, "IRQ=5", "");
    int base = 0, irq = 0;
    t.door.Com.ComGetResources(3, base, irq);
    EXPECT_EQ(base, 0x3E8);
    EXPECT_EQ(irq, 4);

    TestDoor u;
    u.s.BaudRate = 2400;
    u.s.ComPort = 3;
    // &H marks a hexadecimal number, so the address comes back as 0x2F8.
    OpenComPort(u.door, "IRQ=5", "ADDR=&H2F8");
    u.door.Com.ComGetResources(3, base, irq);
    EXPECT_EQ(base, 0x2F8);
    EXPECT_EQ(irq, 5);

    TestDoor v;
    v.s.BaudRate = 2400;
    v.s.ComPort = 3;
    // 16 is one past the highest PC interrupt, 15; a good address beside it does not save the
    // call.
    EXPECT_EQ(v.Run([&] { OpenComPort(v.door, "IRQ=16", "ADDR=&H2F8"); }), 2);
    EXPECT_EQ(v.Row(1), "Not able to set new IRQ and Address");
}

}  // namespace
}  // namespace kit
