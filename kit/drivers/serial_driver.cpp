#include "kit/drivers/serial_driver.h"

#include <algorithm>
#include <array>
#include <utility>

namespace kit {
namespace {

struct RateEntry {
    int Code;
    long Rate;
};

// The rates the driver knows. The rate code is a 16-bit number, so the three
// fast rates have codes of their own.
constexpr RateEntry kRates[] = {
    {50, 50},     {75, 75},       {110, 110},     {134, 134},    {150, 150},    {300, 300},
    {600, 600},   {1200, 1200},   {1800, 1800},   {2000, 2000},  {2400, 2400},  {4800, 4800},
    {9600, 9600}, {14400, 14400}, {19200, 19200}, {-384, 38400}, {-576, 57600}, {-1152, 115200},
};

// 0 when the code is not in the table.
long RateOf(int code) {
    for (const RateEntry& entry : kRates) {
        if (entry.Code == code) return entry.Rate;
    }
    return 0;
}

}  // namespace

int ComRateCodeAtOrAbove(long rate) {
    // The table runs from the slowest rate to the fastest.
    for (const RateEntry& entry : kRates) {
        if (entry.Rate >= rate) return entry.Code;
    }
    return std::end(kRates)[-1].Code;
}

namespace {

bool ValidPort(int port) {
    return port >= 1 && port <= kComPorts;
}

// How much one read from the device takes at a time.
constexpr std::size_t kReadChunk = 1024;
// How much one look takes at most: a flood that never lets a read come back
// short is dropped a look at a time, and between looks the door still hears
// its clock, its signals and its sysop.
constexpr std::size_t kLookMost = 64 * kReadChunk;
constexpr std::int64_t kNeverDry = -1;

}  // namespace

struct SerialDriver::Slot {
    Slot(int port, std::unique_ptr<LineDevice> line)
        : Port(port), Line(std::move(line)), LastModem(Line->Modem()) {}

    // Does for the port what the interrupt service and the clock tick did.
    // Between waits output gathers in the ring and goes out in large writes:
    // only a ring half full is sent unless `flush` asks for everything. The
    // device is read only when `receive` asks, so that output between two
    // waits costs no reads that find nothing. The bytes that came in.
    std::size_t Service(bool flush, bool receive) {
        if (!Open || Suspended) return 0;
        if (flush || Tx.Count() >= kComRingSize / 2) Transmit();
        return receive ? Receive() : 0;
    }

    // Whether bytes may go to the device now; notes when CTS holds them.
    bool CanTransmit() {
        HeldByCts = CtsFlow && !Line->Modem().ClearToSend;
        return !Suspended && !HeldByCts;
    }

    void Transmit() {
        if (Tx.Empty()) {
            HeldByCts = false;
            return;
        }
        if (!CanTransmit()) return;
        while (!Tx.Empty()) {
            const std::string_view front = Tx.Front();
            const std::size_t taken = Line->Write(front);
            Tx.Drop(taken);
            Sent += taken;
            if (taken < front.size()) return;  // the device is full for now
        }
    }

    // Drains the device even when the ring is full, so that it never blocks
    // the caller; what does not fit is lost and counted. A read that comes
    // back short has emptied the device; a look ends after kLookMost all the
    // same. The bytes read.
    std::size_t Receive() {
        std::array<char, kReadChunk> buffer;
        std::size_t total = 0;
        for (std::size_t got = buffer.size(); got == buffer.size() && total < kLookMost;) {
            got = Line->Read(buffer);
            Overruns += got - Rx.Put({buffer.data(), got});
            total += got;
        }
        return total;
    }

    // Puts the device back as the open found it; the port keeps its slot.
    void Close() {
        Line->Restore();
        Open = false;
        HeldByCts = false;
    }

