#pragma once
// The door context: the session record together with the machine it runs on.
// Every kit operation takes it first.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "kit/drivers/local_screen.h"
#include "kit/drivers/serial_driver.h"
#include "kit/platform/line/line_choice.h"
#include "kit/platform/platform.h"
#include "kit/session/door_session.h"
#include "kit/session/kit_settings.h"
#include "kit/session/status_memo.h"

namespace kit {

// Thrown wherever the program ends (CloseDoor, start-up failures); main()
// catches it and returns the code. Not an std::exception on purpose, so that
// no handler of ordinary errors swallows the end of the program.
struct DoorExit {
    int Code = 0;
};

// The door configuration file after its first four lines: the program reads
// its own lines from here and then closes it.
struct ConfigChannel {
    std::string Path;
    std::vector<std::string> Lines;  // every line of the file, line ends removed
    std::size_t Next = 0;            // index of the next line to read
    bool Open = false;
};

struct Door {
    explicit Door(Platform& os) : Os(os), Com(os) {}

    DoorSession Session;
    Platform& Os;
    LocalScreen Screen;
    SerialDriver Com;

    KitSettings Settings;

    // Kit state that belongs to no documented field.
    // The program's arguments joined by single blanks, as a DOS command tail.
    std::string CommandTail;
    ConfigChannel Config;
    // The instant the session clock started; minutes past that day's midnight
    // are what SessionDeadline counts, so a call that crosses midnight keeps
    // its time. 0 until a reader or the local log-on starts the clock.
    std::int64_t SessionClockStartMs = 0;
    // Where the caller's line is (keywords STDIO, SOCKET=, CONNECT=, DEVICE=,
    // RAW, UTF8, or a DOOR32.SYS comm type); handed to the platform when the
    // port opens.
    LineChoice Line;
    // True once a keyword chose the line: it then wins over the drop file.
    bool LineByKeyword = false;
    // The command tail's IRQ= and ADDR= tokens, for OpenComPort.
    std::string IrqToken;
    std::string AddrToken;
    // Set by the carrier-loss exit: nobody is on the line any more.
    bool CarrierDropped = false;
    // The caller's last character was a CR: an LF or NUL right after it
    // belongs to the same Enter.
    bool CallerSentCr = false;
    // What the status rows were last drawn from.
    StatusMemo StatusShown;
};

}  // namespace kit
