/*
 * Carries a drop file through a test: joins its lines into text, stores it in the test's own
 * directory, runs the reader on it, writes it back and fetches the result. Place has to come
 * first, because it sets the path that Read, WriteBack and Bytes work on.
 */
#include "tests/kit/session/drop_file_fixture.h"

#include "kit/platform/os/files.h"
#include "kit/session/drop_files.h"

namespace kit::testing {
namespace {

std::string Joined(const std::vector<std::string>& lines, std::string_view end) {
    std::string text;
    // The last line gets its end too, and an empty list gives an empty text.
    for (const std::string& line : lines)
        text += line + std::string(end);
    return text;
}

}  // namespace

LineChoice Keyword(LineChoice::Kind kind, int fd) {
    LineChoice choice;
    choice.Line = kind;
    choice.SocketFd = fd;
    return choice;
}

std::string CrLf(const std::vector<std::string>& lines) {
    return Joined(lines, "\r\n");
}
std::string Lf(const std::vector<std::string>& lines) {
    return Joined(lines, "\n");
}

void DropFileTest::Place(std::string_view name, std::string_view bytes) {
    dir.WriteFile(name, bytes);
    path = dir.Path(name).string();
    s.DropFilePath = path;
}

std::optional<int> DropFileTest::Read(std::string_view kind) {
    s.DropFileKind = kind;
    s.DropFilePath = path;
    return t.Run([&] { ReadDropFile(t.door, line); });
}

void DropFileTest::ReadAs(std::string_view kind, std::string_view name, std::string_view bytes) {
    Place(name, bytes);
    const auto ended = Read(kind);
    // A fatal assertion leaves only this helper; the calling test is marked as failed but runs on.
    ASSERT_FALSE(ended) << "the door ended while reading " << name;
}

void DropFileTest::WriteBack() {
    WriteDropFileBack(t.door);
}

std::string DropFileTest::Bytes() const {
    return ReadWholeFile(path).value_or("<no file>");
}

std::vector<std::string> DropFileTest::CrLfLines() const {
    const std::string bytes = Bytes();
    std::vector<std::string> lines;
    std::size_t start = 0;
    while (start < bytes.size()) {
        const std::size_t end = bytes.find("\r\n", start);
        EXPECT_NE(end, std::string::npos) << "a line without CR LF at byte " << start;
        // With no end found, start can't advance; the lines so far are returned.
        if (end == std::string::npos) break;
        lines.push_back(bytes.substr(start, end - start));
        // The search stops only at CR LF, so "a\nb\r\n" would pass as one line without this check.
        EXPECT_EQ(lines.back().find('\n'), std::string::npos)
            << "a bare LF in line " << lines.size();
        start = end + 2;
    }
    return lines;
}

bool DropFileTest::ScreenShows(std::string_view text) const {
    // Rows count from 1 and are searched singly, so a text that wraps isn't found.
    for (int row = 1; row <= 25; ++row) {
        if (t.Row(row).find(text) != std::string::npos) return true;
    }
    return false;
}

}  // namespace kit::testing
