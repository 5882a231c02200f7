// The sysop's keys on a real terminal: a local call of the demo door in a
// tmux pane of 80x25, the keys sent as tmux sends them, the sysop's screen
// read back from the pane.

#include <unistd.h>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <thread>

#include "tests/support/pipe_process.h"
#include "tests/support/temp_dir.h"

namespace kit::testing {
namespace {

const std::string kDemo = std::string(DOORKIT_BIN_DIR) + "/kit_demo";

// A tmux server of the test's own (its own socket and configuration) with
// one detached session running the program. The pane stays when the program
// ends, so that its last screen can still be read; the exit status goes to a
// file, since tmux 3.3 at times marks a pane dead without its status.
class TmuxPane {
public:
    TmuxPane(const TempDir& dir, const std::vector<std::string>& argv)
        : socket_("doorkit-sysop-" + std::to_string(::getpid()) + "-" +
                  std::to_string(sessions_++)),
          config_(dir.Path("tmux.conf").string()),
          exitFile_(dir.Path("exit-status").string()) {
        dir.WriteFile("tmux.conf", "set -g status off\nset -g remain-on-exit on\n");
        std::vector<std::string> start = {"new-session", "-d", "-s", "door", "-x",
                                          "80",          "-y", "25", "-c",   dir.Path().string()};
        // A shell around the program writes down how it ended.
        const std::vector<std::string> recorder = {"/bin/sh", "-c", "\"$@\"; echo $? >exit-status",
                                                   "sh"};
        start.insert(start.end(), recorder.begin(), recorder.end());
        start.insert(start.end(), argv.begin(), argv.end());
        Tmux(start);
        socketPath_ = Tmux({"display-message", "-p", "#{socket_path}"});
        if (!socketPath_.empty()) socketPath_.pop_back();  // the line end
    }
    // The server leaves its socket behind.
    ~TmuxPane() {
        Tmux({"kill-server"});
        if (!socketPath_.empty()) std::filesystem::remove(socketPath_);
    }
    TmuxPane(const TmuxPane&) = delete;
    TmuxPane& operator=(const TmuxPane&) = delete;

    // Keys by tmux's names: F10, Escape, Enter, M-x ...
    void Keys(const std::vector<std::string>& names) {
        std::vector<std::string> args = {"send-keys", "-t", "door"};
        args.insert(args.end(), names.begin(), names.end());
        Tmux(args);
    }
    void Type(const std::string& text) { Tmux({"send-keys", "-t", "door", "-l", text}); }

    // The 25 rows as the pane shows them, trailing blanks removed.
    std::vector<std::string> Rows() {
        std::vector<std::string> rows;
        std::string text = Tmux({"capture-pane", "-p", "-t", "door"});
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            rows.push_back(text.substr(start, end - start));
            if (end == std::string::npos) break;
            start = end + 1;
        }
        rows.resize(25);
        return rows;
    }
    std::string Row(int row) { return Rows()[static_cast<std::size_t>(row - 1)]; }
    bool Shows(std::string_view text) {
        for (const std::string& row : Rows()) {
            if (row.find(text) != std::string::npos) return true;
        }
        return false;
    }

    // Looks again every few milliseconds: tmux tells no one when a pane
    // changes. False when the time runs out first.
    bool WaitFor(const std::function<bool()>& done) {
        const Deadline deadline(kE2eTimeout);
        while (!done()) {
            if (deadline.Passed()) return false;
            std::this_thread::sleep_for(milliseconds(20));
        }
        return true;
    }
    bool WaitForText(std::string_view text) {
        return WaitFor([&] { return Shows(text); });
    }
    // The program's exit status once it has ended.
    std::optional<int> WaitForExit() {
        const bool ended = WaitFor([&] {
            return Tmux({"display-message", "-p", "-t", "door", "#{pane_dead}"}) == "1\n";
        });
        std::ifstream status(exitFile_);
        int code = 0;
        if (!ended || !(status >> code)) return std::nullopt;
        return code;
    }

    std::string Dump() {
        std::string dump;
        int number = 1;
        for (const std::string& row : Rows())
            dump += std::to_string(number++) + "|" + row + "\n";
        return dump;
    }

private:
    std::string Tmux(const std::vector<std::string>& args) {
        Command command{.Argv = {"tmux", "-L", socket_, "-f", config_},
                        .Environment = {{"TMUX", ""}, {"SHELL", "/bin/sh"}}};
        command.Argv.insert(command.Argv.end(), args.begin(), args.end());
        PipeProcess tmux(command, StandardError::Discarded);
        tmux.CloseInput();
        std::string output = tmux.ReadAll();
        tmux.WaitExit();
        return output;
    }

