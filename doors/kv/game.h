#pragma once
// One game of Kivo: the cursor walks the holes with 2, 4, 6 and 8, Enter or
// the space bar lifts a peg and drops it two holes further over a peg, ESC
// puts a lifted peg back, Q ends the game with the score reached.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "doors/kv/board.h"
#include "kit/session/door.h"

namespace kv {

// Key codes of ReadGameKey.
inline constexpr int kKeyDown = 2, kKeyLeft = 4, kKeyRight = 6, kKeyUp = 8;
// The caller's cursor keys as the direction keys, Up, Down, Left, Right.
inline constexpr const char* kCursorKeys = "8246";
inline constexpr int kKeyDrop = 0, kKeyLift = -1, kKeyPutBack = 27;

struct PlayState {
    kv::Board Board;
    Hole Cursor = kCentre;
    bool PegInHand = false;
    Hole Origin = kCentre;  // where the carried peg was lifted
    bool Quit = false;
    std::int16_t Score = 1;
    std::int16_t JumpCount = 0;
    std::int16_t LastScore = 1;
};

// The next game key (2, 4, 6, 8, 0, -1 or 27), other keys passed over;
// nothing once Q set the quit flag. A sysop's key wins over the caller's.
std::optional<int> ReadGameKey(kit::Door& door, PlayState& play);
// One key read and acted on.
void HandleGameKey(kit::Door& door, PlayState& play);
// The drop: a jump when the cursor is two holes from the origin across a peg.
void TryJump(kit::Door& door, PlayState& play);
// Counts a jump and raises the score, with the end bonuses.
void CountJump(kit::Door& door, PlayState& play);
// True while some peg can still jump.
bool AnyMoveLeft(const Board& board);
// Told the final score once, the moment the game is over: when a jump
// leaves no jump (before the end message and its key), or at Q.
using GameOver = std::function<void(int score)>;
// A whole game on the picture of `dataDir` + "kiv.scr"; the final score.
int PlayGame(kit::Door& door, const std::string& dataDir, const GameOver& over = {});

}  // namespace kv
