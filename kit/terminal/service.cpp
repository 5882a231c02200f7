/*
 * Runs one service per call: DoorService folds ServiceCommand to capitals, picks a branch by how
 * it begins and, in most branches, leaves its answer in ServiceResult. The two pauses share
 * AskOneKey and wipe their prompt afterwards. A command that matches no branch changes nothing but
 * the case of ServiceCommand.
 */
#include "kit/terminal/service.h"

#include <algorithm>

#include "kit/base/text.h"
#include "kit/drivers/dos_helpers.h"
#include "kit/session/session_time.h"
#include "kit/terminal/input.h"
#include "kit/terminal/output.h"

namespace kit {
namespace {

constexpr const char* kMoreText = "More [@X0CY@X0E]es, [@X0CN@X0E]o, [@X0CC@X0E]ontinous? ";
constexpr const char* kPressAnyKeyText =
    "                         Press [@X0CANY KEY@X0E] to continue:";

bool IsSmall(char c) {
    return c >= 'a' && c <= 'z';
}
bool IsCapital(char c) {
    return c >= 'A' && c <= 'Z';
}

// Shows the prompt and reads one key with no line end after it.
void AskOneKey(Door& door, const char* prompt) {
    // Neither field is put back on return, so a caller that still needs its old LinesShown or
    // NonStop must keep them itself.
    door.Session.LinesShown = 0;
    door.Session.NonStop = 1;
    DoorPrint(door, prompt, 0, 0, 14);
    DoorGetKey(door, "", 0, -1, 14);
}

}  // namespace

void MorePause(Door& door) {
    DoorSession& s = door.Session;
    AskOneKey(door, kMoreText);
    s.InputLine = UpperCase(s.InputLine);
    // Enter or a stray key counts as "Y"; a small "n" was already raised to "N" above.
    if (s.InputLine != "Y" && s.InputLine != "N" && s.InputLine != "C") s.InputLine = "Y";
    s.ServiceResult = s.InputLine;
    EraseLine(door);
}

void PressAnyKeyPause(Door& door) {
    AskOneKey(door, kPressAnyKeyText);
    EraseLine(door);
}

std::string NameCapitals(std::string_view name) {
    std::string t = TrimText(name);
    if (t.empty()) return t;
    if (IsSmall(t[0])) t[0] = static_cast<char>(t[0] - 'a' + 'A');
    // "JOHN O'NEIL" becomes "John O'Neil": the blank keeps the O, the apostrophe keeps the N, and
    // the other capitals after the J are lowered.
    for (std::size_t p = 1; p < t.size(); ++p) {
        const char c = t[p];
        if (c == '.' || c == '\'' || c == ' ') {
            if (p + 1 < t.size()) {
                if (IsSmall(t[p + 1])) t[p + 1] = static_cast<char>(t[p + 1] - 'a' + 'A');
                // Steps over the initial just handled; otherwise the next pass would see a capital
                // and lower it again.
                ++p;
            }
        } else if (IsCapital(c)) {
            t[p] = static_cast<char>(c - 'A' + 'a');
        }
    }
    return t;
}

void DoorService(Door& door) {
    DoorSession& s = door.Session;
    s.ServiceCommand = UpperCase(s.ServiceCommand);
    // A view into ServiceCommand, so that field must not be assigned again while the branches are
    // being tested.
    const std::string_view command = s.ServiceCommand;
    // Four characters decide, so "UPPE" and "UPPERCASE" run the same service; a shorter command
    // simply matches nothing.
    const std::string_view word = command.substr(0, 4);
    const std::string& argument = s.ServiceArgument;

    if (word == "LTRI") {
        s.ServiceResult = TrimLeft(argument);
    } else if (word == "RTRI") {
        s.ServiceResult = TrimRight(argument);
    } else if (word == "UPPE") {
        s.ServiceResult = UpperCase(argument);
    } else if (word == "LOWE") {
        s.ServiceResult = LowerCase(argument);
    } else if (word == "DAYO") {
        s.ServiceResult = " " + std::to_string(DosDayOfWeek(door.Os.Time()));
    } else if (word == "MORE") {
        MorePause(door);
    } else if (word == "PRES") {
        PressAnyKeyPause(door);
    } else if (word == "EXIS") {
        // FileExists reports a found file as -1, not as 1.
        s.ServiceResult = FileExists(argument) == -1 ? "Y" : "N";
    } else if (word == "NAME") {
        s.ServiceResult = NameCapitals(argument);
    } else if (word == "CODE") {
        std::string result = argument;
        TextXorKey(result, s.TimeCheckGate);
        s.ServiceResult = result;
    } else if (command.substr(0, 11) == "REVERSECHAR") {
        std::string result = argument;
        TextReverse(result);
        s.ServiceResult = result;
    } else if (command.substr(0, 10) == "REVERSEBIT") {
        std::string result = argument;
        // XOR with 0xFF flips all eight bits, so 0x41 becomes 0xBE, and a second run gives 0x41
        // back.
        TextXorByte(result, 0xFF);
        s.ServiceResult = result;
    }
}

}  // namespace kit
