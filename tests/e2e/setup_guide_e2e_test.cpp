// The set-up guide (docs/bbs-setup.md) followed as written, as far as this
// machine can: for each recipe, the sysop's commands of sections 2 and 3 and
// of the recipe run in a scratch /srv/bbs (the user, owner and install
// commands, which need root and the real board, stood in for), then every
// door command line of the recipe runs as its board would run it on nodes 1
// and 2: the board's macros filled in, the drop file written where line 1 of
// the node file the recipe made names it, in the form that board writes, the
// caller on the line the command names (standard I/O, a socket handed over,
// a connection back to the board). The caller reaches the door's menu and
// leaves; the door ends with 0, logs the call, and gives a DOOR.SYS back in
// the board's own form. The recipes' facts about each board are held against
// the board: where it writes the drop file, how long a command it keeps.

#include <sys/stat.h>

#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <regex>
#include <set>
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

// A part of the guide: a numbered section, or one recipe.
struct GuidePart {
    friend void PrintTo(const GuidePart& part, std::ostream* os) { *os << part.Heading; }
    std::string Heading{};
    std::string Setup{};  // the sysop's shell commands, in order
    std::vector<std::vector<std::string>> Doors{};
    std::vector<std::string> DoorLines{};  // as written, for their length
    std::string WorkDir{};                 // an hjson block's cwd
};

