#pragma once
// The serial driver: the port table, two slots, an 8192-byte receive ring and
// an 8192-byte transmit ring per open port, and the Com* calls with their
// status codes. A line device from the platform stands where the UART stood;
// the driver's pump does what the interrupt handler and the clock tick did,
// moving bytes between the rings and the device without blocking. The pump
// runs on every driver call and inside every wait.

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/drivers/com_ring.h"
#include "kit/platform/platform.h"

namespace kit {

inline constexpr int kComPorts = 16;
inline constexpr int kComReceiveMost = 1024;
// No descriptor tells when CTS rises: while output is held for it, a wait
// comes back after one clock tick of the PC so that the pump can look again.
inline constexpr int kComRetryMs = 55;

// Status codes of the Com* calls.
enum ComStatus : int {
    kComOk = 0,
    kComBadPort = -1,
    kComBadRate = -2,
    kComBadParity = -3,
    kComBadStopBits = -4,
    kComBadDataBits = -5,
    kComNotOpen = -7,
    kComNoRoom = -8,
    kComNoUart = -9,
    kComNeverOpened = -13,
    kComBadIrq = -14,
    kComNoSlot = -26,
    kComStillOpen = -27,
};

// The code of the smallest rate in the driver's table at or above `rate`
// (a modem's connect rate is below its port's rate), or of 115200 above the
// table. ComOpen itself still refuses any code not in the table.
int ComRateCodeAtOrAbove(long rate);

// The eight modem status flags, bit 7 first: carrier detect, ring indicator,
// data set ready, clear to send, then the four change bits.
using ComModemFlags = std::array<int, 8>;

class SerialDriver {
public:
    explicit SerialDriver(Platform& os);
    // Program end on every path: every port still open is closed and restored.
    ~SerialDriver();
    SerialDriver(const SerialDriver&) = delete;
    SerialDriver& operator=(const SerialDriver&) = delete;

    int ComSetResources(int port, int baseAddress, int irq);
    int ComGetResources(int port, int& baseAddress, int& irq);
    void ComUsePs2Table();
    int ComOpen(int port, int rateCode, int parity, int stopBits, int dataBits);
    int ComGetSettings(int port, int& rateCode, int& parity, int& stopBits, int& dataBits);
    int ComClose(int port);
    int ComRelease(int port);
    int ComSend(int port, std::string_view text);
    std::string ComReceive(int port, int most, int& status);
    int ComRxCount(int port, int& count);
    int ComTxCounts(int port, int& sent, int& waiting);
    int ComModemStatus(int port, ComModemFlags& flags);
    int ComSetDtr(int port, bool on);
    int ComSetRts(int port, bool on);
    int ComCtsFlow(int port, bool on);
    int ComSuspend(int port, bool on);
    // Bytes lost because the receive ring was full.
    int ComOverruns(int port) const;
    // The caller's window as the port's line reported it, if it did.
    std::optional<WindowSize> CallerWindow(int port) const;

    // Moves bytes between the rings and the line devices of every open port
    // that is not on hold, without blocking: everything waiting is sent. The
    // calls above pump too, but send only a ring that is half full, so that
    // what the door produces between two waits leaves in few writes; of them
    // only ComReceive and ComRxCount read the device, and only once the
    // receive ring has run dry, so that output costs no reads that find
    // nothing. The number of bytes that came in.
    std::size_t Pump();
    // What a wait must watch: the device of every open port that is not on
    // hold, with room to write asked for while its transmit ring holds bytes
    // that CTS does not hold back.
    std::vector<LineWatch> Watches() const;
    // True while an open port holds output because CTS flow control is on
    // and CTS is low; a wait should then end within kComRetryMs.
    bool OutputHeld() const;

private:
    struct Slot;
    std::size_t Service(bool flush, bool receive);
    // For the calls that look at what has arrived.
    void TakeInput(Slot& slot);
    int SetModemLine(int port, void (LineDevice::*set)(bool), bool on);
    // The port's slot, given now when it has none yet; nullptr and the status
    // when the port number is bad, both slots are taken or no line answers.
    Slot* Lookup(int port, int& status);
    // The port's slot when the port is open; nullptr and the status if not.
    Slot* OpenPort(int port, int& status);
    int SlotIndex(int port) const;
    Slot* Existing(int port);
    const Slot* Existing(int port) const;

    Platform& os_;
    struct PortEntry {
        int BaseAddress = 0;
        int Irq = 0;
    };
    std::array<PortEntry, kComPorts + 1> ports_{};  // index 1..16
    std::array<std::unique_ptr<Slot>, 2> slots_;
};

}  // namespace kit
