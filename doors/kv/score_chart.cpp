#include "doors/kv/score_chart.h"

#include "doors/kv/cells.h"
#include "kit/terminal/output.h"

namespace kv {
namespace {

constexpr int kLastSliced = 29;
// Every step of the scale is one 12-character segment "@X07..@X07nn" up to
// 29, so the three numbers around a score start 12 characters apart.
constexpr std::size_t kSegment = 12, kPiece = 42, kHighlight = 21;

std::string ScaleText() {
    std::string chart;
    for (int k = 0; k <= kLastSliced; ++k) {
        chart += "@X07..@X07";
        chart += static_cast<char>('0' + k / 10);
        chart += static_cast<char>('0' + k % 10);
    }
    return chart + "@X07..@X0734" + "@X07..@X0759" + "@X07..@X07184" + "@X07..@X07684" + "@X07..";
}

}  // namespace

std::string ScoreChartText(int score) {
    if (score >= 1 && score <= kLastSliced) {
        static const std::string chart = ScaleText();
        std::string piece = chart.substr(kSegment * static_cast<std::size_t>(score - 1), kPiece);
        piece[kHighlight] = 'E';  // the score's own "@X07" becomes yellow "@X0E"
        return piece;
    }
    switch (score) {
        case 34:
            return "..29..@X0A34@X07..59..";
        case 59:
            return "..34..@X0C59@X07..184.";
        case 184:
            return "..59..@X0B184@X07..684";
        case 684:
            return "..184..@X8D684@X07    ";
        default:
            return "....@X0Doops!@X07.....";
    }
}

void ShowScoreChart(kit::Door& door, int score) {
    door.Session.BackColour = 0;
    PlaceCursor(door, 5, 61);
    kit::DoorPrint(door, ScoreChartText(score), 0, 0, 7);
}

}  // namespace kv
