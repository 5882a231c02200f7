// kvrank.blt: both top-ten tables with the board's codes, columns counted
// over every character of the file's line.

#include "doors/kv/bulletin.h"

#include <gtest/gtest.h>

#include "tests/doors/kv/kv_test_support.h"

namespace kv {
namespace {

using testing::Blanks;

const std::string kRule = "@X06" + std::string(79, '\xCD') + "\r\n";
const std::string kHeadings =
    "@X02                      Last     Games   Kivo     Best     Overall   Overall   \r\n"
    "@X02  Name               Played   /Month  /Month    Game      Games      Kivo    \r\n";

// The counts are taken as int so that the cases can pass plain numbers; the casts narrow them to
// the record's 16 bits.
PlayerRecord Record(const char* name, int month, float monthKivo, int best, int total,
                    float allTime) {
    PlayerRecord player;
    player.Name = name;
    // The same date for all players lets a test count table lines by searching for it.
    player.LastPlayed = "12-01-2026";
    player.PlayedMonth = static_cast<std::int16_t>(month);
    player.BestScore = static_cast<std::int16_t>(best);
    player.PlayedTotal = static_cast<std::int16_t>(total);
    player.MonthKivo = monthKivo;
    player.AllTimeKivo = allTime;
    return player;
}

StatsHeader Header() {
    StatsHeader header;
    header.LastMonthKivo = 38.5f;
    header.StatsMonth = 12;
    header.Leader = "BOB";
    return header;
}

// The bulletin of kv.dat's players, in the file's order (all-time, best
// first), each table's ten taken as the door takes them.
std::string BulletinOf(const std::vector<PlayerRecord>& players) {
    const TopTen allTime(players.begin(),
                         players.begin() + std::min<std::size_t>(players.size(), kTopPlayers));
    MonthTopTen month;
    for (const PlayerRecord& player : players)
        month.Add(Encode(player));
    return BulletinText(Header(), allTime, month.Players());
}

// "Last Month's Kivo:   38.5  BOB  " is 32 long: (79 - 32) / 2 = 23.5, a
// half to the even 24.
const std::string kLastMonth = Blanks(24) + "@X0ELast Month's Kivo:   38.5  BOB  \r\n";

// The caller gives the blanks that centre the title in 79 columns. The all-time title is 34 long,
// (79 - 34) / 2 = 22.5, and the other is 38 long, 20.5; both halves go to the even number, 22 and
// 20.
std::string Top(const std::string& title, int blanks) {
    return "@CLS@@X0B" + Blanks(blanks) + title + "\r\n" + kRule + kLastMonth + kHeadings + kRule;
}
const std::string kAllTimeTop = Top("*** All-Time Kivo Hall of Fame ***", 22);
const std::string kMonthTop = Top("*** This Month's Kivo Hall of Fame ***", 20);
const std::string kBetween = "\r\n@MORE@\r\n";

TEST(Bulletin, OnePlayerInBothTables) {
    const std::string line = "@X0CANN" + Blanks(16) + "12-01-2026" + Blanks(3) + " 3" + Blanks(6) +
                             "40.00" + Blanks(3) + " 59" + Blanks(8) + " 9" + Blanks(8) +
                             "41.50\r\n";
    EXPECT_EQ(BulletinOf({Record("ANN", 3, 40, 59, 9, 41.5f)}),
              kAllTimeTop + line + kBetween + kMonthTop + line);
}

TEST(Bulletin, ATwentyCharacterNameEndsTheLineBeforeTheDate) {
    // "@X0C" and the name fill columns 1 to 24 of the file: the tab to 24
    // goes to a new line.
    const std::string line = "@X0CBARTHOLOMEW MONTGOME\r\n" + Blanks(23) + "12-01-2026" +
                             Blanks(3) + " 0" + Blanks(6) + " 0" + Blanks(6) + " 684" + Blanks(7) +
                             " 1" + Blanks(8) + "684.0\r\n";
    EXPECT_EQ(BulletinOf({Record("BARTHOLOMEW MONTGOME", 0, 0, 684, 1, 684)}),
              kAllTimeTop + line + kBetween + kMonthTop + line);
}

TEST(Bulletin, LeadersByTheAllTimeAverageInBothTables) {
    const std::string text =
        BulletinOf({Record("ANN", 1, 10, 59, 5, 50), Record("BOB", 1, 30, 59, 5, 50),
                    Record("CY", 1, 20, 59, 5, 40), Record("DEE", 0, 0, 0, 0, 0)});
    const std::size_t more = text.find("@MORE@");
    ASSERT_NE(more, std::string::npos);
    const auto colours = [](const std::string& part) {
        std::string names;
        for (std::size_t at = part.find("@X0"); at != std::string::npos;
             at = part.find("@X0", at + 1)) {
            const char c = part[at + 3];
            if (c == 'C' || c == 'D') names += part.substr(at + 4, part.find(' ', at) - at - 4) + c;
        }
        return names;
    };
    // All-time: ANN and BOB tied at the top, CY below, DEE without a counted
    // game left out.
    EXPECT_EQ(colours(text.substr(0, more)), "ANNCBOBCCYD");
    // This month: BOB first; CY's all-time average differs from BOB's.
    EXPECT_EQ(colours(text.substr(more)), "BOBCCYDANNC");
}

TEST(Bulletin, AtMostTenPlayersATable) {
    std::vector<PlayerRecord> players;
    for (int i = 14; i >= 1; --i) {
        players.push_back(
            Record(("P" + std::to_string(i)).c_str(), 1, 30.0f + i, 59, 1, 30.0f + i));
    }
    const std::string text = BulletinOf(players);
    int lines = 0;
    for (std::size_t at = text.find("12-01-2026"); at != std::string::npos;
         at = text.find("12-01-2026", at + 1)) {
        ++lines;
    }
    EXPECT_EQ(lines, 20);
    EXPECT_NE(text.find("@X0CP14 "), std::string::npos);
    EXPECT_EQ(text.find("@X0DP4 "), std::string::npos);  // eleventh of both orders
    EXPECT_NE(text.find("@X0DP5 "), std::string::npos);
}

}  // namespace
}  // namespace kv
