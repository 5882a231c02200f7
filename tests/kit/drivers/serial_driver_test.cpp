/*
 * Checks a SerialDriver against a fake platform whose lines live in memory, so that a test plays
 * both the calling program and the device. A test feeds input or limits how many bytes the line
 * takes, makes driver calls, then reads what the line received. Output goes from a send into a
 * ring and on to the line at a pump, or sooner once the ring is half full. Input enters a second
 * ring when a call looks for it. An open port holds a slot, which survives the close and is given
 * back by a release.
 */
#include "kit/drivers/serial_driver.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "tests/support/fake_platform.h"

namespace kit {
namespace {

using testing::FakePlatform;
using testing::MemoryLine;

// Distinct bytes, so that a lost, doubled or reordered byte shows.
std::string Pattern(std::size_t length, int seed = 0) {
    std::string bytes(length, '\0');
    // 251 is prime and 7 is no multiple of it, so 251 neighbouring bytes all differ before the
    // pattern repeats. With seed 0 it runs 0, 7, 14 up to 245 at index 35, then 252 % 251 = 1 at
    // index 36. Another seed starts elsewhere in the same cycle, which tells two texts apart.
    for (std::size_t i = 0; i < length; ++i)
        bytes[i] = static_cast<char>((i * 7 + seed) % 251);
    return bytes;
}

class SerialDriverTest : public ::testing::Test {
protected:
    // A failed ASSERT leaves this helper alone, not the test that called it, so the test runs on
    // with the port closed.
    void Open(int port = 1) { ASSERT_EQ(com.ComOpen(port, 2400, 0, 1, 8), kComOk); }
    // ComTxCounts starts its sent count anew at each call, so asking here also discards that
    // count. A test that checks what was sent must call ComTxCounts itself.
    int Waiting(int port = 1) {
        int sent = 0, waiting = 0;
        EXPECT_EQ(com.ComTxCounts(port, sent, waiting), kComOk);
        return waiting;
    }
    // This is more than a getter: the count may first move bytes from the line into the receive
    // ring, and a look that finds nothing puts off the next one.
    int RxCount(int port = 1) {
        int count = 0;
        EXPECT_EQ(com.ComRxCount(port, count), kComOk);
        return count;
    }
    std::string Receive(int most, int port = 1) {
        // A value the driver is not expected to return, so a call that leaves the status unset
        // fails the check below.
        int status = -99;
        std::string text = com.ComReceive(port, most, status);
        EXPECT_EQ(status, kComOk);
        return text;
    }

