#pragma once
// The door context: the session record together with the machine it runs on.
// Every kit operation takes it first.

#include <cstdint>
#include <optional>
#include <string>

#include "kit/base/caller_key_decoder.h"
#include "kit/base/scratch_bytes.h"
#include "kit/drivers/local_screen.h"
#include "kit/drivers/serial_driver.h"
#include "kit/platform/line/line_device.h"
#include "kit/platform/os/held_file.h"
#include "kit/platform/platform.h"
#include "kit/session/call_ending.h"
#include "kit/session/door_about.h"
#include "kit/session/door_exit.h"
#include "kit/session/door_session.h"
#include "kit/session/kit_settings.h"
#include "kit/session/status_memo.h"

namespace kit {

// What the kit keeps of the caller's line between its reads and writes.
struct CallerLineState {
    // The carrier-loss exit has run: nobody is on the line any more.
    bool CarrierDropped = false;
    // The caller's bytes on their way to keys: a key sequence comes whole.
    CallerKeyDecoder Keys;
    // Since when the start of a key has waited for the rest of it.
    std::optional<std::int64_t> KeyHeldSinceMs;
    // The first screen has gone out: keys from then on are the caller's
    // answers, those before it type-ahead from the board.
    bool FirstScreenSent = false;
    // The caller's window as the drop file gives it, for a line that
    // reports none of its own.
    std::optional<WindowSize> WindowInDropFile;
    // Many lines put together for the caller.
    ScratchBytes Batch;
};

struct Door {
    explicit Door(Platform& os) : Os(os), Com(os) {}

    DoorSession Session;
    Platform& Os;
    LocalScreen Screen;
    SerialDriver Com;

    KitSettings Settings;

    // Kit state that belongs to no documented field.
    // The instant the session clock started; minutes past that day's midnight
    // are what SessionDeadline counts, so a call that crosses midnight keeps
    // its time. 0 until a reader or the local log-on starts the clock.
    std::int64_t SessionClockStartMs = 0;
    CallerLineState CallerLine;
    // The busy file's lock while this node holds the door (BusyFileMade 1).
    HeldFile BusyHold;
    // What the status rows were last drawn from.
    StatusMemo StatusShown;
    // The program's name and version, for the log and --version.
    DoorAbout About;
    // Where the door log goes; empty: no log.
    std::string LogPath;
    // Once the log could not be written where it was to go, and went to the
    // working directory instead: where it went and why (see LogPlaceNote).
    std::string LogMoved;
    // How the call is ending, set by whatever ends it before CloseDoor.
    CallEnding Ending = CallEnding::Normal;
};

}  // namespace kit
