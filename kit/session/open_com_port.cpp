/*
 * Opens the caller's line for the drop-file readers. OpenCallersLine first settles rate and port,
 * then tells the platform where the line is, and OpenComPort does the opening through the driver.
 * Failures end in a start-up message.
 */
#include "kit/session/open_com_port.h"

#include <cstdint>
#include <string>

#include "kit/base/number_text.h"
#include "kit/drivers/serial_driver.h"
#include "kit/session/startup_failure.h"

namespace kit {
namespace {

// The number after a keyword's "=" ("IRQ=5" → 5), or 0 for an empty token.
int TokenValue(std::string_view token, std::string_view keyword, bool hexadecimal) {
    if (token.empty()) return 0;
    const std::string digits(token.substr(keyword.size()));
    // The hexadecimal keyword includes "&H", so it is cut off with the rest and put back for
    // NumericValue: "ADDR=&H3F8" becomes "&H3F8", which is 1016.
    return RoundToInt(NumericValue((hexadecimal ? "&H" : "") + digits));
}

}  // namespace

int RateCode(std::int32_t rate) {
    if (rate <= 0) return static_cast<std::int16_t>(rate & 0xFFFF);
    return ComRateCodeAtOrAbove(rate);
}

void OpenComPort(Door& door, std::string_view irqToken, std::string_view addrToken) {
    DoorSession& s = door.Session;
    const int port = RoundToInt(s.ComPort);

    const int irq = TokenValue(irqToken, "IRQ=", false);
    const int address = TokenValue(addrToken, "ADDR=&H", true);
    if (irq != 0 && address != 0 && door.Com.ComSetResources(port, address, irq) != 0) {
        StartupFailure(door, {{"Not able to set new IRQ and Address", kKeepColour}});
    }

    // The locked rate replaces BaudRate itself, so later readers of the session see it too. Zero
    // means no lock.
    if (s.LockedRate != 0) s.BaudRate = s.LockedRate;
    const int rate = RateCode(s.BaudRate);
    const bool sevenBits = s.DataBits == 7;
    const int error = door.Com.ComOpen(port, rate, sevenBits ? 2 : 0, 1, sevenBits ? 7 : 8);
    door.Com.ComCtsFlow(port, true);
    if (error != 0) {
        const std::string message = "Error " + NumberText(error) + " opening comm port";
        // What was tried and why it failed, when the platform knows.
        const std::string cause = door.Os.LineFailure();
        // Relies on StartupFailure not returning; otherwise the message would be given twice.
        if (cause.empty()) StartupFailure(door, {{message, 12}});
        StartupFailure(door, {{message, 12}, {cause, 12}});
    }
}

}  // namespace kit

namespace kit {

void OpenCallersLine(Door& door, const LineRequest& line, std::int32_t rateInFile) {
    DoorSession& s = door.Session;
    if (line.Choice.Given()) {
        // Runs before the local test below, so a chosen line turns rate 1 into a remote call: a
        // file rate of 19200 is used as it is, 0 or 1 becomes 38400.
        if (s.BaudRate <= 1) s.BaudRate = rateInFile > 1 ? rateInFile : 38400;
        if (s.ComPort < 1) s.ComPort = 1;
    }
    if (s.BaudRate == 1) return;
    door.Os.ChooseLine(line.Choice);
    OpenComPort(door, line.IrqToken, line.AddrToken);
}

}  // namespace kit
