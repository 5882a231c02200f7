#pragma once
// Colour selection on both sides: the caller's ANSI sequence and the local
// attribute.

#include <string>

#include "kit/session/door.h"

namespace kit {

inline constexpr float kNoColourChange = -5;

// ESC [ B ; F ; K m for a foreground and background of the sixteen PC colours.
std::string AnsiColour(float foreground, float background);
// Builds the caller's sequence into `sequence` (empty in a plain-text call),
// sets the local colour and records the pair. Does nothing for foreground -5.
void SetColour(Door& door, std::string& sequence, float foreground, float background);

}  // namespace kit