    static inline std::atomic<int> sessions_ = 0;
    std::string socket_;
    std::string config_;
    std::string exitFile_;
    std::string socketPath_;
};

// The demo door's board in `dir`, and the command of a local call of it
// whose sysop's shell runs the script.
std::vector<std::string> LocalCallWithShell(const TempDir& dir, const std::string& script) {
    dir.WriteFile("demo.cfg",
                  "DOOR.SYS\r\nTest Board\r\nSam\r\nSysop\r\nscreen.txt\r\n"
                  "Returning you to @BOARDNAME@ . . . Please wait . . .\r\n");
    dir.WriteFile("screen.txt", "A short screen\r\n");
    dir.WriteFile("shell.sh", "#!/bin/sh\n" + script);
    std::filesystem::permissions(dir.Path("shell.sh"), std::filesystem::perms::owner_all);
    return {"env", "SHELL=" + dir.Path("shell.sh").string(), kDemo, "demo.cfg", "LOCAL"};
}

// The local log-on as Jane Doe with ANSI, up to the demo door's prompt.
void LogOnAsJane(TmuxPane& pane) {
    ASSERT_TRUE(pane.WaitForText("Please enter your full complete name?")) << pane.Dump();
    pane.Type("jane doe\r");
    ASSERT_TRUE(pane.WaitForText("Do you want ANSI graphics (Y/N)?")) << pane.Dump();
    pane.Type("y\r");
    ASSERT_TRUE(pane.WaitForText("Your word")) << pane.Dump();
}

TEST(SysopKeys, OnTheSysopsTerminalDuringALocalCall) {
    TempDir dir;
    // The sysop's shell: clears the terminal, notes whether the screen save
    // was there, and leaves.
    TmuxPane pane(dir, LocalCallWithShell(dir,
                                          "printf '\\033[2J\\033[Hin the shell\\n'\n"
                                          "[ -f GW40.BSV ] && echo saved > shell-ran\n"));
    ASSERT_NO_FATAL_FAILURE(LogOnAsJane(pane));
    ASSERT_NE(pane.Row(24).find("(BA)"), std::string::npos) << pane.Dump();

    // F4 turns the page bell off and on again, each time on the status line.
    pane.Keys({"F4"});
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Row(24).find("(A)") != std::string::npos; }))
        << pane.Dump();
    pane.Keys({"F4"});
    ASSERT_TRUE(pane.WaitFor([&] { return pane.Row(24).find("(BA)") != std::string::npos; }))
        << pane.Dump();

    pane.Keys({"F10"});
    ASSERT_TRUE(pane.WaitForText("Sysop started chat at")) << pane.Dump();
    pane.Type("good to see you");
    ASSERT_TRUE(pane.WaitForText("Hello, JANE DOE. This is Sam Sysop. good to see you"))
        << pane.Dump();
    pane.Keys({"Escape"});
    ASSERT_TRUE(pane.WaitForText("Sysop ended chat at")) << pane.Dump();

    pane.Keys({"F5"});
    ASSERT_TRUE(pane.WaitForText("Thank you for waiting!")) << pane.Dump();
    EXPECT_TRUE(pane.Shows("Sysop has exited to DOS, please wait...")) << pane.Dump();
    EXPECT_TRUE(pane.Shows("Hello, JANE DOE. This is Sam Sysop. good to see you")) << pane.Dump();
    EXPECT_FALSE(pane.Shows("in the shell")) << pane.Dump();
    EXPECT_EQ(dir.ReadFile("shell-ran"), "saved\n");
    EXPECT_FALSE(std::filesystem::exists(dir.Path("GW40.BSV")));

    pane.Keys({"F8"});
    ASSERT_TRUE(pane.WaitForText("Sysop requested you return to Test Board...")) << pane.Dump();
    EXPECT_EQ(pane.WaitForExit(), 0) << pane.Dump();
    EXPECT_TRUE(pane.Shows("Returning you to Test Board . . . Please wait . . .")) << pane.Dump();
    EXPECT_FALSE(std::filesystem::exists(dir.Path("kitdemo.bsy")));
}

// The board hangs up while the sysop is in the shell on the door's own
// terminal: the shell's group is hung up, and the door ends as on carrier
// loss with the terminal back in its hands.
TEST(SysopKeys, AHangUpDuringTheShellEndsTheDoor) {
    TempDir dir;
    // Notes the door it runs under, and waits to be hung up.
    TmuxPane pane(dir, LocalCallWithShell(dir,
                                          "trap 'echo hup > shell-hung-up; exit 1' HUP\n"
                                          "echo $PPID > door-pid\necho in the shell\n"
                                          "while :; do sleep 0.1; done\n"));
    ASSERT_NO_FATAL_FAILURE(LogOnAsJane(pane));
    pane.Keys({"F5"});
    ASSERT_TRUE(pane.WaitForText("in the shell")) << pane.Dump();
    ASSERT_TRUE(pane.WaitFor([&] { return dir.ReadFile("door-pid").has_value(); }));

    ASSERT_EQ(::kill(std::stoi(*dir.ReadFile("door-pid")), SIGHUP), 0);
    EXPECT_EQ(pane.WaitForExit(), 0) << pane.Dump();
    EXPECT_TRUE(dir.ReadFile("shell-hung-up").has_value());
    EXPECT_TRUE(pane.Shows("Carrier Dropped...")) << pane.Dump();
    EXPECT_FALSE(std::filesystem::exists(dir.Path("kitdemo.bsy")));
    EXPECT_FALSE(std::filesystem::exists(dir.Path("GW40.BSV")));
}

}  // namespace
}  // namespace kit::testing
