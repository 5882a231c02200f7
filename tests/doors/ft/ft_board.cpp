/*
 * Builds a message-door board in a temporary directory and drives the door on it. The constructor
 * writes the caller file and the configuration from one BoardSetup, while the user file is there
 * only once WriteUsers is called. State gives the same settings directly as an FtState, so that a
 * test can run one part without reading the configuration. Answers times typed input on the test
 * clock, RunProgram runs the whole door over it, and Screen gives the rows for checking.
 */
#include "tests/doors/ft/ft_board.h"

#include "doors/ft/flitnote.h"
#include "tests/doors/ft/expected_box.h"

namespace ft::testing {
std::string UserRecordBytes(std::string_view name, std::string_view alias) {
    // Each replace takes out as many bytes as it puts in, so the record stays 256 bytes long as
    // long as the alias fits the 56 bytes from 200 on.
    std::string record(256, '\0');
    record.replace(0, name.size(), name);
    record.replace(200, alias.size(), alias);
    return record;
}

std::string WithoutCodes(std::string_view text) {
    std::string shown;
    for (std::size_t i = 0; i < text.size();) {
        const std::string_view rest = text.substr(i);
        bool code = false;
        for (std::string_view word : {"@CLS@", "@MORE@", "@BREAKOFF@", "@BREAKON@"}) {
            if (rest.starts_with(word)) {
                i += word.size();
                code = true;
                break;
            }
        }
        if (code) continue;
        // A colour code is four characters, as in @X7E, and the last two are not checked; a
        // cut-off "@X7" at the end stays as text.
        if (rest.starts_with("@X") && rest.size() >= 4) {
            i += 4;
            continue;
        }
        shown += text[i++];
    }
    return shown;
}

std::vector<std::string> CrLfLines(std::string_view bytes) {
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string_view::npos;
         start = end + 2) {
        lines.emplace_back(bytes.substr(start, end - start));
    }
    // Bytes after the last CR LF are a line too, but a closing CR LF adds no empty one: "a\r\nb"
    // gives a and b, "a\r\n" only a.
    if (start < bytes.size()) lines.emplace_back(bytes.substr(start));
    return lines;
}

FtBoard::FtBoard(BoardSetup setup) : Setup(std::move(setup)), Root(Dir.Path()) {
    DataDir = (Root / "data").string();
    UserFile = (Root / "users.dat").string();
    CallerFile = (Root / "caller.txt").string();
    ConfigFile = (Root / "ft.cfg").string();
    std::filesystem::create_directories(DataDir);

    std::vector<std::string> caller(19, "");
    caller[1] = Setup.CallerName;
    caller[3] = std::to_string(Setup.CallerLevel);
    caller[18] = Setup.CallerAlias;
    Dir.WriteFile("caller.txt", CrLfJoined(caller));
    std::vector<std::string> config = {"",
                                       "Test Board",
                                       "Sam",
                                       "Sysop",
                                       CallerFile,
                                       DataDir,
                                       UserFile,
                                       Setup.AliasSwitch,
                                       std::to_string(Setup.SysopLevel),
                                       Setup.DeliveryKind};
    if (Setup.ShowNotes) config.push_back(*Setup.ShowNotes);
    Dir.WriteFile("ft.cfg", CrLfJoined(config));
    nextAnswerAt_ = t.os.clock.NowMs();
}

void FtBoard::WriteUsers(const std::vector<std::string>& records) const {
    std::string bytes;
    for (const std::string& record : records)
        bytes += record;
    Dir.WriteFile("users.dat", bytes);
}

std::optional<std::string> FtBoard::Read(std::string_view name) const {
    return Dir.ReadFile(std::filesystem::path("data") / name);
}

void FtBoard::Write(std::string_view name, std::string_view bytes) const {
    Dir.WriteFile(std::filesystem::path("data") / name, bytes);
}

FtState FtBoard::State() const {
    FtState state;
    state.CallerInfoPath = CallerFile;
    state.DataDir = DataDir;
    state.UserFilePath = UserFile;
    state.AliasSwitch = Setup.AliasSwitch == "Y";
    state.SysopLevel = static_cast<float>(Setup.SysopLevel);
    state.PlainCopies = Setup.DeliveryKind == "YES";
    state.ShowNotes = Setup.ShowNotes == "Y";
    state.CallerName = Setup.CallerName;
    state.CallerAlias = Setup.CallerAlias;
    state.CallerLevel = static_cast<float>(Setup.CallerLevel);
    state.StartDate = "12-23-2026";
    for (int c = 32; c <= 255; ++c) {
        if (c != 127 && c != 155) state.PrintableKeys += static_cast<char>(c);
    }
    state.Banner = "Flitnote 2.0e";
    return state;
}

void FtBoard::Answers(const std::vector<std::string>& answers) {
    for (const std::string& answer : answers) {
        // The time carries over between calls, so later answers stay behind earlier ones: two
        // answers come 1000 and 2000 ms after the constructor's clock reading, the next call's
        // first at 3000.
        nextAnswerAt_ += 1000;
        t.os.console.TypeText(answer, nextAnswerAt_);
    }
}

std::string FtBoard::Screen() const {
    std::string text;
    for (int row = 1; row <= 25; ++row)
        text += t.Row(row) + "\n";
    return text;
}

std::optional<int> FtBoard::RunProgram(const std::vector<std::string>& answers) {
    // The log-on answers must be queued first, so answers given before this call would be typed
    // ahead of them. The name is fixed, whatever Setup.CallerName holds.
    Answers({"JOHN SMITH\r", "Y\r"});
    Answers(answers);
    return t.Run([&] { RunFlitnote(t.door, ConfigFile + " LOCAL"); });
}

}  // namespace ft::testing
