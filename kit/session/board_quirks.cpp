#include "kit/session/board_quirks.h"

#include "kit/base/text.h"

namespace kit {
namespace {

constexpr BoardQuirks kBoards[] = {
    {.Name = "WWIV", .Door32TimeInSeconds = true},
};

}  // namespace

BoardQuirks BoardQuirksOf(std::string_view software) {
    const std::string name = UpperCase(TrimLeft(software));
    for (const BoardQuirks& board : kBoards) {
        if (name.starts_with(board.Name)) return board;
    }
    return {};
}

}  // namespace kit