    // Must stand before com and line, which are both initialized from it; members are built in the
    // order of their declaration and destroyed in reverse.
    FakePlatform os;
    SerialDriver com{os};
    // Port 1's line can be reached before the port is opened, so a test can set DTR or feed bytes
    // first and still look at them after the close.
    MemoryLine& line = os.Line(1);
};

// Rates above 19200 are passed as the negated rate divided by 100: -1152 stands for 115200, and
// 38400 itself is refused. The rule alone is not enough, since -192 would give 19200 but is
// refused as well; the code has to be in the list.
TEST(SerialDriverRates, AcceptsOnlyTheListedRateCodes) {
    const struct {
        int code;
        long rate;  // 0: refused
    } cases[] = {
        {50, 50},     {75, 75},       {110, 110},     {134, 134},    {150, 150},    {300, 300},
        {600, 600},   {1200, 1200},   {1800, 1800},   {2000, 2000},  {2400, 2400},  {4800, 4800},
        {9600, 9600}, {14400, 14400}, {19200, 19200}, {-384, 38400}, {-576, 57600}, {-1152, 115200},
        {-768, 0},    {-7936, 0},     {38400, 0},     {57600, 0},    {0, 0},        {1, 0},
        {2401, 0},    {-1, 0},        {28800, 0},     {-192, 0},
    };
    for (const auto& c : cases) {
        // A fresh platform for each code, so that the count of opens belongs to this code alone.
        FakePlatform os;
        SerialDriver com(os);
        const int status = com.ComOpen(1, c.code, 0, 1, 8);
        if (c.rate == 0) {
            EXPECT_EQ(status, kComBadRate) << c.code;
            // The rate is judged before the line is touched: a refused code must not even open the
            // device.
            EXPECT_EQ(os.Line(1).opens, 0) << c.code;
            continue;
        }
        ASSERT_EQ(status, kComOk) << c.code;
        EXPECT_EQ(os.Line(1).settings.Rate, c.rate) << c.code;
        int rate = 0, parity = -1, stop = 0, data = 0;
        EXPECT_EQ(com.ComGetSettings(1, rate, parity, stop, data), kComOk);
        // The settings come back as the caller's code, not as bits per second: after opening with
        // -384 the rate reads -384, while the device was given 38400.
        EXPECT_EQ(rate, c.code);
    }
}

// In the first, second and fourth rows the later arguments are wrong too, so the status shows
// which check came first. {2400, 4, 3, 9} has bad stop bits and bad data bits and must report the
// stop bits.
TEST_F(SerialDriverTest, ChecksRateParityStopAndDataBitsInThatOrder) {
    const struct {
        int rate, parity, stop, data, status;
    } cases[] = {
        {-768, 5, 3, 9, kComBadRate},     {2400, 5, 3, 9, kComBadParity},
        {2400, -1, 1, 8, kComBadParity},  {2400, 4, 3, 9, kComBadStopBits},
        {2400, 4, 0, 8, kComBadStopBits}, {2400, 4, 2, 9, kComBadDataBits},
        {2400, 4, 2, 4, kComBadDataBits}, {2400, 4, 2, 5, kComOk},
        {2400, 2, 1, 7, kComOk},
    };
    for (const auto& c : cases) {
        // The port is not closed between rows, so the last row also shows that opening an open
        // port gives the line the new settings: 5 data bits become 7 and 2 stop bits become 1.
        EXPECT_EQ(com.ComOpen(1, c.rate, c.parity, c.stop, c.data), c.status)
            << c.rate << " " << c.parity << " " << c.stop << " " << c.data;
        if (c.status != kComOk) continue;
        EXPECT_EQ(line.settings.Parity, c.parity);
        EXPECT_EQ(line.settings.StopBits, c.stop);
        EXPECT_EQ(line.settings.DataBits, c.data);
    }
}

TEST_F(SerialDriverTest, RefusesPortNumbersOutsideOneToSixteen) {
    // 0 and 17 lie just outside the range; the open of port 16 after the loop checks the upper
    // edge from inside.
    for (int port : {0, 17, -1}) {
        int base = 0, irq = 0;
        ComModemFlags flags{};
        EXPECT_EQ(com.ComOpen(port, 2400, 0, 1, 8), kComBadPort) << port;
        EXPECT_EQ(com.ComSetResources(port, 0x3F8, 4), kComBadPort) << port;
        EXPECT_EQ(com.ComGetResources(port, base, irq), kComBadPort) << port;
        EXPECT_EQ(com.ComModemStatus(port, flags), kComBadPort) << port;
        EXPECT_EQ(com.ComRelease(port), kComBadPort) << port;
    }
    EXPECT_EQ(com.ComOpen(16, 2400, 0, 1, 8), kComOk);
}

TEST_F(SerialDriverTest, PortWithoutLineGetsNoUartAndKeepsNoSlot) {
    os.absentPorts = {3};
    // Had either of these two calls kept a slot for port 3, the second open below would find none
    // left, as there are two slots in all.
    EXPECT_EQ(com.ComOpen(3, 2400, 0, 1, 8), kComNoUart);
    EXPECT_EQ(com.ComCtsFlow(3, true), kComNoUart);
    // Both slots are still free.
    Open(1);
    Open(2);
}

TEST_F(SerialDriverTest, ThirdPortFindsNoSlotUntilOneIsReleased) {
    Open(1);
    Open(2);
    EXPECT_EQ(com.ComOpen(3, 2400, 0, 1, 8), kComNoSlot);
    // Setting DTR needs a slot as well, so a port that can't get one reports that, and not that it
    // was never opened.
    EXPECT_EQ(com.ComSetDtr(3, true), kComNoSlot);
    os.absentPorts = {4};
    EXPECT_EQ(com.ComOpen(4, 2400, 0, 1, 8), kComNoSlot);  // slots are counted before the line

    ASSERT_EQ(com.ComClose(2), kComOk);
    EXPECT_EQ(com.ComOpen(3, 2400, 0, 1, 8), kComNoSlot);  // a closed port keeps its slot
    // The release frees the slot and works only on a closed port, so the order is close, release,
    // then open the other port.
    ASSERT_EQ(com.ComRelease(2), kComOk);
    EXPECT_EQ(com.ComOpen(3, 2400, 0, 1, 8), kComOk);
}

// The limit is on the sum of what waits and what is added: 100 + 8092 = 8192 still fits, while 100
// + 8093 is one too many and leaves the 100 as they were. An empty text fits even a full ring.
TEST_F(SerialDriverTest, SendQueuesTheWholeTextOrNothing) {
    const struct {
        std::size_t before, length;
        int status;
    } cases[] = {
        {0, 8192, kComOk},       {0, 8193, kComNoRoom}, {100, 8092, kComOk},
        {100, 8093, kComNoRoom}, {8192, 1, kComNoRoom}, {8192, 0, kComOk},
    };
    for (const auto& c : cases) {
        Open();
        // With the device taking nothing, all accepted bytes stay in the ring, even those of a
        // send that fills more than half of it, and Waiting shows the exact fill.
        line.writeBudget = 0;
        ASSERT_EQ(com.ComSend(1, Pattern(c.before)), kComOk);
        EXPECT_EQ(com.ComSend(1, Pattern(c.length)), c.status) << c.before << "+" << c.length;
        EXPECT_EQ(Waiting(), static_cast<int>(c.status == kComOk ? c.before + c.length : c.before))
            << c.before << "+" << c.length;
        // Lets the device take bytes again before the close. The next round expects its own bytes
        // alone in the count, so nothing of this round may remain in the ring.
        line.writeBudget = SIZE_MAX;
        ASSERT_EQ(com.ComClose(1), kComOk);
    }
    EXPECT_EQ(com.ComSend(1, "x"), kComNotOpen);
}

TEST_F(SerialDriverTest, SendGoesOutAsTheDeviceTakesIt) {
    Open();
    // The device takes three bytes and then no more until the budget is raised, so the first pump
    // splits the eight into 3 sent and 5 waiting.
    line.writeBudget = 3;
    ASSERT_EQ(com.ComSend(1, "abcdefgh"), kComOk);
    EXPECT_EQ(line.received, "");  // gathered until the next wait's pump
    com.Pump();
    EXPECT_EQ(line.received, "abc");
    int sent = 0, waiting = 0;
    ASSERT_EQ(com.ComTxCounts(1, sent, waiting), kComOk);
    EXPECT_EQ(sent, 3);
    EXPECT_EQ(waiting, 5);
    auto watches = com.Watches();
    ASSERT_EQ(watches.size(), 1u);
    // Bytes are left over, so the wait has to wake when the device has room again.
    EXPECT_TRUE(watches[0].WantWrite);

    line.writeBudget = SIZE_MAX;
    com.Pump();
    EXPECT_EQ(line.received, "abcdefgh");
    ASSERT_EQ(com.ComTxCounts(1, sent, waiting), kComOk);
    EXPECT_EQ(sent, 5);  // only what went since the last count
    EXPECT_EQ(waiting, 0);
    watches = com.Watches();
    ASSERT_EQ(watches.size(), 1u);
    // The open port is still watched, but with an empty ring there is nothing to write, and a
    // device with room would end each wait at once.
    EXPECT_FALSE(watches[0].WantWrite);
}

TEST_F(SerialDriverTest, CallsBetweenWaitsSendOnlyAHalfFullRing) {
    Open();
    // One byte short of half the ring, the text only gathers. The single byte sent next reaches
    // the half, and the whole lot goes out within that ComSend, without a pump. In a ring of 8192
    // bytes that is 4095 + 1 = 4096.
    ASSERT_EQ(com.ComSend(1, std::string(kComRingSize / 2 - 1, 'a')), kComOk);
    EXPECT_EQ(Waiting(), kComRingSize / 2 - 1);
    ASSERT_EQ(com.ComSend(1, "b"), kComOk);
    EXPECT_EQ(line.received.size(), static_cast<std::size_t>(kComRingSize / 2));
    EXPECT_EQ(Waiting(), 0);
}

// What ComSendAvailable takes goes out as through ComSend: in order, a
// large text in one write straight from the text once what gathered in the
// ring ahead of it has gone.
TEST_F(SerialDriverTest, SendAvailableTakesWhatFitsWithoutWaiting) {
    const std::size_t half = kComRingSize / 2;
    const struct {
        const char* name;
        std::size_t before;  // in the ring already, the device taking none of it
        std::size_t length;
        std::size_t budget;  // what the device takes after that
        std::size_t taken;
        // Counted before the pump, and including the bytes that were in the ring already.
        std::size_t sentAtOnce;
    } cases[] = {
        {"small text gathers in the ring", 0, 100, SIZE_MAX, 100, 0},
        {"large text goes straight out", 0, 5 * kComRingSize, SIZE_MAX, 5 * kComRingSize,
         5 * kComRingSize},
        {"the device takes part, the ring the rest", 0, 5 * kComRingSize, 1000, 1000 + kComRingSize,
         1000},
        {"behind bytes in the ring", 10, 5 * kComRingSize, 0, kComRingSize - 10, 0},
        {"after the bytes in the ring", 10, 5 * kComRingSize, SIZE_MAX, 5 * kComRingSize,
         10 + 5 * kComRingSize},
        {"half the ring goes straight out", 0, half, SIZE_MAX, half, half},
    };
    // When the device takes 1000 bytes of the large text, the ring is still empty and holds a full
    // ring more, so taken is 1000 + kComRingSize. When 10 bytes wait and the device takes none,
    // only kComRingSize - 10 fit. When it takes everything, the 10 go first and the text follows,
    // which makes 10 + 5 * kComRingSize.
    for (const auto& c : cases) {
        FakePlatform platform;
        SerialDriver driver{platform};
        MemoryLine& device = platform.Line(1);
        ASSERT_EQ(driver.ComOpen(1, 2400, 0, 1, 8), kComOk);
        device.writeBudget = 0;
        // Seed 1 makes these bytes differ from the start of the text, so the last check would
        // notice the two swapped.
        ASSERT_EQ(driver.ComSend(1, Pattern(c.before, 1)), kComOk);
        device.writeBudget = c.budget;
        const std::string text = Pattern(c.length);
        std::size_t taken = 0;
        ASSERT_EQ(driver.ComSendAvailable(1, text, taken), kComOk) << c.name;
        EXPECT_EQ(taken, c.taken) << c.name;
        EXPECT_EQ(device.received.size(), c.sentAtOnce) << c.name;
        device.writeBudget = SIZE_MAX;
        driver.Pump();
        // The part that was not taken must not turn up here: the caller still owns it and has to
        // offer it again.
        EXPECT_EQ(device.received, Pattern(c.before, 1) + text.substr(0, taken)) << c.name;
    }
}

TEST_F(SerialDriverTest, SendAvailableHoldsWhatCtsHoldsAndNeedsAnOpenPort) {
    // Starts at 99 to show that a refused call sets the count to zero rather than leaving it
    // alone.
    std::size_t taken = 99;
    EXPECT_EQ(com.ComSendAvailable(1, "x", taken), kComNotOpen);
    EXPECT_EQ(taken, 0u);
    Open();
    ASSERT_EQ(com.ComCtsFlow(1, true), kComOk);
    line.cts = false;
    // Just fills the ring. Held output is still accepted up to that size, so taken says what was
    // queued, not what was sent.
    const std::string text = Pattern(kComRingSize);
    ASSERT_EQ(com.ComSendAvailable(1, text, taken), kComOk);
    EXPECT_EQ(taken, text.size());
    EXPECT_EQ(line.received, "");
    EXPECT_TRUE(com.OutputHeld());
    line.cts = true;
    com.Pump();
    EXPECT_EQ(line.received, text);
}

// Only the calls that look at input take it in, and the pump says what it
// took: bytes it moved into the ring are no longer on the descriptor, and a
// wait that slept on them would sleep with a key waiting.
TEST_F(SerialDriverTest, TakesInputOnlyWhenAskedAndThePumpSaysWhatCame) {
    Open();
    line.Feed("k");
    // Sending does not read the line, so the key is still on the device afterwards.
    ASSERT_EQ(com.ComSend(1, "prompt"), kComOk);
    EXPECT_TRUE(line.InputDue());
    EXPECT_EQ(com.Pump(), 1u);
    // The key is still unread in the ring, yet the second pump returns 0: it counts bytes newly
    // taken in, not those that wait.
    EXPECT_EQ(com.Pump(), 0u);
    EXPECT_EQ(Receive(1), "k");
}

// A door that looks for a key after every line it shows: once a look found
// nothing, the device is looked at again from the next millisecond on, at
// once by a wait's pump, or once output starts anew from an empty ring.
TEST_F(SerialDriverTest, LooksForInputAgainInTheNextMillisecondAtAPumpOrAfterAPause) {
    Open();
    EXPECT_EQ(RxCount(), 0);
    line.Feed("k");
    // The clock has not moved since the look that found nothing, so the device is not asked again
    // and the key goes unseen for now.
    EXPECT_EQ(RxCount(), 0);
    EXPECT_TRUE(line.InputDue());
    os.clock.Advance(1);
    EXPECT_EQ(RxCount(), 1);
    EXPECT_EQ(Receive(1), "k");

    EXPECT_EQ(RxCount(), 0);
    line.Feed("j");
    EXPECT_EQ(com.Pump(), 1u);
    EXPECT_EQ(Receive(1), "j");

    EXPECT_EQ(RxCount(), 0);
    // The ring is empty here, so this send lifts the delay left by the count before it. The second
    // line merely joins the first in the ring, and the next count finds the key.
    ASSERT_EQ(com.ComSend(1, "line one"), kComOk);
    line.Feed("m");
    ASSERT_EQ(com.ComSend(1, "line two"), kComOk);
    EXPECT_EQ(RxCount(), 1);
    EXPECT_EQ(Receive(1), "m");
    EXPECT_EQ(RxCount(), 0);
    line.Feed("n");
    // Lines one and two are still in the ring, as no pump has run, so this output does not start
    // anew and the delay of the last empty look stands.
    ASSERT_EQ(com.ComSend(1, "line three"), kComOk);
    EXPECT_EQ(RxCount(), 0);
}

TEST_F(SerialDriverTest, RingsKeepTheOrderAcrossTheirEnd) {
    Open();
    const std::string first = Pattern(6000, 1), second = Pattern(6000, 2);

    // 6000 bytes are more than half the ring, and with a willing device ComSend would write them
    // out at once. Holding the device back makes them pass through the ring.
    line.writeBudget = 0;
    ASSERT_EQ(com.ComSend(1, first), kComOk);
    line.writeBudget = SIZE_MAX;
    com.Pump();
    line.writeBudget = 0;
    // If the second text starts where the first ended in a ring of 8192 bytes, 2192 bytes fit
    // before the end and the other 3808 go on from the start.
    ASSERT_EQ(com.ComSend(1, second), kComOk);
    line.writeBudget = SIZE_MAX;
    com.Pump();
    EXPECT_EQ(line.received, first + second);

    line.Feed(first);
    std::string got;
    // One call returns at most 1024 bytes, so 6000 take six calls: five full ones and one of 880.
    while (got.size() < first.size())
        got += Receive(1024);
    line.Feed(second);
    while (got.size() < first.size() + second.size())
        got += Receive(1024);
    EXPECT_EQ(got, first + second);
}

TEST_F(SerialDriverTest, CtsLowHoldsOutputUntilItRises) {
    Open();
    ASSERT_EQ(com.ComCtsFlow(1, true), kComOk);
    // The setting is handed on to the device too, besides the driver holding back its own writes.
    EXPECT_TRUE(line.ctsFlow);
    line.cts = false;
    // Accepted although CTS is low: the hold applies to the way out of the ring, not to the way
    // in.
    ASSERT_EQ(com.ComSend(1, "held"), kComOk);
    com.Pump();
    EXPECT_EQ(line.received, "");
    EXPECT_EQ(Waiting(), 4);
    EXPECT_TRUE(com.OutputHeld());
    // Waiting on the device's room would wake at once and spin.
    ASSERT_EQ(com.Watches().size(), 1u);
    EXPECT_FALSE(com.Watches()[0].WantWrite);

    line.cts = true;
    com.Pump();
    EXPECT_EQ(line.received, "held");
    EXPECT_FALSE(com.OutputHeld());

    ASSERT_EQ(com.ComCtsFlow(1, false), kComOk);
    // The same low CTS as before, but with flow control off it no longer matters.
    line.cts = false;
    ASSERT_EQ(com.ComSend(1, "free"), kComOk);
    com.Pump();
    EXPECT_EQ(line.received, "heldfree");
}

TEST_F(SerialDriverTest, BytesBeyondAFullRingAreDroppedAndCounted) {
    Open();
    const std::string fed = Pattern(kComRingSize + 10);
    line.Feed(fed);
    EXPECT_EQ(RxCount(), kComRingSize);
    EXPECT_EQ(com.ComOverruns(1), 10);
    EXPECT_FALSE(line.InputDue());  // the device was drained all the same

    std::string got;
    // Empties the ring exactly if its size is a multiple of kComReceiveMost; 8192 by 1024 would be
    // eight rounds.
    for (int i = 0; i < kComRingSize / kComReceiveMost; ++i)
        got += Receive(kComReceiveMost);
    // The oldest bytes are kept and the last 10 are the ones lost.
    EXPECT_EQ(got, fed.substr(0, kComRingSize));
    line.Feed("ok");
    EXPECT_EQ(Receive(10), "ok");
    // Unlike the sent count, the overrun count is not reset by asking, nor by reading the ring
    // empty.
    EXPECT_EQ(com.ComOverruns(1), 10);
}

// A line whose every read comes back full (a flood, a stray stream): a look
// ends all the same, and what it left waits on the device for the next.
TEST_F(SerialDriverTest, ALookAtALineThatNeverRunsDryEnds) {
    Open();
    // 1,048,576 bytes, far more than the ring holds. In the test above a look drains the device of
    // its small excess; here it has to stop while input is still due.
    line.Feed(std::string(std::size_t{1} << 20, 'f'));
    EXPECT_EQ(RxCount(), kComRingSize);
    EXPECT_TRUE(line.InputDue());
    EXPECT_EQ(Receive(1), "f");
}

TEST_F(SerialDriverTest, ReceiveTakesAtMostNAndAtMost1024) {
    Open();
    const std::string fed = Pattern(3000);
    line.Feed(fed);
    const struct {
        int most;
        std::size_t length;
    } cases[] = {{0, 0}, {-5, 0}, {1, 1}, {5, 5}, {5000, 1024}, {1024, 1024}, {2000, 946}, {1, 0}};
    std::size_t at = 0;
    for (const auto& c : cases) {
        EXPECT_EQ(Receive(c.most), fed.substr(at, c.length)) << c.most;
        at += c.length;
    }
}

TEST_F(SerialDriverTest, ReceiveOnAPortNotOpenIsEmptyWithStatusZero) {
    line.Feed("lost");
    EXPECT_EQ(Receive(10), "");
    Open();
    ASSERT_EQ(com.ComClose(1), kComOk);
    EXPECT_EQ(Receive(10), "");
    // Even a port number out of range gives an empty text with status kComOk, where the other
    // calls report kComBadPort. The helper checks that status.
    EXPECT_EQ(Receive(10, 17), "");
}

TEST_F(SerialDriverTest, CloseRestoresDtrAndRtsAsTheOpenFoundThem) {
    for (bool found : {true, false}) {
        for (bool during : {true, false}) {
            // Sets what the open will find. The open raises both lines whatever they were, and the
            // close must return to this state and not to the one set in between.
            line.dtr = line.rts = found;
            Open();
            EXPECT_TRUE(line.dtr);
            EXPECT_TRUE(line.rts);
            ASSERT_EQ(com.ComSetDtr(1, during), kComOk);
            ASSERT_EQ(com.ComSetRts(1, during), kComOk);
            EXPECT_EQ(line.dtr, during);
            EXPECT_EQ(line.rts, during);
            ASSERT_EQ(com.ComClose(1), kComOk);
            EXPECT_EQ(line.dtr, found) << found << during;
            EXPECT_EQ(line.rts, found) << found << during;
        }
    }
}

TEST_F(SerialDriverTest, ReopeningKeepsWhatTheFirstOpenFound) {
    line.dtr = false;
    Open();
    // The first open has raised DTR, so a second one that saved the state again would remember it
    // as high, and the close would leave it so.
    Open();
    ASSERT_EQ(com.ComClose(1), kComOk);
    EXPECT_FALSE(line.dtr);
}

TEST_F(SerialDriverTest, DtrAndRtsNeedTheFirstOpen) {
    EXPECT_EQ(com.ComSetDtr(1, false), kComNeverOpened);
    EXPECT_EQ(com.ComSetRts(1, false), kComNeverOpened);
    // A refused open does not count as the first one: DTR still can't be set afterwards.
    EXPECT_EQ(com.ComOpen(1, -768, 0, 1, 8), kComBadRate);
    EXPECT_EQ(com.ComSetDtr(1, false), kComNeverOpened);
    EXPECT_TRUE(line.dtr);
    EXPECT_EQ(com.ComCtsFlow(1, true), kComOk);  // flow control only needs the slot

    Open();
    ASSERT_EQ(com.ComClose(1), kComOk);
    EXPECT_EQ(com.ComSetDtr(1, false), kComOk);  // closed, but opened once
    EXPECT_FALSE(line.dtr);
}

TEST_F(SerialDriverTest, CloseAndReleaseFollowTheOpenState) {
    int count = 0, sent = 0, waiting = 0;
    EXPECT_EQ(com.ComClose(1), kComNotOpen);
    // Releasing a port that was never opened is no error; only a port still open is refused.
    EXPECT_EQ(com.ComRelease(1), kComOk);
    Open();
    EXPECT_EQ(com.ComRelease(1), kComStillOpen);
    EXPECT_EQ(com.ComClose(1), kComOk);
    EXPECT_EQ(line.restores, 1);
    EXPECT_EQ(com.ComClose(1), kComNotOpen);
    // The second close is refused before it reaches the line, so DTR and RTS are not put back
    // twice.
    EXPECT_EQ(line.restores, 1);
    EXPECT_EQ(com.ComSend(1, "x"), kComNotOpen);
    EXPECT_EQ(com.ComRxCount(1, count), kComNotOpen);
    EXPECT_EQ(com.ComTxCounts(1, sent, waiting), kComNotOpen);
    EXPECT_TRUE(com.Watches().empty());
    EXPECT_EQ(com.ComRelease(1), kComOk);
}

TEST_F(SerialDriverTest, ModemStatusReportsTheLinesBitSevenFirst) {
    // A line whose four modem lines the test sets one by one.
    struct ModemLine : LineDevice {
        void Open(const LineSettings&) override {}
        void Restore() override {}
        std::size_t Read(std::span<char>) override { return 0; }
        std::size_t Write(std::string_view bytes) override { return bytes.size(); }
        ModemLines Modem() override { return lines; }
        void SetDtr(bool) override {}
        void SetRts(bool) override {}
        void SetCtsFlow(bool) override {}
        int Fd() const override { return -1; }
        ModemLines lines;
    };
    struct ModemPlatform : FakePlatform {
        std::unique_ptr<LineDevice> OpenLine(int) override {
            auto made = std::make_unique<ModemLine>();
            // The driver owns the device once it is returned; this pointer lets the test change
            // the modem lines and is good only while the driver keeps the device.
            line = made.get();
            return made;
        }
        ModemLine* line = nullptr;
    };
    ModemPlatform modemOs;
    SerialDriver driver(modemOs);
    ASSERT_EQ(driver.ComOpen(1, 2400, 0, 1, 8), kComOk);

    const struct {
        bool dcd, ri, dsr, cts;
        // The first four flags are the levels of DCD, RI, DSR and CTS, the last four their changes
        // in the same order.
        ComModemFlags flags;
    } cases[] = {
        {true, false, true, true, {1, 0, 1, 1, 0, 0, 0, 0}},
        {true, true, true, true, {1, 1, 1, 1, 0, 0, 0, 0}},   // a ring starting is no change
        {true, false, true, true, {1, 0, 1, 1, 0, 1, 0, 0}},  // the ring ended
        {false, false, true, true, {0, 0, 1, 1, 1, 0, 0, 0}},
        {false, false, false, true, {0, 0, 0, 1, 0, 0, 1, 0}},
        {false, false, false, false, {0, 0, 0, 0, 0, 0, 0, 1}},
        {true, false, true, true, {1, 0, 1, 1, 1, 0, 1, 1}},
        {true, false, true, true, {1, 0, 1, 1, 0, 0, 0, 0}},
    };
    // The rows build on each other through one driver, as changes are measured against the call
    // before. From all low to DCD, DSR and CTS high, three changes are reported; the same levels
    // once more report none. Reordering the rows would break the expectations.
    for (const auto& c : cases) {
        modemOs.line->lines = {c.dcd, c.ri, c.dsr, c.cts};
        ComModemFlags flags{};
        ASSERT_EQ(driver.ComModemStatus(1, flags), kComOk);
        EXPECT_EQ(flags, c.flags) << c.dcd << c.ri << c.dsr << c.cts;
    }
}

TEST_F(SerialDriverTest, SuspendedPortIsLeftAloneAndCatchesUpAfter) {
    Open();
    ASSERT_EQ(com.ComSuspend(1, true), kComOk);
    line.Feed("abc");
    // A suspended port still queues what is sent; it just neither reads nor writes the line.
    ASSERT_EQ(com.ComSend(1, "x"), kComOk);
    com.Pump();
    EXPECT_TRUE(line.InputDue());
    EXPECT_EQ(line.received, "");
    EXPECT_EQ(RxCount(), 0);
    EXPECT_TRUE(com.Watches().empty());

    ASSERT_EQ(com.ComSuspend(1, false), kComOk);
    // The clock has not moved since the count of 0 above, so that count must not put off this look
    // as an empty one would.
    EXPECT_EQ(RxCount(), 3);
    com.Pump();
    EXPECT_EQ(line.received, "x");
    EXPECT_EQ(com.Watches().size(), 1u);
}

TEST_F(SerialDriverTest, OpeningLiftsASuspension) {
    Open();
    ASSERT_EQ(com.ComSuspend(1, true), kComOk);
    // No ComSuspend(1, false) is needed: the open itself sets the port going again.
    Open();
    line.Feed("abc");
    EXPECT_EQ(RxCount(), 3);
}

TEST_F(SerialDriverTest, ProgramEndRestoresEveryPortStillOpen) {
    MemoryLine& second = os.Line(2);
    line.dtr = false;
    {
        // A driver of its own, so that its destructor runs at the end of this block while the
        // lines can still be examined.
        SerialDriver driver(os);
        ASSERT_EQ(driver.ComOpen(1, 2400, 0, 1, 8), kComOk);
        ASSERT_EQ(driver.ComOpen(2, 2400, 0, 1, 8), kComOk);
        ASSERT_EQ(driver.ComClose(2), kComOk);
        EXPECT_TRUE(line.dtr);
    }
    EXPECT_FALSE(line.dtr);
    EXPECT_EQ(line.restores, 1);
    EXPECT_EQ(second.restores, 1);  // closed before, not restored twice
}

TEST_F(SerialDriverTest, PortTableHasTheDefaultAndPs2Resources) {
    struct Resources {
        int base, irq;
    };
    // Entry 0 is unused, so that a port number is its own index.
    const Resources standard[17] = {
        {},         {0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3}, {0x3F8, 4},
        {0x2F8, 4}, {0x3E8, 4}, {0x2E8, 4}, {0x3F8, 4}, {0x3F8, 4}, {0x3F8, 4},
        {0x3F8, 4}, {0x3F8, 4}, {0x3F8, 4}, {0x3F8, 4}, {0x3F8, 4},
    };
    const Resources ps2[17] = {
        {},          {0x3F8, 4},  {0x2F8, 3},  {0x3220, 3}, {0x3228, 3}, {0x4220, 3},
        {0x4228, 3}, {0x5220, 3}, {0x5228, 3}, {0x3F8, 3},  {0x3F8, 3},  {0x3F8, 3},
        {0x3F8, 3},  {0x3F8, 3},  {0x3F8, 3},  {0x3F8, 3},  {0x3F8, 3},
    };
    // Takes the table by reference to an array of 17, so a table of another length does not
    // compile.
    auto expectTable = [&](const Resources(&table)[17], const char* name) {
        for (int port = 1; port <= kComPorts; ++port) {
            int base = 0, irq = 0;
            ASSERT_EQ(com.ComGetResources(port, base, irq), kComOk);
            EXPECT_EQ(base, table[port].base) << name << " port " << port;
            EXPECT_EQ(irq, table[port].irq) << name << " port " << port;
        }
    };
    expectTable(standard, "default");
    // Replaces the entries of all 16 ports, including those from 9 up, whose interrupt line
    // changes from 4 to 3.
    com.ComUsePs2Table();
    expectTable(ps2, "PS/2");
}

TEST_F(SerialDriverTest, SetResourcesTakesInterruptLinesUpTo15) {
    const struct {
        // The order matters: 15 is the last line accepted, and the refused 16 and -1 after it must
        // leave it in place.
        int irq, status;
    } cases[] = {{5, kComOk}, {8, kComOk}, {15, kComOk}, {16, kComBadIrq}, {-1, kComBadIrq}};
    for (const auto& c : cases) {
        EXPECT_EQ(com.ComSetResources(2, 0x2E0, c.irq), c.status) << c.irq;
        int base = 0, irq = 0;
        ASSERT_EQ(com.ComGetResources(2, base, irq), kComOk);
        if (c.status == kComOk) {
            EXPECT_EQ(base, 0x2E0);
            EXPECT_EQ(irq, c.irq);
        } else {
            EXPECT_EQ(irq, 15) << "a refused line leaves the last one";
        }
    }
}

}  // namespace
}  // namespace kit
