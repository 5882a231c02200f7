/*
 * Builds the paths of a user's waiting and shown notes, and appends to a note file the caller
 * already holds locked.
 */
#include "doors/ft/note_files.h"

namespace ft {

std::string NoteFile(const FtState& state, int number, std::string_view extension) {
    return DataFile(state, std::to_string(number) + std::string(extension));
}

std::string SeenNoteFile(const FtState& state, int number, std::string_view extension) {
    return DataFile(state, std::to_string(number) + ".seen" + std::string(extension));
}

bool AppendHeld(kit::SharedFile& file, std::string_view bytes) {
    // The old length is both where the bytes go and what a failed write is cut back to.
    const std::int64_t end = file.Length();
    if (file.Write(end, bytes) == kit::FileResult::Ok) return true;
    static_cast<void>(file.Truncate(end));
    return false;
}

}  // namespace ft
