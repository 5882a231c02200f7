#pragma once
// The drop files a board hands over: read at start by the reader of the
// session's kind, given back at the end by its writer.

#include "kit/session/door.h"
#include "kit/session/line_request.h"

namespace kit {

// Runs the reader of DropFileKind (or the local log-on); each reader fills
// the session, opens the caller's line as `line` asks and starts the
// session clock.
void ReadDropFile(Door& door, LineRequest& line);
// Writes the drop file back by DropFileKind; a local session, DOOR32.SYS and
// DOORDROP.INI write none. A file that has gone or cannot be replaced is said on the local
// screen, and the door still ends normally.
void WriteDropFileBack(Door& door);

}  // namespace kit
