#pragma once
// Opening the caller's serial port for a remote session.

#include <string_view>

#include "kit/session/door.h"

namespace kit {

// Opens ComPort at BaudRate (or LockedRate) with the session's framing and
// CTS flow control, giving the port the IRQ= and ADDR= resources first when
// both are given; or ends the program with the port's error message.
void OpenComPort(Door& door, std::string_view irqToken, std::string_view addrToken);
// The driver's 16-bit code for a rate: 38400, 57600 and 115200 as -384,
// -576 and -1152, every other rate its low 16 bits.
int RateCode(std::int32_t rate);

}  // namespace kit
