#pragma once
// The running program as the system knows it.

namespace kit {

// This program's process id, which tells the nodes' log lines apart.
int ProcessId();

}  // namespace kit
