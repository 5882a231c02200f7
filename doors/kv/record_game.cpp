#include "doors/kv/record_game.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "doors/kv/number_forms.h"
#include "doors/kv/press_any_key.h"
#include "doors/kv/rank_sort.h"
#include "kit/base/number_text.h"
#include "kit/base/text.h"
#include "kit/terminal/output.h"

namespace kv {
namespace {

// The running average after one more score: in double, stored as single.
float WithScore(float average, int count, int score) {
    const double m = count;
    return static_cast<float>((m - 1) / m * average + score / m);
}

// "Your <which> Kivo increased by 1.234." with the change cut to thousandths.
std::string ChangeLine(const char* which, float oldAverage, float newAverage) {
    const double change = std::trunc((static_cast<double>(newAverage) - oldAverage) * 1000) / 1000;
    return std::string("Your ") + which + " Kivo " + (change >= 0 ? "increased" : "decreased") +
           " by" + kit::NumberText(static_cast<float>(std::fabs(change))) + ".";
}

void PrintCentred(kit::Door& door, const std::string& text, float lineEnds, float colour) {
    kit::CentreNext(door, text);
    kit::DoorPrint(door, text, 0, lineEnds, colour);
}

// Sorts kv.dat by the all-time average under the whole-file lock; the rank
// the caller's record came to.
int ResortFile(kit::Door& door, Stats& stats) {
    int newRank = stats.RecordNumber - 1;
    RecordLock whole = stats.File.LockWhole();
    // Under the lock the file holds every node's appends: all of them are sorted.
    TakeRecordCount(stats);
    LoadRankTable(stats);
    RankSort(stats.RankTable, stats.N, RankKey::AllTime);
    std::string records;
    records.reserve(kRecordSize * static_cast<std::size_t>(std::max(stats.N - 1, 0)));
    for (int r = 2; r <= stats.N; ++r) {
        if (IsCallersRecord(stats.RankTable[r], door.Session.UserName)) newRank = r - 1;
        records += Encode(stats.RankTable[r]);
    }
    // Through the journal: a node that stops half-way leaves the old order
    // or the new one to be finished.
    if (!records.empty()) stats.File.WriteResorted(records);
    whole.Release();
    stats.File.Reopen();
    return newRank;
}

}  // namespace

void RecordGame(kit::Door& door, Stats& stats, int score) {
    PlayerPlace place = LocatePlayerRecord(door, stats);
    PlayerRecord& me = stats.Caller;
    ++me.PlayedToday;
    ++me.PlayedTotal;
    ++me.PlayedMonth;
    if (me.BestScore < score) {
        me.BestScore = static_cast<std::int16_t>(score);
        stats.BestGame = true;
    }
    const float oldMonth = me.MonthKivo, oldAllTime = me.AllTimeKivo;
    me.MonthKivo = WithScore(oldMonth, me.PlayedMonth, score);
    me.AllTimeKivo = WithScore(oldAllTime, me.PlayedTotal, score);
    stats.File.Write(place.RecordNumber, Encode(me));
    stats.RecordNumber = place.RecordNumber;
    place.Lock.Release();

    ShowGameReport(door, stats, oldMonth, oldAllTime);
}

void ShowGameReport(kit::Door& door, Stats& stats, float oldMonthKivo, float oldAllTimeKivo) {
    kit::DoorSession& s = door.Session;
    kit::ClearScreen(door);
    kit::MorePrompt(door, 2);
    kit::CentreNext(door, s.UserName);
    kit::DoorPrint(door, kit::UpperCase(s.UserName), 0, 1, 9);

    kit::MorePrompt(door, 2);
    PrintCentred(door, ChangeLine("monthly", oldMonthKivo, stats.Caller.MonthKivo), 1, 13);
    kit::MorePrompt(door, 2);
    PrintCentred(door, ChangeLine("total", oldAllTimeKivo, stats.Caller.AllTimeKivo), 1, 14);

    const int oldRank = stats.RecordNumber - 1;
    const int newRank = ResortFile(door, stats);
    kit::MorePrompt(door, 2);
    const std::string players = " of" + kit::NumberText(stats.N - 1) + ".";
    const std::string rankLine =
        newRank == oldRank
            ? "Your rank remains" + OrdinalText(oldRank) + players
            : "Your rank went from" + OrdinalText(oldRank) + " to" + OrdinalText(newRank) + players;
    stats.Rank = newRank;
    stats.RecordNumber = newRank + 1;
    PrintCentred(door, rankLine, 1, 10);
    kit::MorePrompt(door, 2);

    if (stats.BestGame) {
        PrintCentred(door, "That was your best game yet!", 1, 15);
        kit::MorePrompt(door, 2);
        stats.BestGame = false;
    }
    PressAnyKey(door, 11, 0);
}

}  // namespace kv
