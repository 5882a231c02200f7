// The journal: what a node is about to do to kv.dat is on file whole before
// kv.dat is rewritten, and a journal a dead node left behind is finished by
// the next node to use the file, which also clears dead nodes' temporaries.

#include "doors/kv/stats_file.h"

#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>

#include "doors/kv/temp_files.h"
#include "tests/doors/kv/kv_test_support.h"
#include "tests/support/test_door.h"

namespace kv {
namespace {

using testing::HeaderBytes;
using testing::PlayerBytes;

class StatsFileJournal : public ::testing::Test {
protected:
    void SetUp() override { t.StartLocal(1); }
    void Open() { file.Open(dir.Path("kv.dat").string()); }
    bool JournalLeft() const { return std::filesystem::exists(dir.Path("kv.dat.jnl")); }
    // The journal of a run of records as a node writes it for the file as it is.
    std::string RecordsJournal(const std::string& before, int first, const std::string& bytes) {
        Journal journal;
        journal.LengthBefore = static_cast<std::int64_t>(before.size());
        journal.HeaderBefore = before.substr(0, 46);
        journal.First = first;
        journal.Bytes = bytes;
        return EncodeJournal(journal);
    }

    kit::testing::TestDoor t;
    kit::testing::TempDir dir;
    StatsFile file{t.door};
    const std::string header = HeaderBytes(0, 12, "NONE");
    const std::string ann = PlayerBytes({"ANN", "12-01-2026", 1, 3, 3, 100, 80, 80});
    const std::string bob = PlayerBytes({"BOB", "12-02-2026", 1, 2, 2, 90, 85, 85});
};

TEST_F(StatsFileJournal, AMoveGoesInWholeAndLeavesNoJournal) {
    dir.WriteFile("kv.dat", header + ann + bob);
    Open();
    const RecordLock whole = file.LockWhole();
    Journal journal = file.JournalFor(Journal::Kind::Records);
    journal.First = 2;
    journal.Bytes = bob + ann;
    file.WriteJournalled(journal);
    EXPECT_EQ(dir.ReadFile("kv.dat"), header + bob + ann);
    EXPECT_FALSE(JournalLeft());
}

// A month closed behind the gate gives up the whole file, not the gate:
// another node's game still waits for it.
TEST_F(StatsFileJournal, TheWholeFileGivenUpBehindTheGateKeepsTheGate) {
    dir.WriteFile("kv.dat", header + ann + bob);
    Open();
    std::optional<kit::SharedFile> other = kit::SharedFile::Open(dir.Path("kv.dat").string());
    ASSERT_TRUE(other);
    // The gate lies past the records.
    const std::int64_t pastTheRecords = 3 * 46;
    RecordLock gate = file.LockGameGate();
    file.LockWholeForGame().Release();
    EXPECT_EQ(other->Lock(0, pastTheRecords), kit::FileResult::Ok);
    other->Unlock(0, pastTheRecords);
    EXPECT_EQ(other->Lock(pastTheRecords, 0), kit::FileResult::Denied);
    gate.Release();
    EXPECT_EQ(other->Lock(pastTheRecords, 0), kit::FileResult::Ok);
}

// The node died after ANN's record had been written over BOB's: ANN twice,
// BOB gone, until the journal is finished.
TEST_F(StatsFileJournal, ADeadNodesMoveIsFinishedBeforeTheFileIsUsed) {
    dir.WriteFile("kv.dat", header + ann + ann);
    dir.WriteFile("kv.dat.jnl", RecordsJournal(header + bob + ann, 2, bob + ann));
    Open();
    EXPECT_EQ(file.Read(3), ann);
    EXPECT_EQ(dir.ReadFile("kv.dat"), header + bob + ann);
    EXPECT_FALSE(JournalLeft());
}

// A move that made the file longer, cut short on its way (a disk that
// filled, a node killed in the write): kv.dat ends in part of a record, a
// length neither before nor after the move, and the journal puts it right.
TEST_F(StatsFileJournal, AMoveTornOnItsWayIsFinished) {
    for (const std::size_t torn : {std::size_t{1}, std::size_t{2}, std::size_t{45}}) {
        dir.WriteFile("kv.dat", header + bob + ann.substr(0, torn));
        dir.WriteFile("kv.dat.jnl", RecordsJournal(header + ann, 2, bob + ann));
        Open();
        EXPECT_EQ(file.Read(3), ann) << torn;
        EXPECT_EQ(dir.ReadFile("kv.dat"), header + bob + ann) << torn;
        EXPECT_FALSE(JournalLeft()) << torn;
        file.Close();
    }
}

TEST_F(StatsFileJournal, AJournalThatDoesNotFitTheFileIsOnlyRemoved) {
    const struct {
        const char* what;
        std::string journal;
    } cases[] = {
        {"another header", RecordsJournal(HeaderBytes(0, 11, "ANN") + ann + bob, 2, bob + ann)},
        {"another length", RecordsJournal(header + ann + bob + ann, 2, bob + ann)},
        {"not a journal", header + bob + ann},
    };
    for (const auto& c : cases) {
        dir.WriteFile("kv.dat", header + ann + bob);
        dir.WriteFile("kv.dat.jnl", c.journal);
        Open();
        EXPECT_EQ(file.Read(2), ann) << c.what;
        EXPECT_EQ(dir.ReadFile("kv.dat"), header + ann + bob) << c.what;
        EXPECT_FALSE(JournalLeft()) << c.what;
        file.Close();
    }
}

// A month's close killed half-way: the first record cleared, the second not,
// the header still the old month's.
TEST_F(StatsFileJournal, AMonthHalfClosedIsFinished) {
    const std::string annCleared = PlayerBytes({"ANN", "12-01-2026", 1, 3, 0, 100, 0, 80});
    const std::string bobCleared = PlayerBytes({"BOB", "12-02-2026", 1, 2, 0, 90, 0, 85});
    const std::string january = HeaderBytes(85, 1, "BOB");
    Journal journal;
    journal.What = Journal::Kind::Month;
    journal.LengthBefore = 3 * 46;
    journal.HeaderBefore = header;
    journal.Bytes = january;
    dir.WriteFile("kv.dat", header + annCleared + bob);
    dir.WriteFile("kv.dat.jnl", EncodeJournal(journal));
    Open();
    EXPECT_EQ(file.Read(1), january);
    EXPECT_EQ(dir.ReadFile("kv.dat"), january + annCleared + bobCleared);
    EXPECT_FALSE(JournalLeft());
}

// Temporaries of the journal and the bulletin: a dead node's (no lock on
// it, written a while ago) go when a journal is finished; a living node's
// stay.
TEST_F(StatsFileJournal, FinishingAJournalRemovesDeadNodesTemporaries) {
    const kv::testing::InDirectory here(dir.Path().string());
    const auto old = std::filesystem::file_time_type::clock::now() - std::chrono::minutes(5);
    for (const char* name :
         {"kv.dat.jnl.4711", "kv.dat.jnl.Ab3xQz", "kvrank.blt.4712", "kv.dat.jnl.alive"}) {
        dir.WriteFile(name, "half a file");
        std::filesystem::last_write_time(dir.Path(name), old);
    }
    std::optional<kit::SharedFile> alive =
        kit::SharedFile::Open(dir.Path("kv.dat.jnl.alive").string());
    ASSERT_EQ(alive->Lock(0, 0), kit::FileResult::Ok);
    dir.WriteFile("kvrank.blt", "the bulletin");

    dir.WriteFile("kv.dat", header + ann + ann);
    dir.WriteFile("kv.dat.jnl", RecordsJournal(header + bob + ann, 2, bob + ann));
    Open();
    file.Read(2);
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(dir.Path()))
        left.push_back(entry.path().filename().string());
    std::sort(left.begin(), left.end());
    EXPECT_EQ(left, (std::vector<std::string>{"kv.dat", "kv.dat.jnl.alive", "kvrank.blt"}));
}

}  // namespace
}  // namespace kv
