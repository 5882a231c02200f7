/*
 * Takes keys from the sysop's keyboard and the caller's line in loops that share one pattern. Each
 * pass runs Supervise for the time limit, the inactivity limit and the status lines, then looks
 * for keys, and blocks in WaitForKey only when neither side has one. DoorGetKey collects an answer
 * in Session.InputLine and also carries the chat; AwaitKey hands back single keys and enters
 * DoorGetKey when the sysop presses F10.
 */
#include "kit/terminal/input.h"

#include "kit/base/number_text.h"
#include "kit/session/caller_line.h"
#include "kit/session/local_output.h"
#include "kit/session/session_time.h"
#include "kit/session/status_line.h"
#include "kit/terminal/chat.h"
#include "kit/terminal/colour.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/output.h"
#include "kit/terminal/sysop_keys.h"
#include "kit/terminal/time_check.h"

namespace kit {
namespace {

constexpr char kEnter = 13, kBackspace = 8, kEscape = 27;
// Second byte of a two-byte key, so it is compared only after IsExtended has held.
constexpr int kF10 = 68;

std::int64_t Now(Door& door) {
    return door.Os.Time().NowMs();
}

// Counts from the moment of the call, so calling it again is what pushes the limit back. The cast
// makes the multiplication run in 64 bits.
std::int64_t InactivityDeadline(Door& door) {
    return Now(door) + static_cast<std::int64_t>(door.Session.InactivitySeconds) * 1000;
}

// The next instant at which the clock shows another minute.
std::int64_t NextMinute(Door& door) {
    const std::int64_t now = Now(door);
    // Drops the part of a minute, then adds a whole one: 125,000 gives 120,000 + 60,000 = 180,000.
    // An instant exactly on a minute gives the following one, so the result is always later than
    // now.
    return now - now % 60'000 + 60'000;
}

bool IsExtended(const std::string& key) {
    return key.size() == 2 && key[0] == '\0';
}

// Redraws the status lines when the minute shown or the minutes left change.
class StatusWatch {
public:
    void Update(Door& door) {
        const std::string shown = ClockHourMinute(door);
        if (shown == clock_ && door.Session.MinutesLeft == minutesLeft_) return;
        clock_ = shown;
        minutesLeft_ = door.Session.MinutesLeft;
        DrawStatusLine(door);
    }

private:
    std::string clock_;
    float minutesLeft_ = -1e9f;
};

// The checks every pass of a key loop makes before it looks for keys.
void Supervise(Door& door, std::int64_t inactivityDeadline, StatusWatch& status) {
    DoorSession& s = door.Session;
    s.MinutesLeft = TimeLeft(door);
    if (s.MinutesLeft < 7) CheckTime(door, s.MinutesLeft);
    // WaitForKey wakes at this same instant, and the comparison includes it, so the pass after the
    // wait ends the call instead of sleeping again.
    if (Now(door) >= inactivityDeadline) {
        door.Ending = CallEnding::Inactivity;
        DoorPrint(door, "Sorry, but your keyboard time has expired!", 1, 1, 12);
        CloseDoor(door);
    }
    status.Update(door);
}

void WaitForKey(Door& door, std::int64_t inactivityDeadline) {
    // Wakes at the nearer of the two: the deadline, for Supervise to act on, or the next minute,
    // so that the clock is redrawn even when nobody types.
    WaitForEvent(door, std::min(inactivityDeadline, NextMinute(door)));
}

void ShowPrompt(Door& door, std::string_view prompt, float lineEnds, float colour) {
    DoorSession& s = door.Session;
    // With the count at zero, the MorePrompt below finds no full page and puts no page prompt
    // between question and answer.
    s.LinesShown = 0;
    DoorPrint(door, prompt, 0, 0, colour);
    if (lineEnds > 0) MorePrompt(door, lineEnds);
    // DoorGetKey empties InputLine before the first prompt, so this matters when the prompt is
    // repeated after a chat.
    DoorPrint(door, s.InputLine, 0, 0, s.InputColour);
    std::string sequence;
    // Leaves both sides in the input colour, because EchoKey sends keys without a colour of their
    // own.
    SetColour(door, sequence, s.InputColour, s.BackColour);
    LocalColour(door, s.InputColour, s.BackColour);
    SendRemote(door, sequence);
}

// The end of an input: one line end, unless NonStop asked for none this once.
void FinishInput(Door& door) {
    if (door.Session.NonStop == 0) {
        MorePrompt(door, 1);
    } else {
        door.Session.NonStop = 0;
    }
}

}  // namespace

void DoorGetKey(Door& door, std::string_view prompt, float lineEnds, float maximum, float colour) {
    DoorSession& s = door.Session;
    std::int64_t deadline = InactivityDeadline(door);
    int maxLength = RoundToInt(maximum);
    Chat chat;
    StatusWatch status;

    if (lineEnds == kStartChat) {
        StartChat(door, chat, maxLength);
    } else {
        s.InputLine.clear();
        ShowPrompt(door, prompt, lineEnds, colour);
    }

    for (;;) {
        Supervise(door, deadline, status);

        std::string key = ReadLocalKey(door);
        // Has to come before the general extended branch, or SysopKey would get the F10 that
        // starts a chat. During a chat F10 does go there.
        if (IsExtended(key) && key[1] == kF10 && !chat.On) {
            StartChat(door, chat, maxLength);
            continue;
        }
        if (IsExtended(key)) {
            SysopKey(door, key, deadline);
            continue;
        }
        if (key.size() == 1 && key[0] == kEscape && chat.On) {
            EndChat(door, chat, maxLength);
            if (lineEnds == kStartChat) return;
            ShowPrompt(door, prompt, lineEnds, colour);
            continue;
        }
        // The caller's line is asked only when the sysop has typed nothing in this pass.
        const bool fromCaller = key.empty();
        if (fromCaller) key = PeekRemoteKey(door);
        if (key.empty()) {
            WaitForKey(door, deadline);
            continue;
        }

        const char c = key[0];
        if (c == kBackspace) {
            RubOut(door, s.InputLine);
            continue;
        }
        if (c == kEnter) {
            if (chat.On) {
                // Enter in a chat only starts a new line. Taking one off LinesShown offsets the
                // one MorePrompt adds, 5 to 4 and back to 5, so chat lines do not add up to a
                // page.
                s.InputLine.clear();
                s.LinesShown -= 1;
                MorePrompt(door, 1);
                continue;
            }
            FinishInput(door);
            return;
        }
        if (s.AllowedKeys.find(c) == std::string::npos) continue;
        if (maxLength == -1) {
            s.InputLine = key;
            EchoKey(door, key);
            FinishInput(door);
            return;
        }
        // With a maximum of 3 a fourth character is dropped without echo; backspace and Enter
        // still work because they are handled above.
        if (maxLength > 0 && static_cast<int>(s.InputLine.size()) >= maxLength) continue;

        s.InputLine += key;
        if (chat.On) {
            std::string sequence;
            SetColour(door, sequence, fromCaller ? s.InputColour : 10, s.BackColour);
            SendRemote(door, sequence);
        }
        // Only a character that was taken renews the deadline here; refused keys, backspace and
        // Enter in a chat leave it as it was.
        deadline = InactivityDeadline(door);
        EchoKey(door, key);
        // A chat line that reaches column 79 wraps once, when the key that
        // brought it there is shown; waiting at that column wraps nothing more.
        if (chat.On && LocalColumn(door) == 79) ChatWrap(door);
    }
}

std::string ReadLocalKey(Door& door) {
    return door.Os.Sysop().ReadKey();
}

void EchoKey(Door& door, std::string_view key) {
    const std::string_view shown = door.Session.EchoMask.empty() ? key : door.Session.EchoMask;
    LocalPrint(door, shown);
    SendRemote(door, shown);
}

void RubOut(Door& door, std::string& text) {
    // Nothing is sent for an empty text, so the prompt in front of the answer is never rubbed out.
    if (text.empty()) return;
    text.pop_back();
    LocalPrint(door, "\b \b");
    SendRemote(door, "\b \b");
}

std::string AwaitKey(Door& door, bool localFirst) {
    std::int64_t deadline = InactivityDeadline(door);
    StatusWatch status;
    for (;;) {
        Supervise(door, deadline, status);
        // Looked at before the local key even with localFirst, so that it is in hand should the
        // local key turn out to be a sysop key.
        const std::string remote = PeekRemoteKey(door);
        if (!remote.empty() && !localFirst) return remote;
        const std::string local = ReadLocalKey(door);
        if (IsExtended(local)) {
            if (local[1] == kF10) {
                DoorGetKey(door, "", kStartChat, 0, door.Session.InputColour);
            } else {
                SysopKey(door, local, deadline);
            }
            if (!remote.empty()) return remote;  // a sysop key never costs the caller a key
            continue;
        }
        // With localFirst, a caller's key read in the same pass gives way.
        if (!local.empty()) return local;
        if (!remote.empty()) return remote;
        WaitForKey(door, deadline);
    }
}

}  // namespace kit
