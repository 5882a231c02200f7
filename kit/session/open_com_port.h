#pragma once
// Opening the caller's serial port for a remote session.

#include <string_view>

#include "kit/session/door.h"
#include "kit/session/line_request.h"

namespace kit {

// Opens ComPort at BaudRate (or LockedRate) with the session's framing and
// CTS flow control, giving the port the IRQ= and ADDR= resources first when
// both are given; or ends the program with the port's error message.
void OpenComPort(Door& door, std::string_view irqToken, std::string_view addrToken);
// The driver's 16-bit code for a rate: 38400, 57600 and 115200 as -384,
// -576 and -1152. A rate the driver's table lacks (a modem's connect rate
// such as 28800) opens the port at the smallest table rate above it, or at
// 115200 above the table: on a socket or standard input and output the rate
// opens nothing anyway, and BaudRate keeps the board's rate for the status
// line, the macros and the drop file. No rate at all (0 or less) is no code
// the driver knows.
int RateCode(std::int32_t rate);

}  // namespace kit

namespace kit {

// The readers' last step on the line: when a keyword (or DOOR32.SYS) gives a
// line other than a serial port, the call is remote whatever the drop file
// says about the port, at the file's rate when it gives one (`rateInFile`,
// 0 when none) or 38400. Then, for a remote call, the platform is told where
// the line is and OpenComPort opens it.
void OpenCallersLine(Door& door, const LineRequest& line, std::int32_t rateInFile);

}  // namespace kit
