#pragma once
// The sysop's shell, started for F5: $SHELL, else /bin/sh, with the signals
// the door ignores back at their defaults.

#include <sys/types.h>

#include <string>

namespace kit {

std::string SysopShell();

// Starts the shell; -1 when it cannot start. Without a terminal it runs on
// the door's own standard input, output and error. With one (a pty's slave)
// it runs in a session of its own with that terminal as its controlling
// terminal and its standard input, output and error.
pid_t SpawnShell(const std::string& shell, const std::string& terminal = {});

// Waits for the program to end: its exit status, 128 + the signal that
// ended it, or -1.
int WaitForExit(pid_t pid);

}  // namespace kit
