/*
 * Builds pseudo-random screen rows by drawing one kind of piece after another until 80 columns are
 * filled. Each piece appends its bytes and returns the columns it took, which can differ from the
 * bytes written. ScreenArt adds whole rows until there is enough, then trims.
 */
#include "bench/support/screen_art.h"

#include <random>
#include <string_view>

namespace bench {
namespace {

constexpr int kColumns = 80;
// Shades, blocks and half blocks; box drawing.
constexpr std::string_view kBlocks = "\xB0\xB1\xB2\xDB\xDC\xDF\xDD\xDE";
constexpr std::string_view kBoxes = "\xC9\xCD\xBB\xBA\xC8\xBC\xC4\xB3\xDA\xBF\xC0\xD9";
constexpr std::string_view kWords[] = {"Lantern", "Hill", "BBS",  "doors", "online", "since",
                                       "1994",    "node", "call", "again", "sysop",  "Kivo"};

class ArtWriter {
public:
    explicit ArtWriter(std::string& out) : out_(out) {}

    void Row() {
        int column = 0;
        while (column < kColumns) {
            // Every piece is clipped to what is left, so a row ends at exactly 80 columns.
            const int left = kColumns - column;
            switch (Pick(6)) {
                case 0:
                    // Takes no column, so the loop simply draws again.
                    Colour();
                    break;
                case 1:
                    column += Run(kBlocks, left);
                    break;
                case 2:
                    column += Run(kBoxes, left);
                    break;
                case 3:
                    column += Word(left);
                    break;
                case 4:
                    column += Skip(left);
                    break;
                default:
                    // Draws 4 and 5 both land here, giving the three shades two chances in six
                    // besides their share of case 1.
                    column += Run(kBlocks.substr(0, 3), left);
                    break;
            }
        }
        // Resets the colours so that none carries over into the next row.
        out_ += "\x1b[0m\r\n";
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }

    void Colour() {
        out_ += "\x1b[";
        if (Pick(2) == 1) out_ += "1;";
        out_ += std::to_string(30 + Pick(8)) + ";" + std::to_string(40 + Pick(8)) + "m";
    }

    int Run(std::string_view characters, int left) {
        const int length = std::min(left, 1 + Pick(12));
        const char c =
            characters[static_cast<std::size_t>(Pick(static_cast<int>(characters.size())))];
        out_.append(static_cast<std::size_t>(length), c);
        return length;
    }

    int Word(int left) {
        const std::string_view word = kWords[Pick(std::size(kWords))];
        // Counts the blank after the word: "Lantern" takes 8 columns, but with 5 left it becomes
        // "Lant" and a blank, and with 1 left only the blank.
        const int length = std::min(left, static_cast<int>(word.size()) + 1);
        out_.append(word.substr(0, static_cast<std::size_t>(length - 1)));
        out_ += ' ';
        return length;
    }

    // Cursor moves to the right, as drawing programs save blanks.
    int Skip(int left) {
        const int length = std::min(left, 1 + Pick(8));
        out_ += "\x1b[" + std::to_string(length) + "C";
        return length;
    }

    std::string& out_;
    // The fixed seed makes the art repeatable; adding, dropping or reordering a Pick call changes
    // everything drawn after it.
    std::mt19937 random_{1994};
};

}  // namespace

std::string ScreenArt(std::size_t bytes) {
    std::string art;
    art.reserve(bytes + 1024);
    ArtWriter writer(art);
    while (art.size() < bytes)
        writer.Row();
    // The cut can fall inside a row or an escape sequence, so the art need not end in CR LF.
    art.resize(bytes);
    return art;
}

}  // namespace bench
