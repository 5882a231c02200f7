/*
 * Feeds bytes to the decoder in chosen pieces and compares the keys that come out. A table of
 * cases runs through KeysOf, which plays the part of the line: it feeds a piece, takes the keys
 * that are ready, and settles held bytes where a pause or the end of input calls for it. Further
 * tests drive the decoder by hand to look at its state between calls, and check the mapping of
 * cursor keys to a door's own characters.
 */
#include "kit/base/caller_key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace kit {
namespace {

// An extended key is two bytes, NUL and then the scan code: Ext(72), cursor up, is NUL followed by
// 'H'. The braces build it byte by byte, since a C string would end at the NUL.
std::string Ext(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

// The pieces are views, so their text must outlive the reads; the cases use string literals. Those
// with a NUL inside give their length, or the view would stop at it.
struct Reads {
    std::vector<std::string_view> pieces;  // what each read off the line brought
    bool pauseAfterEach = false;           // nothing more came for a while after each
};

// Every key the reads make when nothing follows the last.
std::vector<std::string> KeysOf(const Reads& reads) {
    CallerKeyDecoder decoder;
    std::vector<std::string> keys;
    // Without settle, an unfinished sequence stays in the decoder for the next piece to complete.
    // With settle, it is resolved now, as after a pause.
    auto takeAll = [&](bool settle) {
        for (;;) {
            std::string key = decoder.Next();
            if (key.empty() && settle && decoder.Holding()) key = decoder.Settle();
            if (key.empty()) {
                // An empty key ends the loop only when nothing is left to settle. If Settle gave
                // no key but bytes are still held, another round is needed.
                if (!settle || !decoder.Holding()) return;
                continue;
            }
            keys.push_back(key);
        }
    };
    for (std::string_view piece : reads.pieces) {
        decoder.Feed(piece);
        takeAll(reads.pauseAfterEach);
    }
    // The end of input counts as a pause, so a lone ESC still comes out as a key, while a cut-off
    // "\x1b[1" yields none.
    takeAll(true);
    return keys;
}

// The name becomes part of the test's name, so it must be unique and made of letters and digits.
struct Case {
    const char* name;
    Reads reads;
    std::vector<std::string> keys;
};

class CallerKeys : public ::testing::TestWithParam<Case> {};

TEST_P(CallerKeys, GiveTheKeys) {
    EXPECT_EQ(KeysOf(GetParam().reads), GetParam().keys);
}

// A pause decides what an ESC means: "\x1b", "[1", "5~x" without pauses gives F5 and x, while
// "\x1b", "O" with pauses gives two keys. A pause does not part CR from its LF, which is still
// swallowed.
INSTANTIATE_TEST_SUITE_P(
    Sequences, CallerKeys,
    ::testing::Values(
        Case{"DelIsBackspace", {{"Helo\x7f\x7flo"}}, {"H", "e", "l", "o", "\b", "\b", "l", "o"}},
        Case{"CursorUp", {{"\x1b[A"}}, {Ext(72)}},
        Case{"ApplicationCursorDown", {{"\x1bOB"}}, {Ext(80)}},
        Case{"CursorLeftAndRight", {{"\x1b[D\x1b[C"}}, {Ext(75), Ext(77)}},
        Case{"DeleteIsBackspace", {{"\x1b[3~"}}, {"\b"}}, Case{"F5", {{"\x1b[15~"}}, {Ext(63)}},
        Case{"F1AsSs3", {{"\x1bOP"}}, {Ext(59)}}, Case{"F12", {{"\x1b[24~"}}, {Ext(134)}},
        Case{"HomeEndInsertPgUpPgDn",
             {{"\x1b[H\x1b[4~\x1b[2~\x1b[5~\x1b[6~"}},
             {Ext(71), Ext(79), Ext(82), Ext(73), Ext(81)}},
        Case{"EscAlone", {{"\x1b"}}, {"\x1b"}},
        Case{"EscThenALetterAfterAPause", {{"\x1b", "q"}, true}, {"\x1b", "q"}},
        Case{"EscThenALetterInOneRead", {{"\x1bq"}}, {"\x1b", "q"}},
        Case{"EscThenOAfterAPause", {{"\x1b", "O"}, true}, {"\x1b", "O"}},
        Case{"EscEsc", {{"\x1b\x1b"}}, {"\x1b", "\x1b"}},
        Case{"SequenceSplitAcrossTwoReads", {{"\x1b[", "A"}}, {Ext(72)}},
        Case{"SequenceSplitAfterEsc", {{"\x1b", "[1", "5~x"}}, {Ext(63), "x"}},
        Case{"SequenceCutOffByTheLinesEnd", {{"\x1b[1"}}, {}},
        Case{"SequenceCutOffByAnotherKey", {{"\x1b[1\x1b[A"}}, {Ext(72)}},
        Case{"SequenceCutOffByEnter", {{"\x1b[1\r"}}, {"\r"}},
        Case{"SequencesOfNoKeyAreDropped", {{"\x1b[5;31mx"}}, {"x"}},
        Case{"CrLfIsOneEnter", {{"a\r\nb"}}, {"a", "\r", "b"}},
        Case{"CrNulIsOneEnter", {{std::string_view("\r\0b", 3)}}, {"\r", "b"}},
        Case{"CrLfSplitAcrossReads", {{"\r", "\n"}, true}, {"\r"}},
        Case{"LfAloneStays", {{"\n"}}, {"\n"}},
        Case{"NulAloneIsNothing", {{std::string_view("\0z", 2)}}, {"z"}},
        Case{"Cp437BytesPass", {{"\x82\xCD"}}, {"\x82", "\xCD"}}),
    [](const ::testing::TestParamInfo<Case>& info) { return info.param.name; });

TEST(CallerKeyDecoder, HoldsAnEscUntilMoreComesOrItIsSettled) {
    CallerKeyDecoder decoder;
    decoder.Feed("\x1b");
    EXPECT_EQ(decoder.Next(), "");
    EXPECT_TRUE(decoder.Holding());
    decoder.Feed("[A");
    EXPECT_EQ(decoder.Next(), Ext(72));
    EXPECT_FALSE(decoder.Holding());
}

// Drop discards the waiting x and Enter but not the fact that a CR came last, so the LF that
// follows is still taken as its second half.
TEST(CallerKeyDecoder, DroppedTypeAheadStillEndsItsEnter) {
    CallerKeyDecoder decoder;
    decoder.Feed("x\r");
    decoder.Drop();
    EXPECT_FALSE(decoder.Holding());
    decoder.Feed("\ny");
    EXPECT_EQ(decoder.Next(), "y");
}

// The string lists the door's keys in the order up, down, left, right. A plain "H" stays as it is
// although its byte equals the scan code of cursor up.
TEST(CursorKeyAsCharacter, GivesTheDoorsDirectionKeys) {
    EXPECT_EQ(CursorKeyAsCharacter(Ext(72), "8246"), "8");
    EXPECT_EQ(CursorKeyAsCharacter(Ext(80), "8246"), "2");
    EXPECT_EQ(CursorKeyAsCharacter(Ext(75), "8246"), "4");
    EXPECT_EQ(CursorKeyAsCharacter(Ext(77), "8246"), "6");
    EXPECT_EQ(CursorKeyAsCharacter(Ext(71), "8246"), Ext(71)) << "Home has no direction";
    EXPECT_EQ(CursorKeyAsCharacter("H", "8246"), "H");
    EXPECT_EQ(CursorKeyAsCharacter(Ext(72), ""), Ext(72)) << "no door keys asked for";
}

}  // namespace
}  // namespace kit