    int Port;
    std::unique_ptr<LineDevice> Line;
    bool Open = false;
    bool EverOpened = false;  // DTR and RTS can be switched from then on
    LineSettings Settings{};
    int RateCode = 0;
    ModemLines LastModem;  // the reading the change flags compare with
    ComRing Rx;
    ComRing Tx;
    std::size_t Sent = 0;  // since the last ComTxCounts
    bool CtsFlow = false;
    bool Suspended = false;
    bool HeldByCts = false;
    std::size_t Overruns = 0;
    // The clock's millisecond of the last look for input that found none.
    std::int64_t DryAtMs = kNeverDry;
};

SerialDriver::SerialDriver(Platform& os) : os_(os) {
    constexpr PortEntry kFirstEight[] = {{0x3F8, 4}, {0x2F8, 3}, {0x3E8, 4}, {0x2E8, 3},
                                         {0x3F8, 4}, {0x2F8, 4}, {0x3E8, 4}, {0x2E8, 4}};
    for (int port = 1; port <= kComPorts; ++port) {
        ports_[port] = port <= 8 ? kFirstEight[port - 1] : PortEntry{0x3F8, 4};
    }
}

SerialDriver::~SerialDriver() {
    for (auto& slot : slots_) {
        if (slot && slot->Open) slot->Close();
    }
}

int SerialDriver::ComSetResources(int port, int baseAddress, int irq) {
    if (!ValidPort(port)) return kComBadPort;
    if (irq < 0 || irq > 15) return kComBadIrq;
    ports_[port] = {baseAddress, irq};
    return kComOk;
}

int SerialDriver::ComGetResources(int port, int& baseAddress, int& irq) {
    if (!ValidPort(port)) return kComBadPort;
    baseAddress = ports_[port].BaseAddress;
    irq = ports_[port].Irq;
    return kComOk;
}

void SerialDriver::ComUsePs2Table() {
    constexpr int kPs2Bases[] = {0x3220, 0x3228, 0x4220, 0x4228, 0x5220, 0x5228};
    for (int port = 3; port <= 8; ++port)
        ports_[port].BaseAddress = kPs2Bases[port - 3];
    for (int port = 2; port <= kComPorts; ++port)
        ports_[port].Irq = 3;
}

int SerialDriver::ComOpen(int port, int rateCode, int parity, int stopBits, int dataBits) {
    int status = kComOk;
    Slot* slot = Lookup(port, status);
    if (!slot) return status;

    const long rate = RateOf(rateCode);
    if (rate == 0) return kComBadRate;
    if (parity < 0 || parity > 4) return kComBadParity;
    if (stopBits != 1 && stopBits != 2) return kComBadStopBits;
    if (dataBits < 5 || dataBits > 8) return kComBadDataBits;

    // Reopening must not take the session's own settings for what to put back.
    if (slot->Open) slot->Close();
    slot->Settings = {rate, parity, stopBits, dataBits};
    slot->RateCode = rateCode;
    slot->Line->Open(slot->Settings);
    slot->Line->SetCtsFlow(slot->CtsFlow);
    slot->Line->SetDtr(true);
    slot->Line->SetRts(true);
    slot->LastModem = slot->Line->Modem();

    slot->Rx.Clear();
    slot->Tx.Clear();
    slot->Sent = 0;
    slot->DryAtMs = kNeverDry;
    slot->Suspended = false;
    slot->HeldByCts = false;
    slot->EverOpened = true;
    slot->Open = true;
    return kComOk;
}

int SerialDriver::ComGetSettings(int port, int& rateCode, int& parity, int& stopBits,
                                 int& dataBits) {
    int status = kComOk;
    const Slot* slot = Lookup(port, status);
    if (!slot) return status;
    rateCode = slot->RateCode;
    parity = slot->Settings.Parity;
    stopBits = slot->Settings.StopBits;
    dataBits = slot->Settings.DataBits;
    return kComOk;
}

int SerialDriver::ComClose(int port) {
    int status = kComOk;
    Slot* slot = OpenPort(port, status);
    if (!slot) return status;
    slot->Close();
    return kComOk;
}

int SerialDriver::ComRelease(int port) {
    if (!ValidPort(port)) return kComBadPort;
    const int index = SlotIndex(port);
    if (index < 0) return kComOk;
    if (slots_[index]->Open) return kComStillOpen;
    slots_[index].reset();
    return kComOk;
}

int SerialDriver::ComSend(int port, std::string_view text) {
    int status = kComOk;
    Slot* slot = OpenPort(port, status);
    if (!slot) return status;
    if (text.empty()) return kComOk;
    if (text.size() > slot->Tx.Room()) return kComNoRoom;
    // Output after a pause is something the caller may answer at once.
    if (slot->Tx.Empty()) slot->DryAtMs = kNeverDry;
    slot->Tx.Put(text);
    slot->Service(false, false);
    return kComOk;
}

int SerialDriver::ComSendAvailable(int port, std::string_view text, std::size_t& taken) {
    taken = 0;
    int status = kComOk;
    Slot* slot = OpenPort(port, status);
    if (!slot) return status;
    if (text.empty()) return kComOk;
    // Less than the ring sends at once gathers in it, as through ComSend; a
    // text that large sends what gathered ahead of it first.
    const bool large = text.size() >= kComRingSize / 2;
    if (large && !slot->Tx.Empty()) slot->Service(true, false);
    if (slot->Tx.Empty()) {
        slot->DryAtMs = kNeverDry;
        if (large && slot->CanTransmit()) {
            taken = slot->Line->Write(text);
            slot->Sent += taken;
        }
    }
    taken += slot->Tx.Put(text.substr(taken));
    slot->Service(false, false);
    return kComOk;
}

std::string SerialDriver::ComReceive(int port, int most, int& status) {
    status = kComOk;  // a port that is not open simply has nothing waiting
    int openStatus = kComOk;
    Slot* slot = OpenPort(port, openStatus);
    if (!slot || most <= 0) return {};
    TakeInput(*slot);
    return slot->Rx.Take(static_cast<std::size_t>(std::min(most, kComReceiveMost)));
}

int SerialDriver::ComRxCount(int port, int& count) {
    count = 0;
    int status = kComOk;
    Slot* slot = OpenPort(port, status);
    if (!slot) return status;
    TakeInput(*slot);
    count = static_cast<int>(slot->Rx.Count());
    return kComOk;
}

int SerialDriver::ComTxCounts(int port, int& sent, int& waiting) {
    sent = waiting = 0;
    int status = kComOk;
    Slot* slot = OpenPort(port, status);
    if (!slot) return status;
    sent = static_cast<int>(std::exchange(slot->Sent, 0));
    waiting = static_cast<int>(slot->Tx.Count());
    return kComOk;
}

int SerialDriver::ComModemStatus(int port, ComModemFlags& flags) {
    int status = kComOk;
    Slot* slot = Lookup(port, status);
    if (!slot) return status;
    const ModemLines now = slot->Line->Modem();
    const ModemLines was = std::exchange(slot->LastModem, now);
    flags = {now.CarrierDetect,
             now.RingIndicator,
             now.DataSetReady,
             now.ClearToSend,
             now.CarrierDetect != was.CarrierDetect,
             was.RingIndicator && !now.RingIndicator,  // the ring ended
             now.DataSetReady != was.DataSetReady,
             now.ClearToSend != was.ClearToSend};
    return kComOk;
}

int SerialDriver::ComSetDtr(int port, bool on) {
    return SetModemLine(port, &LineDevice::SetDtr, on);
}

int SerialDriver::ComSetRts(int port, bool on) {
    return SetModemLine(port, &LineDevice::SetRts, on);
}

// DTR and RTS live in the modem control register, which a port has only
// once it has been opened.
int SerialDriver::SetModemLine(int port, void (LineDevice::*set)(bool), bool on) {
    int status = kComOk;
    Slot* slot = Lookup(port, status);
    if (!slot) return status;
    if (!slot->EverOpened) return kComNeverOpened;
    (slot->Line.get()->*set)(on);
    return kComOk;
}

int SerialDriver::ComCtsFlow(int port, bool on) {
    int status = kComOk;
    Slot* slot = Lookup(port, status);
    if (!slot) return status;
    slot->CtsFlow = on;
    slot->Line->SetCtsFlow(on);
    return kComOk;
}

int SerialDriver::ComSuspend(int port, bool on) {
    int status = kComOk;
    Slot* slot = Lookup(port, status);
    if (!slot) return status;
    // Released, the port catches up with its device at the next pump.
    slot->Suspended = on;
    return kComOk;
}

int SerialDriver::ComOverruns(int port) const {
    const Slot* slot = Existing(port);
    return slot ? static_cast<int>(slot->Overruns) : 0;
}

std::optional<WindowSize> SerialDriver::CallerWindow(int port) const {
    const Slot* slot = Existing(port);
    return slot && slot->Line ? slot->Line->CallerWindow() : std::nullopt;
}

void SerialDriver::TakeInput(Slot& slot) {
    // What the ring holds comes first anyway: the device is read once the
    // ring has run dry, and while reads find nothing at most once a
    // millisecond until output starts anew from an empty ring, so that a
    // door that looks for a key after every line it shows costs no read per
    // line. A wait always reads.
    if (!slot.Rx.Empty()) return;
    const std::int64_t now = os_.Time().NowMs();
    if (slot.DryAtMs == now) return;
    const bool found = slot.Service(false, true) > 0;
    // A suspended port did not look.
    slot.DryAtMs = found || slot.Suspended ? kNeverDry : now;
}

std::size_t SerialDriver::Pump() {
    return Service(true, true);
}

std::size_t SerialDriver::Service(bool flush, bool receive) {
    std::size_t received = 0;
    for (auto& slot : slots_) {
        if (slot) received += slot->Service(flush, receive);
    }
    return received;
}

std::vector<LineWatch> SerialDriver::Watches() const {
    std::vector<LineWatch> watches;
    for (const auto& slot : slots_) {
        if (!slot || !slot->Open || slot->Suspended) continue;
        watches.push_back({slot->Line.get(), !slot->Tx.Empty() && !slot->HeldByCts});
    }
    return watches;
}

bool SerialDriver::OutputHeld() const {
    return std::any_of(slots_.begin(), slots_.end(), [](const auto& slot) {
        return slot && slot->Open && !slot->Suspended && slot->HeldByCts;
    });
}

SerialDriver::Slot* SerialDriver::Lookup(int port, int& status) {
    Service(false, false);
    if (!ValidPort(port)) {
        status = kComBadPort;
        return nullptr;
    }
    if (Slot* slot = Existing(port)) return slot;
    const auto free = std::find(slots_.begin(), slots_.end(), nullptr);
    if (free == slots_.end()) {
        status = kComNoSlot;
        return nullptr;
    }
    std::unique_ptr<LineDevice> line = os_.OpenLine(port);
    if (!line) {
        status = kComNoUart;
        return nullptr;
    }
    *free = std::make_unique<Slot>(port, std::move(line));
    return free->get();
}

SerialDriver::Slot* SerialDriver::OpenPort(int port, int& status) {
    Service(false, false);
    if (!ValidPort(port)) {
        status = kComBadPort;
        return nullptr;
    }
    Slot* slot = Existing(port);
    if (slot && slot->Open) return slot;
    status = kComNotOpen;
    return nullptr;
}

int SerialDriver::SlotIndex(int port) const {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        if (slots_[i] && slots_[i]->Port == port) return static_cast<int>(i);
    }
    return -1;
}

SerialDriver::Slot* SerialDriver::Existing(int port) {
    const int index = SlotIndex(port);
    return index < 0 ? nullptr : slots_[index].get();
}

const SerialDriver::Slot* SerialDriver::Existing(int port) const {
    const int index = SlotIndex(port);
    return index < 0 ? nullptr : slots_[index].get();
}

}  // namespace kit