// The parts of the guide with their commands: the lines of its shell blocks
// that start with an installed program are door command lines (the board
// runs them), every other line of a shell block a sysop's command; an hjson
// block gives the cmd and args of a door.
std::vector<GuidePart> GuideParts() {
    std::ifstream guide(std::string(DOORKIT_SOURCE_DIR) + "/docs/bbs-setup.md");
    std::vector<GuidePart> parts(1);
    bool inBlock = false;
    std::string block;  // the language of the block the line is in
    std::string program;
    static const std::regex kCmd(R"(^\s*cmd:\s*(\S+))");
    static const std::regex kCwd(R"(^\s*cwd:\s*(\S+))");
    static const std::regex kArgs(R"(^\s*args:\s*\[(.*)\])");
    static const std::regex kQuoted("\"([^\"]*)\"");
    for (std::string line; std::getline(guide, line);) {
        const std::string trimmed = line.substr(std::min(line.find_first_not_of(' '), line.size()));
        if (!inBlock && (line.starts_with("## ") || line.starts_with("### "))) {
            parts.push_back({.Heading = line.substr(line.find(' ') + 1)});
            continue;
        }
        if (trimmed.starts_with("```")) {
            inBlock = !inBlock;
            block = inBlock ? trimmed.substr(3) : "";
            continue;
        }
        GuidePart& part = parts.back();
        std::smatch match;
        if (block == "sh" && trimmed.starts_with(kInstalled)) {
            part.Doors.push_back(Words(trimmed));
            part.DoorLines.push_back(trimmed.substr(0, trimmed.find(" #")));
        } else if (block == "sh") {
            part.Setup += line + "\n";
        }
        if (block == "hjson" && std::regex_search(line, match, kCmd)) program = match[1];
        if (block == "hjson" && std::regex_search(line, match, kCwd)) part.WorkDir = match[1];
        if (block == "hjson" && std::regex_search(line, match, kArgs)) {
            std::vector<std::string> command = {program};
            const std::string args = match[1];
            for (auto it = std::sregex_iterator(args.begin(), args.end(), kQuoted);
                 it != std::sregex_iterator(); ++it)
                command.push_back((*it)[1]);
            part.Doors.push_back(command);
        }
    }
    return parts;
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

std::string Lines(const std::vector<std::string>& lines, std::string_view end) {
    std::string text;
    for (const std::string& line : lines)
        text += line + std::string(end);
    return text;
}

// The caller as a board writes it: socket 3 (or none), node n.
struct DropFacts {
    bool Door32, SocketLine;
    int Node;
};

std::vector<std::string> Door32Lines(std::string_view commType, const DropFacts& f,
                                     std::string_view software, std::string_view timeLeft) {
    return {std::string(commType),
            f.SocketLine ? "3" : "-1",
            "38400",
            std::string(software),
            "1",
            "Frank Boyd",
            "Frank",
            "10",
            std::string(timeLeft),
            "1",
            std::to_string(f.Node)};
}

std::vector<std::string> DoorSysLines(const DropFacts& f) {
    std::vector<std::string> lines = SampleDoorSysLines();
    lines[3] = std::to_string(f.Node);
    return lines;
}

// The drop file as each board writes it.
std::string AnyBoardsFile(const DropFacts& f) {
    if (!f.Door32) return Lines(DoorSysLines(f), "\r\n");
    return Lines(Door32Lines(f.SocketLine ? "2" : "0", f, "Lantern Hill BBS", "998"), "\r\n");
}
// LF ends and numbers without blanks.
std::string SynchronetFile(const DropFacts& f) {
    if (!f.Door32) return Lines(DoorSysLines(f), "\n");
    return Lines(Door32Lines(f.SocketLine ? "2" : "0", f, "Synchronet 3.22", "998"), "\n");
}
// Comm type 0 with the socket on line 2, the seconds left on line 9.
std::string WwivFile(const DropFacts& f) {
    return Lines(Door32Lines("0", f, "WWIV 5.9", "59880"), "\r\n");
}

// What a recipe's board is known to do.
struct Board {
    std::string_view Heading;  // the recipe's heading starts so
    // Where it writes node N's drop file under /srv/bbs ({N} the node).
    std::string_view DropFile;
    // Its user base under /srv/bbs, which the recipe's commands may look for.
    std::string_view UserBase;
    std::string (*Writes)(const DropFacts&);
    std::size_t CommandMost;  // the longest command line it keeps; 0: no limit
};

constexpr Board kBoards[] = {
    {"ENiGMA½", "enigma-bbs/drop/node{N}/door32.sys", "enigma-bbs/db/user.sqlite3", AnyBoardsFile,
     0},
    {"Synchronet", "sbbs/node{N}/door.sys", "sbbs/data/user/user.tab", SynchronetFile, 0},
    {"WWIV", "wwiv/e/{N}/temp/door32.sys", "wwiv/data/user.lst", WwivFile, 78},
    {"Mystic", "mystic/temp{N}/door32.sys", "", AnyBoardsFile, 0},
};
constexpr Board kAnyBoard{"", "", "", AnyBoardsFile, 0};

const Board& BoardOf(const GuidePart& part) {
    for (const Board& board : kBoards) {
        if (part.Heading.starts_with(board.Heading)) return board;
    }
    return kAnyBoard;
}

std::string InScratch(std::string text, const std::string& root) {
    text = Replace(text, "/opt/doorkit/share/doorkit/sample-board",
                   std::string(DOORKIT_SOURCE_DIR) + "/samples");
    text = Replace(text, std::string(kInstalled), std::string(DOORKIT_BIN_DIR) + "/");
    return Replace(text, "/srv/bbs", root);
}

// The user and owner commands need root and a user of the board's: the
// scratch board has neither.
constexpr std::string_view kStandIns =
    "set -e\n"
    "id() { return 0; }\n"
    "useradd() { :; }\n"
    "usermod() { :; }\n"
    "chown() { :; }\n";

// Runs one door command line for node `node` on the scratch board.
void RunDoor(const TempDir& scratch, const Board& board, const GuidePart& part,
             const std::vector<std::string>& written, int node) {
    const std::string root = scratch.Path().string();
    std::optional<BoardListener> listener;
    if (HasPrefix(written, "CONNECT=")) listener = ListenOnLoopback();
    std::vector<std::string> argv;
    for (std::string word : written) {
        word = InScratch(word, root);
        for (const char* macro : {"%#", "%N", "{node}"})
            word = Replace(word, macro, std::to_string(node));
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
    const std::filesystem::path workDir =
        part.WorkDir.empty() ? scratch.Path("doors")
                             : std::filesystem::path(InScratch(part.WorkDir, root));

    // The drop file where line 1 of the node's configuration names it; a
    // recipe names it where its board writes it.
    const std::filesystem::path config = workDir / argv[1];
    std::ifstream in(config, std::ios::binary);
    std::string line1;
    ASSERT_TRUE(std::getline(in, line1)) << "no node file " << config;
    line1 = line1.substr(0, line1.find('\r'));
    if (!board.DropFile.empty()) {
        EXPECT_EQ(line1,
                  root + "/" + Replace(std::string(board.DropFile), "{N}", std::to_string(node)));
    }
    const std::filesystem::path dropFile = workDir / line1;
    const std::string bytes = board.Writes({Has(argv, "DOOR32"), socketLine, node});
    scratch.WriteFile(std::filesystem::relative(dropFile, scratch.Path()), bytes);

    const Command command{.Argv = argv, .WorkDir = workDir.string()};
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
        scratch.ReadFile("doors/" + program + "/data/" + program + ".log").value_or("");
    EXPECT_NE(log.find(" end normal, "), std::string::npos) << log;
    if (Has(argv, "DOOR32")) return;
    // The board's DOOR.SYS back as the board wrote it (a minute may have
    // turned: the time lines in its own form).
    const std::string relative = std::filesystem::relative(dropFile, scratch.Path());
    const std::string back = scratch.ReadFile(relative).value_or("");
    EXPECT_TRUE(scratch.WrittenSince(relative)) << relative;
    const std::string end = bytes.find('\r') == std::string::npos ? "\n" : "\r\n";
    EXPECT_TRUE(back == bytes ||
                back == Replace(Replace(bytes, end + "59880" + end, end + "59820" + end),
                                end + "998" + end, end + "997" + end))
        << back;
}

// Sections 2 and 3, the same on every board.
std::string CommonSetup(const std::vector<GuidePart>& parts) {
    std::string common;
    for (const GuidePart& part : parts) {
        if (part.Heading.starts_with("2.") || part.Heading.starts_with("3.")) common += part.Setup;
    }
    return common;
}

// The parts of the guide that give door command lines.
std::vector<GuidePart> PartsWithDoors() {
    std::vector<GuidePart> parts = GuideParts();
    std::erase_if(parts, [](const GuidePart& part) { return part.Doors.empty(); });
    return parts;
}

TEST(SetupGuide, EachOfTheFourBoardsHasARecipeForAllThreeDoors) {
    const std::vector<GuidePart> parts = GuideParts();
    EXPECT_NE(CommonSetup(parts).find("mkdir -p /srv/bbs/doors"), std::string::npos);
    for (const Board& board : kBoards) {
        const auto recipe = std::find_if(parts.begin(), parts.end(), [&](const GuidePart& part) {
            return part.Heading.starts_with(board.Heading);
        });
        ASSERT_NE(recipe, parts.end()) << board.Heading;
        std::set<std::string> doors;
        for (const std::vector<std::string>& command : recipe->Doors)
            doors.insert(std::filesystem::path(command[0]).filename());
        EXPECT_EQ(doors, (std::set<std::string>{"ft", "kv", "yl"})) << board.Heading;
        EXPECT_NE(recipe->Setup.find("for n in"), std::string::npos)
            << board.Heading << ": no node files";
    }
}

class SetupGuideRecipe : public ::testing::TestWithParam<GuidePart> {};

TEST_P(SetupGuideRecipe, SetsItsBoardUpAndEveryDoorLineTakesACall) {
    const GuidePart& part = GetParam();
    const Board& board = BoardOf(part);
    for (const std::string& line : part.DoorLines) {
        if (board.CommandMost != 0) {
            EXPECT_LE(line.size(), board.CommandMost) << line;
        }
    }

    // A scratch /srv/bbs: the board's user base where the recipe looks for
    // it, then the sysop's commands as the guide gives them.
    TempDir scratch;
    if (!board.UserBase.empty()) {
        std::ifstream users(std::string(DOORKIT_SOURCE_DIR) + "/samples/ft/users.dat",
                            std::ios::binary);
        scratch.WriteFile(board.UserBase, std::string(std::istreambuf_iterator<char>(users), {}));
    }
    const std::string script =
        std::string(kStandIns) +
        InScratch(CommonSetup(GuideParts()) + part.Setup, scratch.Path().string());
    PipeProcess setup(
        Command{.Argv = {"/bin/sh", "-c", script}, .WorkDir = scratch.Path().string()});
    const std::string errors = setup.ErrorOutput();
    ASSERT_EQ(setup.WaitExit(), ExitStatus::Exited(0)) << script << errors;
    EXPECT_EQ(errors, "") << script;

    for (const std::vector<std::string>& written : part.Doors) {
        std::string shown;
        for (const std::string& word : written)
            shown += word + " ";
        SCOPED_TRACE(shown);
        // A serial line needs a modem; every other board is stood in for.
        if (HasPrefix(written, "DEVICE=")) continue;
        for (const int node : {1, 2}) {
            SCOPED_TRACE("node " + std::to_string(node));
            RunDoor(scratch, board, part, written, node);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Guide, SetupGuideRecipe, ::testing::ValuesIn(PartsWithDoors()),
                         [](const auto& info) {
                             std::string name;
                             for (const char c : info.param.Heading) {
                                 if (std::isalnum(static_cast<unsigned char>(c))) name += c;
                             }
                             return name;
                         });

}  // namespace
}  // namespace kit::testing
