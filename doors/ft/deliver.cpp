#include "doors/ft/deliver.h"

#include <cerrno>

#include "doors/ft/box.h"
#include "doors/ft/counters.h"
#include "doors/ft/locked_file.h"
#include "doors/ft/note_files.h"
#include "kit/platform/os/clock.h"
#include "kit/platform/os/files.h"
#include "kit/platform/os/regular_file.h"
#include "kit/session/door_log.h"
#include "kit/terminal/output.h"

namespace ft {
namespace {

// The log's line saying who sent the box and which files got it.
std::string LogHeading(const FtState& state, const Recipient& recipient) {
    const std::string number = std::to_string(recipient.Record);
    std::string line = "The following sent from " + state.CallerName + " to file " +
                       DataFile(state, number + ".bbs.");
    if (state.PlainCopies) line += " & " + number + ".ans";
    return line;
}

// The framed message, from the title row to the footer.
std::string BoxBody(std::string_view title, const Message& message, bool coloured) {
    std::string bytes;
    AddLine(bytes, title);
    AddLine(bytes, JointLine());
    // TextRows has already ended its rows, so they are added as they are; AddLine would put an
    // empty line before the footer.
    bytes += TextRows(message, coloured);
    AddLine(bytes, Footer(coloured));
    return bytes;
}

// The box without colour codes, for the recipient's ".bbs" file beside the
// coloured ".ans" one: boards show that one to ANSI callers and this to others.
std::string PlainBox(kit::Door& door, const Message& message, const Recipient& recipient,
                     std::string_view sender) {
    std::string copy;
    AddLine(copy, "@BREAKOFF@");
    AddLine(copy, TopLine());
    copy +=
        BoxBody(PlainTitle(recipient.Name, sender, kit::DateText(door.Os.Time())), message, false);
    AddLine(copy, BottomLine());
    AddLine(copy, "@BREAKON@");
    AddLine(copy, "@MORE@");
    return copy;
}

// The bytes at the end of the held file at `path`; a file that cannot take
// them (a full disk) is said in the door log with why.
bool PutInHeld(kit::Door& door, kit::SharedFile& file, const std::string& path,
               std::string_view bytes) {
    if (AppendHeld(file, bytes)) return true;
    kit::LogEvent(door, "Could not append to " + kit::WithReason(path, kit::ErrorText(errno)));
    return false;
}

// The coloured box to the held file, then to the log, and the delivery
// counted: a box the file cannot take whole is not logged or counted.
Delivery PutColouredBox(kit::Door& door, FtState& state, kit::SharedFile& file,
                        const std::string& path, const Message& message, const Recipient& recipient,
                        std::string_view sender) {
    const std::string body = BoxBody(
        DeliveryTitle(recipient.Name, sender, kit::DateText(door.Os.Time())), message, true);

    std::string copy = "@BREAKOFF@@CLS@@X70";
    AddLine(copy, TopLine());
    copy += body;
    AddLine(copy, BottomLine() + "@X02");
    AddLine(copy, "@BREAKON@@MORE@@X02");

    std::string log;
    AddLine(log, "@BREAKOFF@@X70");
    AddLine(log, LogHeading(state, recipient));
    AddLine(log, TopLine());
    log += body;
    AddLine(log, BottomLine() + "@X02");
    AddLine(log, "@BREAKON@");
    AddLine(log, "@MORE@");

    if (!PutInHeld(door, file, path, copy)) return Delivery::Undelivered;
    const bool logged = AppendToLog(door, state, log);
    CountDelivery(door, state);
    return logged ? Delivery::Delivered : Delivery::DeliveredUnlogged;
}

}  // namespace

bool AppendToLog(kit::Door& door, const FtState& state, std::string_view bytes) {
    const std::string path = DataFile(state, kLogName);
    const kit::Written written = kit::AppendWhole(path, bytes, kit::Links::Refuse);
    if (!written) kit::LogEvent(door, "Could not append to " + kit::WithReason(path, written.Why));
    return static_cast<bool>(written);
}

Delivery DeliverMessage(kit::Door& door, FtState& state, const Message& message,
                        const Recipient& recipient, std::string_view sender,
                        std::string_view extension) {
    const std::string path = NoteFile(state, recipient.Record, extension);
    std::optional<kit::SharedFile> file = LockWhole(door, path);
    if (!file) return Delivery::Undelivered;
    return PutColouredBox(door, state, *file, path, message, recipient, sender);
}

Delivery DeliverTo(kit::Door& door, FtState& state, const Message& message,
                   const Recipient& recipient, std::string_view sender) {
    if (!state.PlainCopies)
        return DeliverMessage(door, state, message, recipient, sender, kPlainExtension);
    // Both files held at once, in the order a showing takes them: a showing
    // moves aside both copies of the note or neither.
    const std::string plainPath = NoteFile(state, recipient.Record, kPlainExtension);
    const std::string colouredPath = NoteFile(state, recipient.Record, kColouredExtension);
    std::optional<kit::SharedFile> plain = LockWhole(door, plainPath);
    std::optional<kit::SharedFile> coloured;
    if (plain) coloured = LockWhole(door, colouredPath);
    if (!coloured ||
        !PutInHeld(door, *plain, plainPath, PlainBox(door, message, recipient, sender)))
        return Delivery::Undelivered;
    return PutColouredBox(door, state, *coloured, colouredPath, message, recipient, sender);
}

void ShowDelivery(kit::Door& door, const Recipient& recipient, Delivery delivery) {
    if (delivery == Delivery::Undelivered) {
        kit::DoorPrint(door,
                       "Sorry, the Flitnote to " + recipient.Name + " could not be delivered!", 0,
                       1, 12);
        return;
    }
    // An unlogged delivery shows the name as well as the warning, since the note did arrive.
    kit::DoorPrint(door, recipient.Name, 0, 1, 11);
    if (delivery == Delivery::DeliveredUnlogged)
        kit::DoorPrint(door, "Delivered, but the log could not be written!", 0, 1, 12);
}

}  // namespace ft
