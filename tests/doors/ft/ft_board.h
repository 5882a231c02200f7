#pragma once
// A message-door board in a temporary directory for the door's tests: the
// data directory, the user file, the caller file and the configuration, and
// a keyboard that types each answer only when the door waits for it.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "doors/ft/flitnote_state.h"
#include "tests/support/temp_dir.h"
#include "tests/support/test_door.h"

namespace ft::testing {

// A 256-byte user record as the board writes it: name at byte 0, alias at
// byte 200, NULs elsewhere. A 31-character name fills its field with no NUL.
std::string UserRecordBytes(std::string_view name, std::string_view alias = "");

// The text as the board shows it: @X colour codes and the @CLS@, @MORE@,
// @BREAKOFF@ and @BREAKON@ codes taken out.
std::string WithoutCodes(std::string_view text);

// The lines of a file's bytes, split at CR LF.
std::vector<std::string> CrLfLines(std::string_view bytes);

struct BoardSetup {
    std::string CallerName = "John Smith";
    std::string CallerAlias = "Blue Fox";
    int CallerLevel = 10;
    std::string AliasSwitch = "Y";
    int SysopLevel = 100;
    std::string DeliveryKind = "NO";
    std::optional<std::string> ShowNotes = std::nullopt;  // line 11; nothing: no such line
};

class FtBoard {
public:
    explicit FtBoard(BoardSetup setup = {});

    void WriteUsers(const std::vector<std::string>& records) const;
    // A file of the data directory, or nothing when it is not there.
    std::optional<std::string> Read(std::string_view name) const;
    void Write(std::string_view name, std::string_view bytes) const;

    // The state StartFlitnote leaves for this board, for tests of one part.
    FtState State() const;

    // The caller's answers on the local keyboard, one a second from now:
    // each arrives when the door next waits, so screens shown before it
    // cannot swallow it.
    void Answers(const std::vector<std::string>& answers);
    // The local screen's 25 rows, each ended with a line feed.
    std::string Screen() const;
    // Runs the whole program through the local log-on (name, then graphics
    // Y); the exit code, or nothing when it never ended.
    std::optional<int> RunProgram(const std::vector<std::string>& answers);

    BoardSetup Setup;
    kit::testing::TempDir Dir;
    std::filesystem::path Root;
    std::string DataDir;
    std::string UserFile;
    std::string CallerFile;
    std::string ConfigFile;
    kit::testing::TestDoor t;

private:
    std::int64_t nextAnswerAt_ = 0;
};

}  // namespace ft::testing
