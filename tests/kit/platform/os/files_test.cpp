/*
 * Checks path building, path lookup, appending and line reading on real files in a temporary
 * directory. The link tests share a fixture whose data file is a link to a private file, and look
 * at the target by its own name to see whether it was touched. The LineReader tests hold
 * AppendLines, which takes lines in batches, against Next, which gives one at a time, first on
 * small files and then on files of more than 300000 bytes.
 */
#include "kit/platform/os/files.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "kit/platform/os/shared_file.h"
#include "tests/support/temp_dir.h"

namespace kit {
namespace {

using testing::TempDir;

// Backslashes in the directory become slashes, and a separator is added only where the directory
// does not end in one. An empty directory adds none, so the name stays relative instead of turning
// into "/yarns.txt".
TEST(JoinPath, JoinsWithTheSystemsSeparator) {
    const struct {
        const char* directory;
        const char* name;
        const char* path;
    } cases[] = {
        {"data", "3.bbs", "data/3.bbs"},
        {"ft/data", "BBSNEWS.BBS", "ft/data/BBSNEWS.BBS"},
        {"data/", "kv.dat", "data/kv.dat"},
        {"..\\ft\\data", "fnote.log", "../ft/data/fnote.log"},
        {"C:\\FT\\", "ft.dat", "C:/FT/ft.dat"},
        {"", "yarns.txt", "yarns.txt"},
        {"kv\\data\\", "", "kv/data/"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(JoinPath(c.directory, c.name), c.path) << c.directory;
}

TEST(ResolvePath, FindsEachNameTheWayDosWouldAndKeepsAMissOfItsCase) {
    TempDir dir;
    dir.WriteFile("Data/yarns.txt", "story\r\n");
    dir.WriteFile("Data/NEWSG", "news\r\n");
    const std::string root = dir.Path().string();
    // Both kinds of separator count, and a point at the end means no extension, so "newsg." finds
    // NEWSG. When only the file is missing, its directory is still corrected: "/DATA/yarns.log"
    // becomes "/Data/yarns.log", so that a file made later lands in the existing directory. When
    // the directory is missing, the path stays as configured.
    const struct {
        const char* name;
        std::string configured;
        std::string resolved;
    } cases[] = {
        {"as written", root + "/Data/yarns.txt", root + "/Data/yarns.txt"},
        {"file in a directory as written", root + "/Data/YARNS.TXT", root + "/Data/yarns.txt"},
        {"directory and file", root + "\\DATA\\Yarns.Txt", root + "/Data/yarns.txt"},
        {"doubled slash", root + "/Data//YARNS.TXT", root + "/Data/yarns.txt"},
        {"point of no extension", root + "/data/newsg.", root + "/Data/NEWSG"},
        {"missing file", root + "/DATA/yarns.log", root + "/Data/yarns.log"},
        {"missing file in a directory as written", root + "/Data/Yarns.Log",
         root + "/Data/Yarns.Log"},
        {"missing directory", root + "/Nowhere/YARNS.TXT", root + "/Nowhere/YARNS.TXT"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ResolvePath(c.configured), c.resolved) << c.name;
}

// Someone else's link in a data directory, pointing at a file the door's
// user may write and read.
class LinkedDataFile : public ::testing::Test {
protected:
    void SetUp() override {
        dir.WriteFile("private.txt", "secret\r\n");
        std::filesystem::create_symlink(dir.Path("private.txt"), dir.Path("yarns.txt"));
    }
    std::string Link() const { return dir.Path("yarns.txt").string(); }
    TempDir dir;
};

TEST_F(LinkedDataFile, AnAppendThatRefusesLinksLeavesTheTargetAlone) {
    EXPECT_FALSE(AppendWhole(Link(), "a caller's line\r\n", Links::Refuse));
    EXPECT_EQ(dir.ReadFile("private.txt"), "secret\r\n");
    // Links are followed by default. That this append works shows that the link caused the refusal
    // above, not the file's permissions.
    EXPECT_TRUE(AppendWhole(Link(), "followed\r\n"));
    EXPECT_EQ(dir.ReadFile("private.txt"), "secret\r\nfollowed\r\n");
}

TEST_F(LinkedDataFile, AReaderThatRefusesLinksReadsNothing) {
    LineReader refusing(Link(), Links::Refuse);
    std::string line;
    EXPECT_FALSE(refusing.IsOpen());
    // Next on a reader that did not open answers false, so a loop over Next ends at once without
    // asking IsOpen.
    EXPECT_FALSE(refusing.Next(line));
    LineReader following(Link());
    ASSERT_TRUE(following.Next(line));
    EXPECT_EQ(line, "secret");
}

// AppendWhole and LineReader follow links unless told otherwise; SharedFile::Open refuses them
// without being asked.
TEST_F(LinkedDataFile, ASharedFileIsNeverOpenedThroughALink) {
    EXPECT_FALSE(SharedFile::Open(Link()));
    EXPECT_EQ(dir.ReadFile("private.txt"), "secret\r\n");
}

TEST(SharedFile, IsNoLongerAtItsPathOnceAnotherFileIsRenamedThere) {
    TempDir dir;
    const std::string path = dir.Path("BBSNEWS.BBS").string();
    // Nothing was written at this path before, so Open makes the file.
    auto file = SharedFile::Open(path);
    ASSERT_TRUE(file);
    EXPECT_TRUE(file->StillAt(path));
    // The path now names another file, while the open descriptor still refers to the old one. A
    // holder that did not ask StillAt would go on using a file that no longer has this name.
    ASSERT_TRUE(ReplaceWhole(path, "new news\r\n"));
    EXPECT_FALSE(file->StillAt(path));
    EXPECT_TRUE(SharedFile::Open(path)->StillAt(path));
}

}  // namespace
}  // namespace kit

namespace kit {
namespace {

TEST(LineReader, AppendsLinesWithCrLfUpToEachLimit) {
    // Larger than any file here, and small enough that adding 4 to it below cannot overflow.
    const std::size_t kAny = std::size_t{1} << 30;
    // Bytes are counted as they come out, with CR LF, not as they stand in the file:
    // "aaaa\r\nbbbb\n" is 11 bytes long but needs a limit of 12 to be taken whole. The first line
    // is taken even when it breaks the byte limit or holds the refused byte, so a caller's loop
    // always moves on.
    const struct {
        const char* what;
        std::string file;
        std::size_t mostBytes;
        int mostLines;
        std::string appended;
        int taken;
        std::string nextLine;  // what is read after them
    } cases[] = {
        {"every kind of line end", "a\r\nb\nc", kAny, 99, "a\r\nb\r\nc\r\n", 3, ""},
        {"an empty line with a bare line end", "a\r\n\nb\r\n", kAny, 99, "a\r\n\r\nb\r\n", 3, ""},
        {"a CR that ends no line stays", "a\r\rb\r", kAny, 99, "a\r\rb\r\r\n", 1, ""},
        {"lines", "a\r\nb\nc\r\n", kAny, 2, "a\r\nb\r\n", 2, "c"},
        {"a refused byte ends them", "a\r\nb@\r\nc\r\n", kAny, 99, "a\r\n", 1, "b@"},
        {"the first line is always taken", "@a\r\nb@\r\n", 1, 99, "@a\r\n", 1, "b@"},
        {"bytes", "aaaa\r\nbbbb\r\n", 11, 99, "aaaa\r\n", 1, "bbbb"},
        {"bytes just enough", "aaaa\r\nbbbb\n", 12, 99, "aaaa\r\nbbbb\r\n", 2, ""},
        {"the end-of-file character",
         "a\r\nb\x1a"
         "c\r\n",
         kAny, 99, "a\r\nb\r\n", 2, ""},
        {"an empty file", "", kAny, 99, "", 0, ""},
    };
    for (const auto& c : cases) {
        TempDir dir;
        dir.WriteFile("SCREEN", c.file);
        LineReader reader(dir.Path("SCREEN").string());
        // What `out` holds already counts toward its bytes.
        std::string out = "kept";
        // The limit is on the whole size of the string, so room for 11 new bytes is asked for as
        // 15, with 4 for "kept".
        EXPECT_EQ(reader.AppendLines(out, c.mostBytes + 4, c.mostLines, '@'), c.taken) << c.what;
        EXPECT_EQ(out, "kept" + c.appended) << c.what;
        std::string next;
        // The line that ended the batch must still be there for Next, neither skipped nor half
        // read.
        EXPECT_EQ(reader.Next(next), !c.nextLine.empty()) << c.what;
        EXPECT_EQ(next, c.nextLine) << c.what;
    }
}

// Lines that straddle the reader's reads come out as reading them one by
// one gives, whatever the limits and whether or not every line ends in CR LF.
TEST(LineReader, AppendsLinesAcrossItsReadsAsNextReadsThem) {
    // Lines average about 50 bytes, so the first pair stops on bytes after some 100 lines, the
    // second on its 7 lines, and the third on bytes again, with batches far larger than the first
    // pair's.
    const struct {
        std::size_t mostBytes;
        int mostLines;
    } limits[] = {{5000, 1000}, {1 << 20, 7}, {200000, 100000}};
    for (const int bareEvery : {7, 0}) {
        std::string file;
        for (int line = 0; file.size() < 300000; ++line) {
            const bool bare = bareEvery > 0 && line % bareEvery == 0;
            // Lengths run from 0 to 96 and start over, so line ends fall at changing offsets. With
            // CR LF throughout, one such round is 4656 + 194 = 4850 bytes.
            file += std::string(static_cast<std::size_t>(line % 97), 'x') + (bare ? "\n" : "\r\n");
        }
        // The last line has no line end, and both ways of reading must still give it.
        file += "last";
        TempDir dir;
        dir.WriteFile("SCREEN", file);
        const std::string path = dir.Path("SCREEN").string();

        std::string oneByOne;
        LineReader single(path);
        for (std::string line; single.Next(line);)
            oneByOne += line + "\r\n";
        for (const auto& limit : limits) {
            std::string together;
            LineReader batched(path);
            // The byte limit covers the whole string, so it has to move up by what earlier batches
            // added.
            for (std::size_t before = 0;; before = together.size()) {
                const int taken =
                    batched.AppendLines(together, before + limit.mostBytes, limit.mostLines, '@');
                // A batch takes its first line whatever its size, so zero lines can only mean the
                // end of the file.
                if (taken == 0) break;
                ASSERT_LE(taken, limit.mostLines);
                ASSERT_LE(together.size() - before, limit.mostBytes);
            }
            EXPECT_EQ(together, oneByOne)
                << "a bare line end every " << bareEvery << " lines, " << limit.mostBytes
                << " bytes, " << limit.mostLines << " lines";
        }
    }
}

}  // namespace
}  // namespace kit
