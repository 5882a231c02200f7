/*
 * Builds the bulletin as one string in memory and then replaces the file with it in a single step.
 * BulletinText has WriteTable lay out each top ten through a shared BulletinWriter, which tracks
 * where the current line began so that columns can be reached with blanks. WriteBulletin collects
 * the tables and header from the stats file and reports a failed write.
 */
#include "doors/kv/bulletin.h"

#include <algorithm>

#include "doors/kv/number_forms.h"
#include "doors/kv/rankings.h"
#include "doors/kv/sharing.h"
#include "doors/kv/temp_files.h"
#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/terminal/output.h"

namespace kv {
namespace {

// Builds the file's lines. Columns count every character of the line,
// colour codes included, as the board's display will not.
class BulletinWriter {
public:
    void Add(std::string_view text) { text_ += text; }
    void EndLine() {
        text_ += "\r\n";
        // Columns are measured from here, so line ends have to go through EndLine and not be put
        // into the text given to Add.
        lineStart_ = text_.size();
    }
    void Line(std::string_view text) {
        Add(text);
        EndLine();
    }
    // The next text starts at column c; a line already past it is ended
    // and the text goes to column c of a new line.
    void TabTo(std::size_t c) {
        // The column the next character would take, counted from 1. After "@X0C" and a 6-letter
        // name it is 11, so TabTo(24) adds 13 blanks. A 20-letter name makes it 25, and the date
        // moves to a new line. Column c must be at least 1.
        const std::size_t next = text_.size() - lineStart_ + 1;
        if (next > c) {
            EndLine();
            text_.append(c - 1, ' ');
        } else {
            text_.append(c - next, ' ');
        }
    }
    // Callable only on a writer being given up, as the buffer is moved out and not copied.
    std::string Text() && { return std::move(text_); }

private:
    std::string text_;
    std::size_t lineStart_ = 0;
};

// Blanks that centre a text of this length on 79 columns.
std::string Centring(std::size_t length) {
    // A length of 39 gives (79 - 39) / 2 = 20 blanks. Beyond 79 the result is negative and is
    // raised to 0, since the cast would otherwise turn it into a huge count.
    const int blanks = kit::RoundToInt((79.0 - static_cast<double>(length)) / 2);
    return std::string(static_cast<std::size_t>(std::max(blanks, 0)), ' ');
}

void WriteTable(BulletinWriter& out, const std::string& title, const StatsHeader& header,
                const TopTen& top) {
    // Centred by the title's own length, so the codes before it do not shift it.
    out.Line("@CLS@@X0B" + Centring(title.size()) + title);
    out.Line("@X06" + RuleLine());
    const std::string lastMonth = LastMonthLine(header);
    out.Line(Centring(lastMonth.size()) + "@X0E" + lastMonth);
    out.Line(std::string("@X02") + kHeading1);
    out.Line(std::string("@X02") + kHeading2);
    out.Line("@X06" + RuleLine());

    for (const PlayerRecord& player : top) {
        if (!Shown(player)) continue;
        // The colour code takes 4 of the 23 columns before the date, which leaves 19 for the name.
        out.Add(RowColour(top, player) == kLeaderColour ? "@X0C" : "@X0D");
        out.Add(kit::TrimRight(player.Name.Text()));
        out.TabTo(24);
        out.Add(player.LastPlayed.Text());
        out.TabTo(37);
        out.Add(kit::NumberText(player.PlayedMonth));
        out.TabTo(45);
        out.Add(FormatAverage(player.MonthKivo));
        out.TabTo(53);
        out.Add(kit::NumberText(player.BestScore));
        out.TabTo(64);
        out.Add(kit::NumberText(player.PlayedTotal));
        out.TabTo(74);
        out.Add(FormatAverage(player.AllTimeKivo));
        out.EndLine();
    }
}

}  // namespace

std::string BulletinText(const StatsHeader& header, const TopTen& allTime, const TopTen& month) {
    BulletinWriter out;
    WriteTable(out, "*** All-Time Kivo Hall of Fame ***", header, allTime);
    // The pause has to stand between the tables, because the second one opens with @CLS@ and would
    // wipe the first unread.
    out.EndLine();
    out.Line("@MORE@");
    WriteTable(out, "*** This Month's Kivo Hall of Fame ***", header, month);
    return std::move(out).Text();
}

void WriteBulletin(kit::Door& door, Stats& stats) {
    kit::DoorPrint(door, "", 0, 1, 0);
    kit::DoorPrint(door, "Updating Bulletin...", 0, 0, 15);
    const TopTen allTime = AllTimeTopTen(stats);
    const TopTen month = MonthTopTenOf(stats);
    // Must come before BulletinText, which takes the last month's line from stats.Header.
    ReadHeader(stats);
    const kit::Written written =
        ReplaceThroughTemporary(kBulletinName, BulletinText(stats.Header, allTime, month));
    if (!written) FileFailure(door, stats.File.Stage, "Error writing " + written.Why);
}

}  // namespace kv
