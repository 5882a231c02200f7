#include "kit/base/prefixed_lines.h"

#include <gtest/gtest.h>

#include <random>
#include <string>

namespace kit {
namespace {

// Line by line, as a pager would put the text together.
std::string PrefixedOneByOne(std::string_view lines, std::string_view prefix, std::size_t& count) {
    std::string out;
    count = 0;
    while (!lines.empty()) {
        const std::size_t end = lines.find("\r\n");
        const std::size_t length = end == std::string_view::npos ? lines.size() : end + 2;
        out.append(prefix).append(lines.substr(0, length));
        lines.remove_prefix(length);
        ++count;
    }
    return out;
}

void ExpectPrefixedAsOneByOne(const std::string& lines, std::string_view prefix) {
    std::size_t count = 0;
    const std::string want = PrefixedOneByOne(lines, prefix, count);
    EXPECT_EQ(CountLines(lines), count) << testing::PrintToString(lines);
    std::string got(MostPrefixed(lines.size(), prefix.size()), '\0');
    const Prefixed written = PrefixLines(lines, prefix, got.data());
    EXPECT_EQ(written.Lines, count) << testing::PrintToString(lines);
    got.resize(written.Bytes);
    EXPECT_EQ(got, want) << testing::PrintToString(lines);
}

TEST(PrefixedLines, PutThePrefixBeforeEveryLine) {
    const char* cases[] = {
        "",
        "\r\n",
        "one line without an end",
        "one\r\ntwo\r\n",
        "\r\n\r\n\r\n",
        "the last without an end\r\nlast",
        "a bare LF\nstays in its line\r\nand a bare CR\r too\r\n",
        "\r\r\n\n\r\n",
        // The line ends across the first block's edge and on the next.
        "fifteen bytes\r\nsixteen bytes..\r\n",
        "a line end at a block's very start ....\r\n",
    };
    for (const std::string_view prefix : {"\x1b[1;36;40m", "", "\x1b[0;1;5;33;41m\x1b[5m"})
        for (const char* lines : cases)
            ExpectPrefixedAsOneByOne(lines, prefix);
}

// Lines of every length around the sixteen-byte blocks, with CRs and LFs
// of their own, so that line ends fall at every place in a block.
TEST(PrefixedLines, TakeLineEndsAtEveryPlaceInABlock) {
    std::mt19937 random(7);
    for (int round = 0; round < 200; ++round) {
        std::string lines;
        const int count = std::uniform_int_distribution<int>(1, 60)(random);
        for (int line = 0; line < count; ++line) {
            const int length = std::uniform_int_distribution<int>(0, 40)(random);
            for (int i = 0; i < length; ++i) {
                const int pick = std::uniform_int_distribution<int>(0, 20)(random);
                lines += pick == 0 ? '\r' : pick == 1 ? '\n' : static_cast<char>('a' + pick);
            }
            lines += "\r\n";
        }
        if (round % 2 == 1) lines.resize(lines.size() - 1 - round % 5);
        ExpectPrefixedAsOneByOne(lines, "\x1b[1;36;40m");
    }
}

}  // namespace
}  // namespace kit
