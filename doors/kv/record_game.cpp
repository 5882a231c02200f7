#include "doors/kv/record_game.h"

#include <cmath>
#include <optional>
#include <string>

#include "doors/kv/month_rollover.h"
#include "doors/kv/number_forms.h"
#include "doors/kv/press_any_key.h"
#include "doors/kv/rank_move.h"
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

// The caller's record as the file holds it, brought to today; a fresh one
// for a caller not in the file.
PlayerRecord OnFile(kit::Door& door, Stats& stats, int number) {
    PlayerRecord me;
    if (number != 0) {
        me = DecodePlayer(stats.File.Read(number));
    } else {
        me.Name = door.Session.UserName;
    }
    const std::string today = Today(door);
    if (me.LastPlayed.Text() != today) {
        me.PlayedToday = 0;
        me.LastPlayed = today;
    }
    return me;
}

void AddGame(Stats& stats, PlayerRecord& me, int score) {
    ++me.PlayedToday;
    ++me.PlayedTotal;
    ++me.PlayedMonth;
    if (me.BestScore < score) {
        me.BestScore = static_cast<std::int16_t>(score);
        stats.BestGame = true;
    }
    me.MonthKivo = WithScore(me.MonthKivo, me.PlayedMonth, score);
    me.AllTimeKivo = WithScore(me.AllTimeKivo, me.PlayedTotal, score);
}

// The whole file sorted again, for a file found out of order around the
// move; the caller's record, already written at `at`, is among them. The
// new order is built outside the whole-file lock, which is taken only to see
// that no other node wrote meanwhile and to write it. The caller's new
// record number.
int ResortWhole(kit::Door& door, Stats& stats, int at) {
    for (;;) {
        const std::string records = stats.File.ReadRecords(2, stats.N - 1);
        Journal journal;
        journal.First = 2;
        journal.Bytes = RankSortRecords(records, stats.N, RankKey::AllTime);
        const RecordLock whole = stats.File.LockWholeForGame();
        if (stats.File.ReadRecords(2, stats.N - 1) != records) continue;
        const Journal now = stats.File.JournalFor(Journal::Kind::Records);
        journal.LengthBefore = now.LengthBefore;
        journal.HeaderBefore = now.HeaderBefore;
        stats.File.WriteJournalled(journal);
        for (int r = 2; r <= stats.N; ++r) {
            const auto from = static_cast<std::size_t>(r - 2) * kRecordSize;
            if (IsCallersRecord(std::string_view(journal.Bytes).substr(from, kRecordSize),
                                door.Session.UserName)) {
                return r;
            }
        }
        return at;
    }
}

// A failure of kv.dat from here to End() costs the caller the game, and is
// told so.
class GameStage {
public:
    explicit GameStage(StatsFile& file) : file_(file), before_(file.Stage) {
        file_.Stage = FailureStage::Game;
    }
    ~GameStage() { End(); }
    GameStage(const GameStage&) = delete;
    GameStage& operator=(const GameStage&) = delete;

    void End() { file_.Stage = before_; }

private:
    StatsFile& file_;
    FailureStage before_;
};

}  // namespace

GameOutcome RecordGame(kit::Door& door, Stats& stats, int score) {
    GameStage stage(stats.File);
    RecordLock gate = stats.File.LockGameGate();
    // A month the calendar has left is closed first: the game counts in the
    // new one, and the records show another node's close as it is on file.
    ReadHeader(stats);
    if (stats.Header.StatsMonth != CurrentMonth(door)) {
        const RecordLock whole = stats.File.LockWholeForGame();
        CloseMonth(door, stats);
    }
    TakeRecordCount(stats);

    const int found = LocatePlayerRecord(door, stats);
    PlayerRecord me = OnFile(door, stats, found);
    GameOutcome outcome{me.MonthKivo, me.AllTimeKivo, found != 0 ? found - 1 : stats.N, 0};
    AddGame(stats, me, score);

    // A caller new to the file comes in after the last record.
    const int at = found != 0 ? found : stats.N + 1;
    if (found == 0) ++stats.N;
    const std::string changed = Encode(me);
    const RecordReader read = [&](int first, int count) {
        return stats.File.ReadRecords(first, count);
    };
    const std::optional<float> oldAverage =
        found != 0 ? std::optional<float>(outcome.OldAllTimeKivo) : std::nullopt;
    int number = at;
    const PassedRun run = FindPassedRun(read, stats.N, at, oldAverage, changed);
    RecordLock passed = stats.File.LockRecordsForGame(run.First, run.Last);
    if (const std::optional<RankMove> move = MoveOverRun(read, stats.N, at, run, changed)) {
        Journal journal = stats.File.JournalFor(Journal::Kind::Records);
        journal.First = move->First;
        journal.Bytes = move->Records;
        stats.File.WriteJournalled(journal);
        number = move->NewNumber;
    } else {
        passed.Release();
        {
            const RecordLock whole = stats.File.LockWholeForGame();
            Journal journal = stats.File.JournalFor(Journal::Kind::Records);
            journal.First = at;
            journal.Bytes = changed;
            stats.File.WriteJournalled(journal);
        }
        number = ResortWhole(door, stats, at);
    }
    passed.Release();
    gate.Release();
    stage.End();

    stats.Caller = me;
    stats.RecordNumber = number;
    stats.Rank = number - 1;
    outcome.NewRank = stats.Rank;
    stats.File.Reopen();
    return outcome;
}

void ShowGameReport(kit::Door& door, Stats& stats, const GameOutcome& outcome) {
    kit::DoorSession& s = door.Session;
    kit::ClearScreen(door);
    kit::MorePrompt(door, 2);
    kit::CentreNext(door, s.UserName);
    kit::DoorPrint(door, kit::UpperCase(s.UserName), 0, 1, 9);

    kit::MorePrompt(door, 2);
    PrintCentred(door, ChangeLine("monthly", outcome.OldMonthKivo, stats.Caller.MonthKivo), 1, 13);
    kit::MorePrompt(door, 2);
    PrintCentred(door, ChangeLine("total", outcome.OldAllTimeKivo, stats.Caller.AllTimeKivo), 1,
                 14);

    kit::MorePrompt(door, 2);
    const std::string players = " of" + kit::NumberText(stats.N - 1) + ".";
    const std::string rankLine = outcome.NewRank == outcome.OldRank
                                     ? "Your rank remains" + OrdinalText(outcome.OldRank) + players
                                     : "Your rank went from" + OrdinalText(outcome.OldRank) +
                                           " to" + OrdinalText(outcome.NewRank) + players;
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
