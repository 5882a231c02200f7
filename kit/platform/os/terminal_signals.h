#pragma once
// The last steps of a door, once the platform has let go of the terminals.

namespace kit {

// From here to the program's end no terminal's signal character (Ctrl-C,
// Ctrl-\, Ctrl-Z) ends or stops it: for the last steps of a door, once its
// caller's terminal is about to get its mode back and no program will be
// started any more (an ignored signal stays ignored across exec). On
// Windows: Ctrl-C on the console.
void IgnoreTerminalSignals();

}  // namespace kit
