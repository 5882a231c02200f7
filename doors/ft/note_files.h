#pragma once
// A user's display files in the data directory, named by the number the
// board gives the user: n.bbs (and n.ans with coloured delivery) hold the
// notes waiting; once shown they are kept as n.seen.bbs (n.seen.ans) until
// the next notes shown take their place. Delivering and showing hold each
// file under its whole-file lock, n.bbs before n.ans, so that a note a node
// delivers while another shows the notes is never moved aside unseen.

#include <string>
#include <string_view>

#include "doors/ft/flitnote_state.h"
#include "kit/platform/os/shared_file.h"

namespace ft {

inline constexpr std::string_view kPlainExtension = ".bbs";
inline constexpr std::string_view kColouredExtension = ".ans";

// The file of the notes waiting for user `number`.
std::string NoteFile(const FtState& state, int number, std::string_view extension);
// Where they are kept once shown.
std::string SeenNoteFile(const FtState& state, int number, std::string_view extension);

// Adds the bytes at the end of a file this node holds locked, in one write;
// a write cut short (a full disk) is cut back off. False when not all of it
// went in.
bool AppendHeld(kit::SharedFile& file, std::string_view bytes);

}  // namespace ft
