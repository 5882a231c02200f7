// Configuration line 11 "Y": the caller first sees the notes waiting under
// the caller's own number, once, as the board shows them, and they are kept
// aside; a node delivering at the same moment loses no note.

#include "doors/ft/waiting_notes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "doors/ft/deliver.h"
#include "kit/platform/os/shared_file.h"
#include "tests/doors/ft/ft_board.h"

namespace ft {
namespace {

using testing::BoardSetup;
using testing::FtBoard;
using testing::UserRecordBytes;

constexpr const char* kNote = "@X1EA note for you\r\n";

bool Shows(const FtBoard& board, const std::string& text) {
    return board.Screen().find(text) != std::string::npos;
}

// The showing, as the door does it at start, for the caller numbered so.
void ShowNotes(FtBoard& board, int callerNumber, float graphics = 1) {
    board.t.StartLocal(graphics);
    FtState state = board.State();
    state.CallerNumber = callerNumber;
    EXPECT_FALSE(board.t.Run([&] { ShowWaitingNotes(board.t.door, state); }))
        << "the showing asked for a key";
}

// The file of the data directory locked whole by another node, as while it
// delivers or shows notes.
std::optional<kit::SharedFile> HeldByAnotherNode(const FtBoard& board, const std::string& name) {
    std::optional<kit::SharedFile> file = kit::SharedFile::Open(board.DataDir + "/" + name);
    EXPECT_TRUE(file && file->Lock(0, 0) == kit::FileResult::Ok) << name;
    return file;
}

// The whole program: the menu answered with Enter. Record 1 is the caller
// (the caller file gives no number: found by name).
std::unique_ptr<FtBoard> RunWithLineEleven(const std::optional<std::string>& line) {
    auto board = std::make_unique<FtBoard>(BoardSetup{.ShowNotes = line});
    board->WriteUsers({UserRecordBytes("John Smith")});
    board->Write("1.bbs", kNote);
    EXPECT_EQ(board->RunProgram({"\r"}), 0);
    return board;
}

TEST(WaitingNotes, OnlyLineElevenYShowsThemAndAnythingElseKeepsTheDoorAsItWas) {
    const std::string asItWas = RunWithLineEleven(std::nullopt)->Screen();
    for (const std::string line : {"", "N", "YES", "1"}) {
        const auto board = RunWithLineEleven(line);
        EXPECT_EQ(board->Screen(), asItWas) << "line 11 '" << line << "'";
        EXPECT_EQ(board->Read("1.bbs"), kNote) << line;
        EXPECT_FALSE(board->Read("1.seen.bbs")) << line;
    }
    for (const std::string line : {"Y", "y", " Y "}) {
        const auto board = RunWithLineEleven(line);
        EXPECT_FALSE(board->Read("1.bbs")) << line;
        EXPECT_EQ(board->Read("1.seen.bbs"), kNote) << line;
    }
}

TEST(WaitingNotes, AreShownOnceWithTheirColoursAndKeptAside) {
    FtBoard board;
    board.Write("5.seen.bbs", "notes seen before\r\n");
    board.Write("5.bbs", kNote);
    ShowNotes(board, 5);
    ASSERT_TRUE(Shows(board, "A note for you")) << board.Screen();
    EXPECT_FALSE(Shows(board, "@X"));
    const int row = [&] {
        for (int r = 1; r <= 23; ++r)
            if (board.t.Row(r) == "A note for you") return r;
        return 0;
    }();
    ASSERT_NE(row, 0);
    EXPECT_EQ(board.t.Attribute(row, 1), 0x1E);
    EXPECT_FALSE(board.Read("5.bbs"));
    EXPECT_EQ(board.Read("5.seen.bbs"), kNote);

    const std::string before = board.Screen();
    ShowNotes(board, 5);
    EXPECT_EQ(board.Screen(), before) << "shown twice";
    EXPECT_EQ(board.Read("5.seen.bbs"), kNote);
}

// With coloured delivery an ANSI caller sees n.ans and others n.bbs, or
// whichever there is; both are kept aside, and no file is left empty.
TEST(WaitingNotes, WithColouredDeliveryTheCallersKindOfFileIsShown) {
    const struct {
        float graphics;
        bool plain, coloured;  // which files wait
        std::string shown;
    } cases[] = {
        {1, true, true, "COLOURED"},
        {0, true, true, "PLAIN"},
        {0, false, true, "COLOURED"},
        {1, true, false, "PLAIN"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown + " to graphics " + std::to_string(c.graphics));
        FtBoard board(BoardSetup{.DeliveryKind = "YES"});
        if (c.plain) board.Write("5.bbs", "PLAIN\r\n");
        if (c.coloured) board.Write("5.ans", "@X0ECOLOURED\r\n");
        ShowNotes(board, 5, c.graphics);
        EXPECT_TRUE(Shows(board, c.shown)) << board.Screen();
        EXPECT_FALSE(Shows(board, c.shown == "PLAIN" ? "COLOURED" : "PLAIN")) << board.Screen();
        EXPECT_FALSE(board.Read("5.bbs"));
        EXPECT_FALSE(board.Read("5.ans"));
        EXPECT_EQ(board.Read("5.seen.bbs").has_value(), c.plain);
        EXPECT_EQ(board.Read("5.seen.ans").has_value(), c.coloured);
    }
}

TEST(WaitingNotes, WithoutANumberFromTheDropFileTheCallerIsFoundByName) {
    FtBoard board;
    board.WriteUsers({UserRecordBytes("Jane Doe"), UserRecordBytes("JOHN SMITH")});
    board.Write("1.bbs", "For Jane\r\n");
    board.Write("2.bbs", "For John\r\n");
    ShowNotes(board, 0);
    EXPECT_TRUE(Shows(board, "For John")) << board.Screen();
    EXPECT_FALSE(Shows(board, "For Jane"));
    EXPECT_EQ(board.Read("1.bbs"), "For Jane\r\n");
}

TEST(WaitingNotes, AnEmptyFileShowsNothingAndStays) {
    FtBoard board;
    board.Write("5.bbs", "");
    ShowNotes(board, 5);
    EXPECT_EQ(board.Read("5.bbs"), "");
    EXPECT_FALSE(board.Read("5.seen.bbs"));
}

// Another node holds the file for a minute and more: the notes wait for
// the next call, untouched.
TEST(WaitingNotes, ANodeThatKeepsTheFileLockedLeavesThemWaiting) {
    FtBoard board;
    board.Write("5.bbs", kNote);
    std::optional<kit::SharedFile> other = HeldByAnotherNode(board, "5.bbs");
    ShowNotes(board, 5);
    EXPECT_FALSE(Shows(board, "A note for you"));
    EXPECT_EQ(board.Read("5.bbs"), kNote);
    EXPECT_FALSE(board.Read("5.seen.bbs"));
}

// A node in the middle of delivering holds the file: the showing waits for
// it, then shows and keeps the note just delivered with the others.
TEST(WaitingNotes, ANoteDeliveredWhileTheyAreShownIsShownWithThem) {
    FtBoard board;
    board.Write("5.bbs", kNote);
    std::optional<kit::SharedFile> other = HeldByAnotherNode(board, "5.bbs");
    board.t.os.onWait = [&] {
        if (!other) return;
        ASSERT_EQ(other->Write(other->Length(), "The latest note\r\n"), kit::FileResult::Ok);
        other.reset();
    };
    ShowNotes(board, 5);
    EXPECT_TRUE(Shows(board, "The latest note")) << board.Screen();
    EXPECT_EQ(board.Read("5.seen.bbs"), std::string(kNote) + "The latest note\r\n");
    EXPECT_FALSE(board.Read("5.bbs"));
}

// A node showing the notes holds the file while it moves it aside: a
// delivery waits for it and then goes to the new file, not into the notes
// already shown.
TEST(WaitingNotes, ANoteDeliveredWhileTheyAreKeptAsideWaitsForTheNextCall) {
    FtBoard board;
    board.t.StartLocal();
    board.Write("5.bbs", "Shown already\r\n");
    std::optional<kit::SharedFile> showing = HeldByAnotherNode(board, "5.bbs");
    const auto keepAside = [&] {
        if (!showing) return;
        std::filesystem::rename(board.DataDir + "/5.bbs", board.DataDir + "/5.seen.bbs");
        showing.reset();
    };
    board.t.os.onWait = keepAside;
    FtState state = board.State();
    Message message;
    message.Slot(1) = "Hello Jane";
    Delivery delivery = Delivery::Undelivered;
    board.t.Run([&] {
        delivery = DeliverMessage(board.t.door, state, message, {"Jane Doe", 5}, "Tom", ".bbs");
    });
    keepAside();  // where the delivery did not wait
    EXPECT_EQ(delivery, Delivery::Delivered);
    EXPECT_EQ(board.Read("5.seen.bbs"), "Shown already\r\n");
    EXPECT_NE(board.Read("5.bbs").value_or("").find("Hello Jane"), std::string::npos);
}

}  // namespace
}  // namespace ft
