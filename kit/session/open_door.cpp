#include "kit/session/open_door.h"

#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/board_file.h"
#include "kit/platform/os/files.h"
#include "kit/session/command_tail.h"
#include "kit/session/door_log.h"
#include "kit/session/drop_files.h"
#include "kit/session/local_logon.h"
#include "kit/session/local_output.h"
#include "kit/session/open_com_port.h"
#include "kit/session/session_time.h"
#include "kit/session/startup_failure.h"

namespace kit {
namespace {

const FailureLine kExample1{"Example: DOOR DOORCONF.CFG        (for local or remote use)", 14};
const FailureLine kExample2{"         DOOR DOORCONF.CFG LOCAL  (for local mode use)", 14};

// A node whose configuration file is missing or spoilt is the board's
// caller's surprise too: the line the keywords name is opened to tell them
// (a line that will not open leaves the message to the sysop's screen and
// the log).
[[noreturn]] void ConfigurationFailure(Door& door, const LineRequest& line,
                                       std::initializer_list<FailureLine> lines) {
    if (line.Choice.Given()) {
        try {
            OpenCallersLine(door, line, 0);
        } catch (const StartupRefusal&) {
            door.Session.BaudRate = 1;
        }
    }
    StartupFailure(door, lines);
}

ConfigFile ReadConfigHead(Door& door, const std::string& name, const LineRequest& line) {
    std::string why;
    ConfigFile config;
    const auto text = ReadBoardFile(name, why, &config.Path);
    if (!text) {
        // Looked for only when it could not be read: a file there is read
        // at once, with no look first. The board's working directory is
        // what a relative name was tried in.
        const std::string message = "Configuration file ( " + name + " ) ";
        if (FileExists(name) != -1) {
            ConfigurationFailure(
                door, line,
                {{message + "not found!", 12}, {"Looked for " + AbsolutePath(name), 12}});
        }
        ConfigurationFailure(door, line, {{message + why + "!", 12}});
    }
    // A DOS editor may end the file with character 26.
    config.Lines = SplitLines(std::string_view(*text).substr(0, text->find('\x1a')));
    if (config.Lines.size() < 4) {
        ConfigurationFailure(
            door, line, {{"Configuration file ( " + name + " ) needs at least four lines!", 12}});
    }
    DoorSession& s = door.Session;
    s.DropFilePath = config.Lines[0];
    s.BoardName = config.Lines[1];
    s.SysopFirstName = config.Lines[2];
    s.SysopLastName = config.Lines[3];
    config.Next = 4;
    config.Open = true;
    return config;
}

// Boards on Linux and many on DOS write the names in small letters.
void KindFromDropFileName(DoorSession& s) {
    // Only the upper-case copy is compared; DropFilePath keeps its spelling, which matters on file
    // systems that tell case apart. When no name matches, the kind OpenDoor set beforehand, PCB14,
    // stays.
    const std::string path = UpperCase(s.DropFilePath);
    if (EndsWith(path, "PCBOARD.SYS")) s.DropFileKind = "PCB14";
    if (EndsWith(path, "DOOR.SYS")) s.DropFileKind = "DOORSYS";
    if (EndsWith(path, "CALLINFO.BBS")) s.DropFileKind = "WILDCAT";
    if (EndsWith(path, "DOOR32.SYS")) s.DropFileKind = "DOOR32";
    // Looks anywhere in the path, not just at its end, because these file names carry a node
    // number, as in DORINFO1.DEF. Being the last test, it wins over the ones above.
    if (Contains(path, "DORINFO")) s.DropFileKind = "RBBS";
}

void ApplyKeywords(Door& door, const CommandTail& tail) {
    DoorSession& s = door.Session;
    if (tail.Has("PS2")) door.Com.ComUsePs2Table();
    const std::string locked = tail.Token("LOCKED:");
    s.LockedRate = locked.empty() ? 0 : RoundToInt(NumericValue(locked.substr(7)));
    if (tail.Has("LOCAL")) s.DropFileKind = "LOCAL";
    if (tail.Has("PCB121")) s.DropFileKind = "PCB121";
    if (tail.Has("PCB122")) s.DropFileKind = "PCB122";
    if (tail.Has("DOORSYS")) s.DropFileKind = "DOORSYS";
    if (tail.Has("RBBS")) s.DropFileKind = "RBBS";
    if (tail.Has("WILDCAT")) s.DropFileKind = "WILDCAT";
    if (tail.Has("DOOR32")) s.DropFileKind = "DOOR32";
    if (tail.HasWord("DOORDROP")) s.DropFileKind = "DOORDROP";
    if (tail.HasWord("TIMELEFT=MINUTES")) door.Settings.Door32TimeLeft = TimeLeftUnit::Minutes;
    if (tail.HasWord("TIMELEFT=SECONDS")) door.Settings.Door32TimeLeft = TimeLeftUnit::Seconds;
    if (DosShareLoaded() == -1) {
        s.NetworkMode = 1;
        DosSetRetries(5, 2);
    } else {
        s.NetworkMode = 0;
    }
    if (tail.Has("NETWORK")) s.NetworkMode = 1;
}

// CONSOLE=dir: a sysop's console may attach once the node is known. A
// socket that cannot be made costs the caller nothing; the sysop is told.
void OfferConsoleByKeyword(Door& door, const CommandTail& tail) {
    const std::optional<std::string> directory = tail.ValueAsTyped("CONSOLE=");
    if (!directory) return;
    // The node number is filled in while the session is read, so this step has to follow
    // ReadDropFile.
    const int node = RoundToInt(door.Session.NodeNumber);
    std::string why;
    if (door.Os.OfferConsole(*directory, node, why)) return;
    const std::string text = "No console socket for node " + std::to_string(node) + " in " +
                             *directory + " ( " + why + " )";
    LocalColour(door, 12, 0);
    LocalPrint(door, text, 1);
    TellUnseenSysop(door, text);
    LogEvent(door, text);
}

// The data directory the door's configuration names, where its log goes.
std::string DataDirOf(const Door& door, const ConfigFile& config) {
    const int line = door.About.DataDirLine;
    // DataDirLine counts from 1: a value of 5 reads Lines[4]. Zero, a negative number or a line
    // past the end gives an empty directory instead of an index outside the vector.
    if (line < 1 || static_cast<std::size_t>(line) > config.Lines.size()) return {};
    return TrimText(config.Lines[line - 1]);
}

void LogUnknownKeywords(Door& door, const CommandTail& tail) {
    for (const std::string& word : tail.UnknownKeywords())
        LogEvent(door, "Unknown keyword " + word + " ignored");
}

std::string LineText(const DoorSession& s, const LineChoice& line) {
    // Tested first because a local call still carries a LineChoice, whose default kind would
    // otherwise be logged as a port. A remote call gives text such as "socket 7 raw at 38400 bps".
    if (s.BaudRate == 1) return "local";
    std::string text;
    switch (line.Line) {
        case LineChoice::Kind::SerialPort:
            text = "serial COM" + std::to_string(RoundToInt(s.ComPort));
            if (!line.DevicePath.empty()) text += " " + line.DevicePath;
            break;
        case LineChoice::Kind::Stdio:
            text = "stdio";
            break;
        case LineChoice::Kind::Socket:
            text = "socket " + std::to_string(line.SocketFd);
            break;
        case LineChoice::Kind::Connect:
            text = "connect " + line.ConnectTo;
            break;
    }
    if (line.Raw) text += " raw";
    if (line.Utf8) text += " utf8";
    return text + " at " + std::to_string(s.BaudRate) + " bps";
}

void LogStart(Door& door, const LineChoice& line) {
    const DoorSession& s = door.Session;
    const bool local = s.DropFileKind == "LOCAL";
    // The board's number and level for the caller, as the sysop needs them
    // for a user list and a sysop level of the board's own numbering.
    const std::string caller = TrimText(s.UserName) + " (user " +
                               std::to_string(RoundToInt(s.UserRecordNumber)) + ", level " +
                               std::to_string(s.Caller.SecurityLevel) + ")";
    LogEvent(door, "start " + door.About.Title + " " + door.About.Version + ", caller " + caller +
                       ", line " + LineText(s, line) + ", drop file " +
                       (local ? std::string("none") : s.DropFilePath) + " (" + s.DropFileKind +
                       ")");
}

}  // namespace

void DefineLocalWindows(Door& door) {
    door.Session.VideoSegment = door.Screen.VideoSegment();
    door.Screen.ScrDefineWindow(1, 0, 1, 1, 23, 80);
    door.Screen.ScrDefineWindow(2, 0, 24, 1, 25, 80);
    door.Screen.ScrAnsiOn(1);
    door.Screen.ScrAnsiOn(2);
    // The Local functions write to this window, so it must be set before anything is printed,
    // start-up messages included.
    door.Session.LocalWindow = 1;
}

// Called before ReadDropFile, so whatever the reader stores in these fields replaces the default.
void SetSessionDefaults(Door& door) {
    DoorSession& s = door.Session;
    s.InputColour = 11;
    s.EchoMask.clear();
    s.ScrollUpKey = "+";
    s.ScrollDownKey = "-";
    s.PagingText = "Paging Sysop (SPACE aborts)";
    s.ScrollHelpText = "Use + and - keys to scroll - Press ENTER to select";
    s.NumberHelpText = "Type the number of your selection and press ENTER";
    s.InactivitySeconds = 300;
    s.AllKeys = AllKeysText();
    s.AllowedKeys = s.AllKeys;
    s.FileNotFoundText = "File not found - Please report to sysop!";
    s.SysopAwayText = "Sorry, the sysop isn't around right now!";
    s.Caller.CallClock = ClockHourMinute(door);
}

std::string AllKeysText() {
    std::string keys;
    // The counter is an int because an unsigned char would wrap from 255 to 0 and never end the
    // loop. Character 0 is left out, giving 255 keys.
    for (int c = 1; c <= 255; ++c)
        keys += static_cast<char>(c);
    return keys;
}

ConfigFile OpenDoor(Door& door, std::string_view commandTail) {
    DoorSession& s = door.Session;
    DefineLocalWindows(door);
    s.DropFileKind = "PCB14";

    const CommandTail tail(commandTail);
    ChooseLogPlace(door, tail, "");
    const std::string& name = tail.ConfigName;
    if (name.empty())
        StartupFailure(door, {{"No configuration file given!", 12}, kExample1, kExample2});
    if (UpperCase(name) == "LOCAL") {
        StartupFailure(door, {{"Must still include a configuration file for local mode use!", 12},
                              kExample1,
                              kExample2});
    }
    LineRequest line = LineRequestOf(tail);
    ConfigFile config = ReadConfigHead(door, name, line);
    ChooseLogPlace(door, tail, DataDirOf(door, config));
    LogUnknownKeywords(door, tail);
    KindFromDropFileName(s);
    ApplyKeywords(door, tail);
    SetSessionDefaults(door);
    ReadDropFile(door, line);
    // A drop file that says local leaves the call to the sysop's keyboard.
    if (s.BaudRate == 1) RequireSysopTerminal(door);
    OfferConsoleByKeyword(door, tail);
    s.TimeCredit = 0;
    LogStart(door, line.Choice);
    return config;
}

// Each call moves Next on by one. A blank line comes back as an empty string, so only nullopt
// means the end of the file or a closed configuration.
std::optional<std::string> ReadConfigLine(ConfigFile& config) {
    if (!config.Open || config.Next >= config.Lines.size()) return std::nullopt;
    return config.Lines[config.Next++];
}

// The lines stay in memory, but ReadConfigLine gives nothing from here on.
void CloseConfig(ConfigFile& config) {
    config.Open = false;
}

}  // namespace kit
