/*
 * Turns a token such as "@CITY@" into text by comparing it with one name after another. Data
 * tokens return at once with a value from the caller record, the session or the clock; action
 * tokens do their work and fall through to the common empty result. EmitText and VisibleText call
 * it for each macro token they meet.
 */
#include "kit/terminal/macros.h"

#include <cmath>

#include "kit/base/number_text.h"
#include "kit/session/session_time.h"
#include "kit/terminal/output.h"
#include "kit/terminal/service.h"

namespace kit {
namespace {

// Runs a service command on whatever ServiceArgument holds; the fields keep
// what the command leaves in them.
void RunService(Door& door, const char* command) {
    // DoorService is given only the door, so the command has to be in the session before the call.
    door.Session.ServiceCommand = command;
    DoorService(door);
}

}  // namespace

std::string ExpandMacros(Door& door, std::string_view token) {
    DoorSession& s = door.Session;
    const CallerInfo& c = s.Caller;

    if (token == "@BYTESLEFT@") return NumberText(c.BytesLeft);
    if (token == "@BYTELIMIT@") return NumberText(c.ByteLimit);
    if (token == "@CITY@") return c.City;
    if (token == "@DATAPHONE@") return c.DataPhone;
    if (token == "@DLBYTES@") return NumberText(c.DownloadBytes);
    if (token == "@DLFILES@") return NumberText(c.Downloads);
    if (token == "@EXPDATE@") return c.ExpirationDate;
    if (token == "@FIRST@") {
        // The name passes through the NAME command and comes back in ServiceResult; @FIRSTU@
        // returns the same field unprocessed.
        s.ServiceArgument = s.UserFirstName;
        RunService(door, "NAME");
        return s.ServiceResult;
    }
    if (token == "@FIRSTU@") return s.UserFirstName;
    if (token == "@HOMEPHONE@") return c.HomePhone;
    // A part of a kilobyte is dropped: 2,047 bytes give 1.
    if (token == "@KBLEFT@") return NumberText(std::floor(c.BytesLeft / 1024));
    if (token == "@LASTDATEON@") return c.LastDateOn;
    if (token == "@LASTTIMEON@") return c.LastTimeOn;
    // Worked out at each use, not taken from Session.MinutesLeft, which the key loops refresh.
    if (token == "@MINLEFT@" || token == "@TIMELEFT@") return NumberText(TimeLeft(door));
    if (token == "@NUMTIMESON@") return NumberText(c.TimesOn);
    if (token == "@SECURITY@") return NumberText(c.SecurityLevel);
    if (token == "@UPBYTES@") return NumberText(c.UploadBytes);
    if (token == "@UPFILES@") return NumberText(c.Uploads);
    if (token == "@USER@") return s.UserName;
    if (token == "@BOARDNAME@") return s.BoardName;
    if (token == "@NODE@") return NumberText(s.NodeNumber);
    if (token == "@SYSDATE@") return DateText(door.Os.Time());
    if (token == "@SYSTIME@") return ClockHourMinute(door);
    if (token == "@BEEP@") {
        Beep(door);
    } else if (token == "@CLS@") {
        ClearScreen(door);
    } else if (token == "@MORE@") {
        RunService(door, "MORE");
    } else if (token == "@WAIT@") {
        RunService(door, "PRES");
    }
    return {};
}

}  // namespace kit
