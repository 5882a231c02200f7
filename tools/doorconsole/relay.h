#pragma once
// The attached console at work: the terminal in raw mode, the door's bytes
// painted on it as they come, every key sent to the door as typed, until
// the sysop detaches (Ctrl-], the end of input, SIGHUP or SIGTERM) or the
// door closes the connection.

namespace doorconsole {

enum class RelayEnd { Detached, DoorClosed };

RelayEnd Relay(int terminalIn, int terminalOut, int door);

}  // namespace doorconsole
