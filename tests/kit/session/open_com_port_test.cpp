#include "kit/session/open_com_port.h"

#include <gtest/gtest.h>

#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::TestDoor;

TEST(RateCode, TheFastRatesHaveCodesOfTheirOwn) {
    EXPECT_EQ(RateCode(38400), -384);
    EXPECT_EQ(RateCode(57600), -576);
    EXPECT_EQ(RateCode(115200), -1152);
    EXPECT_EQ(RateCode(19200), 19200);
    EXPECT_EQ(RateCode(2400), 2400);
}

struct PortCase {
    std::int32_t rate;
    std::int32_t locked;
    float dataBits;
    long openedAt;  // 0: refused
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

TEST(OpenComPort, APortThatCannotOpenEndsWithItsError) {
    const struct {
        std::int32_t rate;
        bool absent;
        const char* message;
    } cases[] = {
        {28800, false, "Error -2 opening comm port"},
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
    OpenComPort(t.door, "IRQ=5", "");
    int base = 0, irq = 0;
    t.door.Com.ComGetResources(3, base, irq);
    EXPECT_EQ(base, 0x3E8);
    EXPECT_EQ(irq, 4);

    TestDoor u;
    u.s.BaudRate = 2400;
    u.s.ComPort = 3;
    OpenComPort(u.door, "IRQ=5", "ADDR=&H2F8");
    u.door.Com.ComGetResources(3, base, irq);
    EXPECT_EQ(base, 0x2F8);
    EXPECT_EQ(irq, 5);

    TestDoor v;
    v.s.BaudRate = 2400;
    v.s.ComPort = 3;
    EXPECT_EQ(v.Run([&] { OpenComPort(v.door, "IRQ=16", "ADDR=&H2F8"); }), 2);
    EXPECT_EQ(v.Row(1), "Not able to set new IRQ and Address");
}

}  // namespace
}  // namespace kit
