#pragma once
// The reader and the writer of each drop-file kind, and the steps they share.
// ReadDropFile and WriteDropFileBack choose among them by DropFileKind.

#include <optional>
#include <string>
#include <string_view>

#include "kit/session/door.h"
#include "kit/session/line_request.h"

namespace kit {

// PCBOARD.SYS, 14.x layout (kind "PCB14").
void ReadPcboard14(Door& door, LineRequest& line);
void WritePcboard14(Door& door);
// PCBOARD.SYS, 12.x layout (kinds "PCB121" and "PCB122").
void ReadPcboard12(Door& door, LineRequest& line);
void WritePcboard12(Door& door);
// DOOR.SYS (kind "DOORSYS").
void ReadDoorSys(Door& door, LineRequest& line);
void WriteDoorSys(Door& door);
// CALLINFO.BBS of Wildcat! boards (kind "WILDCAT").
void ReadCallInfo(Door& door, LineRequest& line);
void WriteCallInfo(Door& door);
// DORINFOn.DEF of RBBS-style boards (kind "RBBS").
void ReadDorInfo(Door& door, LineRequest& line);
void WriteDorInfo(Door& door);
// DOOR32.SYS (kind "DOOR32"); the board takes nothing back from it.
void ReadDoor32(Door& door, LineRequest& line);
// DOORDROP.INI (kind "DOORDROP"), named values; read only.
void ReadDoorDrop(Door& door, LineRequest& line);

// How a drop file is written: lines of text, or one binary record.
enum class DropForm { Text, Record };

// Every reader's first steps: DataBits 8, SysopName, then the file's bytes;
// a file that is not there ends the program with the missing-file message;
// one that is no regular file or larger than 1 MB, an empty text file, and
// one that cannot be of the session's kind (a NUL in a text file, lines of
// text for a record) with the damaged one, naming the file and the kind.
std::string BeginReading(Door& door, DropForm form);
// Every reader's last step: output echoed locally, foreground colour 7.
void EndReading(Door& door);

// The drop file's bytes at closing time, or nothing when it has gone, is
// no regular file or no longer of the session's kind (said on the local
// screen; the door still ends normally).
std::optional<std::string> ReadBack(Door& door);
// Gives the drop file the bytes whole (through a link into the file it
// points to, owner, group and mode kept; see GiveBackBoardFile); a failure
// is said on the local screen.
void GiveBack(Door& door, std::string_view bytes);

}  // namespace kit
