#include "doors/ft/waiting_notes.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "doors/ft/board_users.h"
#include "doors/ft/locked_file.h"
#include "doors/ft/note_files.h"
#include "kit/platform/os/files.h"
#include "kit/session/door_log.h"
#include "kit/terminal/display_file.h"

namespace ft {
namespace {

int CallerNumber(kit::Door& door, const FtState& state) {
    if (state.CallerNumber > 0) return state.CallerNumber;
    const std::optional<std::vector<BoardUser>> users = LoadUsers(door, state);
    return users ? FindUser(*users, state.CallerName, state.AliasSwitch) : 0;
}

// The extensions of the caller's files, in the order their locks are taken.
std::vector<std::string_view> Extensions(const FtState& state) {
    if (state.PlainCopies) return {kPlainExtension, kColouredExtension};
    return {kPlainExtension};
}

bool HasNotes(const std::string& path) {
    std::error_code error;
    return std::filesystem::file_size(kit::ResolvePath(path), error) > 0 && !error;
}

// A file of notes moved aside, and the path its notes are now at.
struct Kept {
    std::string_view Extension;
    std::string Path;
};

// Moves the caller's files aside while their locks are held: a node about
// to deliver then finds its lock on a kept file and delivers to a new one.
// A file without notes (one the lock made) is removed. Nothing when a lock
// could not be had.
std::optional<std::vector<Kept>> KeepAside(kit::Door& door, const FtState& state, int number) {
    const std::vector<std::string_view> extensions = Extensions(state);
    std::vector<kit::SharedFile> held;
    for (const std::string_view extension : extensions) {
        std::optional<kit::SharedFile> file = LockWhole(door, NoteFile(state, number, extension));
        if (!file) return std::nullopt;
        held.push_back(std::move(*file));
    }
    std::vector<Kept> kept;
    for (std::size_t i = 0; i < held.size(); ++i) {
        const std::string_view extension = extensions[i];
        const std::string waiting = NoteFile(state, number, extension);
        if (held[i].Length() == 0) {
            kit::RemoveFile(waiting);
            continue;
        }
        const std::string seen = SeenNoteFile(state, number, extension);
        std::error_code error;
        std::filesystem::rename(kit::ResolvePath(waiting), kit::ResolvePath(seen), error);
        if (error) {
            kit::LogEvent(door, "Notes in " + waiting + " could not be kept aside as " + seen +
                                    " (" + error.message() + "): they will show again");
        }
        kept.push_back({extension, error ? waiting : seen});
    }
    return kept;
}

// The file to show: the coloured one to an ANSI caller, the plain one to
// others, whichever there is when only one is.
std::string ShownFile(const kit::Door& door, const std::vector<Kept>& kept) {
    const bool ansi = door.Session.GraphicsMode != 0;
    for (const Kept& file : kept) {
        if ((file.Extension == kColouredExtension) == ansi) return file.Path;
    }
    return kept.front().Path;
}

}  // namespace

void ShowWaitingNotes(kit::Door& door, const FtState& state) {
    const int number = CallerNumber(door, state);
    if (number <= 0) return;
    bool waiting = false;
    for (const std::string_view extension : Extensions(state))
        waiting = waiting || HasNotes(NoteFile(state, number, extension));
    if (!waiting) return;

    const std::optional<std::vector<Kept>> kept = KeepAside(door, state, number);
    const std::string user = "Notes for user " + std::to_string(number);
    if (!kept) {
        kit::LogEvent(door, user + " could not be locked; they wait for the next call");
        return;
    }
    if (kept->empty()) return;
    std::string shown = ShownFile(door, *kept);
    door.Session.NoAbortDisplay = 1;
    kit::DisplayFile(door, shown, 0, 0, 0);
    door.Session.NoAbortDisplay = 0;
    kit::LogEvent(door, user + " shown from " + shown);
}

}  // namespace ft
