#pragma once
// The strip beside the board that shows the score between its neighbours on
// the scale 00 ... 29, 34, 59, 184, 684, the score itself in colour.

#include <string>

#include "kit/session/door.h"

namespace kv {

// The strip's text with its @X colour codes: 14 visible characters.
std::string ScoreChartText(int score);
// Draws the strip at row 5, column 61 on black.
void ShowScoreChart(kit::Door& door, int score);

}  // namespace kv
