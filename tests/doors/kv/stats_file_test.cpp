// The re-sort's journal: the new order is on file whole before kv.dat is
// rewritten, and a journal a dead node left behind is finished by the next
// node to use the file.

#include "doors/kv/stats_file.h"

#include <gtest/gtest.h>

#include <filesystem>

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

    kit::testing::TestDoor t;
    kit::testing::TempDir dir;
    StatsFile file{t.door};
    const std::string header = HeaderBytes(0, 12, "NONE");
    const std::string ann = PlayerBytes({"ANN", "12-01-2026", 1, 3, 3, 100, 80, 80});
    const std::string bob = PlayerBytes({"BOB", "12-02-2026", 1, 2, 2, 90, 85, 85});
};

TEST_F(StatsFileJournal, AResortGoesInWholeAndLeavesNoJournal) {
    dir.WriteFile("kv.dat", header + ann + bob);
    Open();
    const RecordLock whole = file.LockWhole();
    file.WriteResorted(bob + ann);
    EXPECT_EQ(dir.ReadFile("kv.dat"), header + bob + ann);
    EXPECT_FALSE(JournalLeft());
}

// The node died after ANN's record had been written over BOB's: ANN twice,
// BOB gone, until the journal is finished.
TEST_F(StatsFileJournal, ADeadNodesResortIsFinishedBeforeTheFileIsUsed) {
    dir.WriteFile("kv.dat", header + ann + ann);
    dir.WriteFile("kv.dat.jnl", header + bob + ann);
    Open();
    EXPECT_EQ(file.Read(3), ann);
    EXPECT_EQ(dir.ReadFile("kv.dat"), header + bob + ann);
    EXPECT_FALSE(JournalLeft());
}

TEST_F(StatsFileJournal, AJournalThatDoesNotFitTheFileIsOnlyRemoved) {
    const struct {
        const char* what;
        std::string journal;
    } cases[] = {
        {"another header", HeaderBytes(0, 11, "ANN") + bob + ann},
        {"another length", header + bob + ann + ann},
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

}  // namespace
}  // namespace kv
