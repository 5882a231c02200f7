#pragma once
// Everything a door needs from the kit, in one include. A whole door:
//
//   #include <doorkit/kit.h>
//
//   void RunMyDoor(kit::Door& door, std::string_view commandTail) {
//       kit::ConfigFile config = kit::OpenDoor(door, commandTail);
//       kit::CloseConfig(config);
//       kit::PrintLine(door, "Hello @FIRST@, welcome to @BOARDNAME@!", kit::Colour::Yellow);
//       if (kit::HotKey(door, "[P]lay or [Q]uit? ", "PQ") == 'P')
//           kit::PrintLine(door, kit::Format("Node {} is yours.", kit::NodeNumber(door)));
//       kit::CloseDoor(door);
//   }
//
//   int main(int argc, char** argv) {
//       return kit::DoorMain(argc, argv, {"mydoor", "My Door", "1.0"}, RunMyDoor);
//   }
//
// docs/writing-a-door.md walks through a call and lists the operations.

// Texts, numbers, the PC's character set and its keys.
#include "kit/base/cp437.h"
#include "kit/base/fixed_text.h"
#include "kit/base/key_sequence.h"
#include "kit/base/number_text.h"
#include "kit/base/text.h"

// Files as the doors keep them: whole reads, appends and replacements, and
// data files shared by several nodes under locks.
#include "kit/drivers/dos_helpers.h"
#include "kit/platform/os/files.h"
#include "kit/platform/os/shared_file.h"

// The session: the door context and its record, start-up, time and the
// caller's line.
#include "kit/session/caller_line.h"
#include "kit/session/copy_file.h"
#include "kit/session/door.h"
#include "kit/session/door_log.h"
#include "kit/session/local_output.h"
#include "kit/session/open_door.h"
#include "kit/session/session_time.h"

// What the caller sees and types.
#include "kit/terminal/colour.h"
#include "kit/terminal/display_file.h"
#include "kit/terminal/input.h"
#include "kit/terminal/macros.h"
#include "kit/terminal/output.h"
#include "kit/terminal/print_lines.h"
#include "kit/terminal/prompts.h"
#include "kit/terminal/service.h"
#include "kit/terminal/time_check.h"

// The modern interface: named colours, printing with and without codes,
// questions that answer, screen files, callers' text made safe, and files
// shared by nodes updated whole under a lock.
#include "kit/terminal/modern/ask.h"
#include "kit/terminal/modern/call_facts.h"
#include "kit/terminal/modern/caller_text.h"
#include "kit/terminal/modern/paint.h"
#include "kit/terminal/modern/print.h"
#include "kit/terminal/modern/shared_files.h"
#include "kit/terminal/modern/show_file.h"

// How a call ends, and the main() of a door.
#include "kit/terminal/ending/busy_check.h"
#include "kit/terminal/ending/close_door.h"
#include "kit/terminal/ending/door_main.h"
