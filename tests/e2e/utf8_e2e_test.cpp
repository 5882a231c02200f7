// Callers whose terminals speak UTF-8 (UTF8): the doors on standard I/O as a
// board runs them, what they send read back through a UTF-8 terminal
// emulator; what the caller types in UTF-8 lands in the files as CP437.

#include <gtest/gtest.h>

#include <string>

#include "kit/base/utf8.h"
#include "tests/doors/kv/peg_moves.h"
#include "tests/support/pipe_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/vt_screen.h"

namespace kit::testing {
namespace {

const std::string kSamples = std::string(DOORKIT_SOURCE_DIR) + "/samples";
constexpr const char* kKivoMenu = "Your Choice [Enter = Quit] ( )?";

// A caller on the sample board (node 1, through a DOOR32.SYS where the
// door's configuration looks for its drop file): keys typed when a text has
// come, everything the door sent kept.
class Utf8Caller {
public:
    Utf8Caller(const std::string& door, const std::string& config) {
        board_.CopyTree(kSamples);
        board_.WriteFile(door + "/DOOR.SYS",
                         "2\r\n0\r\n38400\r\nLantern Hill\r\n1\r\nDan Smith\r\n"
                         "Dan\r\n10\r\n60\r\n1\r\n1\r\n");
        door_.emplace(Command{.Argv = {std::string(DOORKIT_BIN_DIR) + "/" + door,
                                       door + "/" + config, "DOOR32", "STDIO", "UTF8"},
                              .WorkDir = board_.Path().string()});
    }

    // Waits for the text in what the door sends, then types the keys.
    bool Answer(std::string_view text, std::string_view keys) {
        const std::optional<std::string> part = door_->ReadUntil(text);
        if (!part) return false;
        received_ += *part;
        return door_->Write(keys);
    }
    // Everything the door sent, once it has ended.
    std::optional<ExitStatus> Leave() {
        received_ += door_->ReadAll();
        return door_->WaitExit();
    }

    // The screen of a UTF-8 terminal that, like a BBS caller's terminal
    // program, clears for a form feed.
    void Show(VtScreen& screen) const {
        std::string bytes;
        for (char c : received_)
            bytes += c == '\f' ? std::string("\x1b[H\x1b[2J") : std::string(1, c);
        screen.Feed(bytes);
    }
    // True when every byte the door sent belongs to a whole UTF-8 character.
    bool AllUtf8() const {
        std::string_view bytes = received_;
        while (!bytes.empty()) {
            const Utf8Char c = DecodeUtf8(bytes);
            if (c.Status != Utf8Status::Complete) return false;
            bytes.remove_prefix(c.Length);
        }
        return true;
    }
    std::string Buffered() const { return received_ + door_->Buffered(); }
    std::optional<std::string> File(const std::string& name) const { return board_.ReadFile(name); }

private:
    TempDir board_;
    std::optional<PipeProcess> door_;
    std::string received_;
};

TEST(Utf8Caller, GetsTheKivoBoardAsUnicode) {
    Utf8Caller caller("kv", "kv.cfg");
    ASSERT_TRUE(caller.Answer(kKivoMenu, "1")) << caller.Buffered();
    // The board is drawn once the cursor rests on the centre hole.
    ASSERT_TRUE(caller.Answer("\x1b[10;40f", "")) << caller.Buffered();
    {
        VtScreen screen;
        caller.Show(screen);
        // Pegs (CP437 233) in the holes of the cross, the frame in double lines.
        for (int row = 1; row <= 7; ++row) {
            for (int column = 3; column <= 5; ++column) {
                if (row == 4 && column == 4) continue;
                EXPECT_EQ(screen.Cell(2 + 2 * row, 24 + 4 * column).CodePoint, U'Θ')
                    << row << "," << column << "\n"
                    << screen.Text();
            }
        }
        EXPECT_EQ(screen.Row(3), std::string(33, ' ') + "╔═══════════╗                Score")
            << screen.Text();
        EXPECT_EQ(screen.Cell(5, 34).CodePoint, U'║');
    }

    ASSERT_TRUE(caller.Answer("", kv::testing::JumpKeys(kv::testing::FirstJumps(1)) + "Q"));
    ASSERT_TRUE(caller.Answer(kKivoMenu, "\r")) << caller.Buffered();
    EXPECT_EQ(caller.Leave(), ExitStatus::Exited(0));
    EXPECT_TRUE(caller.AllUtf8());
}

TEST(Utf8Caller, TypesAnAccentAndGetsTheFlitnoteBoxAsUnicode) {
    Utf8Caller caller("ft", "sysop.cfg");
    ASSERT_TRUE(caller.Answer("(Enter = Exit)", "1\r")) << caller.Buffered();
    ASSERT_TRUE(caller.Answer("Use Your Alias?", "\r")) << caller.Buffered();
    ASSERT_TRUE(caller.Answer(" 1: ", "jane doe\r")) << caller.Buffered();
    ASSERT_TRUE(caller.Answer(" 2: ", "\r")) << caller.Buffered();
    ASSERT_TRUE(caller.Answer("  1: ", "Café ü\r")) << caller.Buffered();
    ASSERT_TRUE(caller.Answer("  2: ", "/S\r")) << caller.Buffered();
    ASSERT_TRUE(caller.Answer("] to continue:", " ")) << caller.Buffered();

    // The log shows the box as the board shows it to the recipient.
    ASSERT_TRUE(caller.Answer("(Enter = Exit)", "B\r")) << caller.Buffered();
    ASSERT_TRUE(caller.Answer("Flitnote 2.0e", "")) << caller.Buffered();
    {
        VtScreen screen;
        caller.Show(screen);
        std::string rule;
        for (int i = 0; i < 77; ++i)
            rule += "═";
        EXPECT_TRUE(screen.Contains("╒" + rule + "╕")) << screen.Text();
        EXPECT_TRUE(screen.Contains("╞" + rule + "╡")) << screen.Text();
        EXPECT_TRUE(screen.Contains("│o  Café ü ")) << screen.Text();
    }
    EXPECT_TRUE(caller.AllUtf8());

    // Typed in UTF-8, kept in CP437.
    const std::optional<std::string> box = caller.File("ft/data/2.bbs");
    ASSERT_TRUE(box);
    EXPECT_NE(box->find("\xb3o  Caf\x82 \x81 "), std::string::npos) << *box;
}

}  // namespace
}  // namespace kit::testing
