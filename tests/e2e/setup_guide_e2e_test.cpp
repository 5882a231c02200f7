// Every door command line of the set-up guide (docs/bbs-setup.md), run as
// its board would run it on a copy of the installed template: the board's
// macros filled in for node 1, line 1 of the node's configuration pointed at
// the drop file the board writes, the caller on the line the command names
// (standard I/O, a socket handed over, a connection back to the board). The
// caller reaches the door's menu and leaves; the door ends with 0 and logs
// the call.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <sstream>

#include "tests/e2e/door_call.h"
#include "tests/support/board_listener.h"
#include "tests/support/caller_line.h"
#include "tests/support/pipe_process.h"
#include "tests/support/temp_dir.h"
#include "tests/support/visible_text.h"

namespace kit::testing {
namespace {

constexpr std::string_view kInstalled = "/opt/doorkit/bin/";

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string word; in >> word;) {
        if (word.starts_with('#')) break;
        words.push_back(word);
    }
    return words;
}

// The door command lines of the guide: lines of its shell blocks that start
// with an installed program, and the cmd and args of its hjson blocks.
std::vector<std::vector<std::string>> GuideCommands() {
    std::ifstream guide(std::string(DOORKIT_SOURCE_DIR) + "/docs/bbs-setup.md");
    std::vector<std::vector<std::string>> commands;
    bool inBlock = false;
    std::string block;  // the language of the block the line is in
    std::string program;
    static const std::regex kCmd(R"(^\s*cmd:\s*(\S+))");
    static const std::regex kArgs(R"(^\s*args:\s*\[(.*)\])");
    static const std::regex kQuoted("\"([^\"]*)\"");
    for (std::string line; std::getline(guide, line);) {
        const std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (trimmed.starts_with("```")) {
            inBlock = !inBlock;
            block = inBlock ? trimmed.substr(3) : "";
            continue;
        }
        std::smatch match;
        if (block == "sh" && trimmed.starts_with(kInstalled)) commands.push_back(Words(trimmed));
        if (block == "hjson" && std::regex_search(line, match, kCmd)) program = match[1];
        if (block == "hjson" && std::regex_search(line, match, kArgs)) {
            std::vector<std::string> command = {program};
            const std::string args = match[1];
            for (auto it = std::sregex_iterator(args.begin(), args.end(), kQuoted);
                 it != std::sregex_iterator(); ++it)
                command.push_back((*it)[1]);
            commands.push_back(command);
        }
    }
    return commands;
}

std::string Replace(std::string text, std::string_view from, std::string_view to) {
    for (std::size_t at = text.find(from); at != std::string::npos;
         at = text.find(from, at + to.size()))
        text.replace(at, from.size(), to);
    return text;
}

bool Has(const std::vector<std::string>& words, std::string_view word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}
bool HasPrefix(const std::vector<std::string>& words, std::string_view prefix) {
    return std::any_of(words.begin(), words.end(),
                       [&](const std::string& w) { return w.starts_with(prefix); });
}

std::string MenuOf(const std::string& program) {
    return program == "kv" ? "Your Choice [Enter = Quit] ( )?" : "(Enter = Exit)";
}

// The drop file of node 1 as the command's board writes it: DOOR32.SYS with
// the socket as its handle on a socket line, comm type 0 otherwise.
std::string DropFileFor(const std::vector<std::string>& words, bool socketLine) {
    if (!Has(words, "DOOR32")) return SampleDoorSys();
    return std::string(socketLine ? "2\r\n3\r\n" : "0\r\n-1\r\n") +
           "38400\r\nLantern Hill BBS\r\n1\r\nFrank Boyd\r\nFrank\r\n10\r\n998\r\n1\r\n1\r\n";
}

TEST(SetupGuide, EveryDoorCommandLineTakesACall) {
    const std::vector<std::vector<std::string>> commands = GuideCommands();
    ASSERT_GE(commands.size(), 10u) << "the guide's command lines were not found";
    int run = 0;
    for (const std::vector<std::string>& written : commands) {
        std::string shown;
        for (const std::string& word : written)
            shown += word + " ";
        SCOPED_TRACE(shown);
        // A serial line needs a modem; every other board is stood in for.
        if (HasPrefix(written, "DEVICE=")) continue;

        // The board: /srv/bbs, the doors' template in /srv/bbs/doors, a
        // console directory of its own.
        TempDir board;
        board.CopyTree(std::string(DOORKIT_SOURCE_DIR) + "/samples", "doors");
        const std::string root = board.Path().string() + "/";
        std::filesystem::create_directories(board.Path("console"));
        ::chmod(board.Path("console").c_str(), 0700);
        std::optional<BoardListener> listener;
        if (HasPrefix(written, "CONNECT=")) listener = ListenOnLoopback();

        std::vector<std::string> argv;
        for (std::string word : written) {
            word = Replace(word, std::string(kInstalled), std::string(DOORKIT_BIN_DIR) + "/");
            word = Replace(word, "/srv/bbs/", root);
            for (const char* node : {"%#", "%N", "{node}"})
                word = Replace(word, node, "1");
            word = Replace(word, "%H", "3");
            if (listener) {
                word = Replace(word, "{srvPort}", listener->Target);
                word = Replace(word, "%Z", listener->Target);
            }
            argv.push_back(word);
        }
        const std::string program = std::filesystem::path(argv[0]).filename();
        const bool socketLine =
            HasPrefix(argv, "SOCKET=") || (Has(argv, "DOOR32") && !Has(argv, "STDIO") && !listener);

        // Line 1 of the node's configuration names the board's drop file.
        const std::string workDir = board.Path("doors").string();
        const std::filesystem::path config = argv[1].starts_with('/')
                                                 ? std::filesystem::path(argv[1])
                                                 : board.Path("doors") / argv[1];
        std::ifstream in(config, std::ios::binary);
        std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        ASSERT_FALSE(text.empty()) << config;
        const std::string dropFile =
            root + "node1/" + (Has(argv, "DOOR32") ? "door32.sys" : "DOOR.SYS");
        text.replace(0, text.find("\r\n"), dropFile);
        std::ofstream(config, std::ios::binary) << text;
        board.WriteFile(std::filesystem::relative(dropFile, board.Path()),
                        DropFileFor(argv, socketLine));

        const Command command{.Argv = argv, .WorkDir = workDir};
        std::optional<ExitStatus> status;
        if (listener) {
            PipeProcess door(command);
            FdStream line = AcceptDoor(*listener);
            VisibleText screen(line);
            EXPECT_TRUE(screen.WaitFor(MenuOf(program))) << door.ErrorOutput();
            line.Write("\r");
            status = door.WaitExit();
        } else {
            CallerLine line(socketLine ? LineKind::Socket : LineKind::Pipes, command);
            VisibleText screen(line.FromProgram());
            EXPECT_TRUE(screen.WaitFor(MenuOf(program))) << line.ErrorOutput();
            line.Send("\r");
            status = line.WaitExit();
        }
        EXPECT_EQ(status, ExitStatus::Exited(0));
        const std::string log =
            board.ReadFile("doors/" + program + "/data/" + program + ".log").value_or("");
        EXPECT_NE(log.find(" end normal, "), std::string::npos) << log;
        ++run;
    }
    EXPECT_GE(run, 10);
}

}  // namespace
}  // namespace kit::testing
