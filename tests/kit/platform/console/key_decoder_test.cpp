#include "kit/platform/console/key_decoder.h"

#include <gtest/gtest.h>

#include <vector>

namespace kit {
namespace {

std::string Ext(int scanCode) {
    return std::string{'\0', static_cast<char>(scanCode)};
}

// Every key the bytes make when nothing follows them.
std::vector<std::string> KeysOf(std::string_view bytes) {
    KeyDecoder decoder;
    decoder.Feed(bytes);
    std::vector<std::string> keys;
    for (;;) {
        std::string key = decoder.Next();
        if (key.empty()) {
            if (!decoder.Holding()) break;
            key = decoder.Settle();
            if (key.empty()) continue;
        }
        keys.push_back(key);
    }
    return keys;
}

TEST(KeyDecoder, DecodesTheTerminalsKeys) {
    const struct {
        std::string_view bytes;
        std::vector<std::string> keys;
    } cases[] = {
        // xterm function keys
        {"\x1bOP", {Ext(59)}},
        {"\x1bOQ", {Ext(60)}},
        {"\x1bOR", {Ext(61)}},
        {"\x1bOS", {Ext(62)}},
        {"\x1b[15~", {Ext(63)}},
        {"\x1b[17~", {Ext(64)}},
        {"\x1b[18~", {Ext(65)}},
        {"\x1b[19~", {Ext(66)}},
        {"\x1b[20~", {Ext(67)}},
        {"\x1b[21~", {Ext(68)}},
        // with shift, alt, ctrl
        {"\x1b[1;2P", {Ext(84)}},
        {"\x1b[15;3~", {Ext(108)}},
        {"\x1b[21;5~", {Ext(103)}},
        // the Linux console's F1-F5; F6-F10 are xterm's
        {"\x1b[[A", {Ext(59)}},
        {"\x1b[[B", {Ext(60)}},
        {"\x1b[[C", {Ext(61)}},
        {"\x1b[[D", {Ext(62)}},
        {"\x1b[[E", {Ext(63)}},
        // rxvt's F1-F4
        {"\x1b[11~", {Ext(59)}},
        // cursor keys, normal and application mode, modifiers dropped
        {"\x1b[A", {Ext(72)}},
        {"\x1bOB", {Ext(80)}},
        {"\x1b[D", {Ext(75)}},
        {"\x1b[1;5C", {Ext(77)}},
        {"\x1b[3~", {Ext(83)}},
        // Alt as ESC before the letter, either case
        {"\x1bx", {Ext(45)}},
        {"\x1bX", {Ext(45)}},
        {"\x1bn", {Ext(49)}},
        {"\x1bq", {Ext(16)}},
        {"\x1bm", {Ext(50)}},
        // ESC alone, and ESC pressed before other keys
        {"\x1b", {"\x1b"}},
        {"\x1b\x1b", {"\x1b", "\x1b"}},
        {"\x1b\r", {"\x1b", "\r"}},
        // Enter and Backspace as the kit knows them
        {"\r", {"\r"}},
        {"\n", {"\r"}},
        {"\x7f", {"\b"}},
        {"\b", {"\b"}},
        // UTF-8 characters as their CP437 bytes; those it lacks are dropped
        {"\xC3\xA9", {"\x82"}},
        {"\xE2\x95\x90", {"\xCD"}},
        {"a\xE2\x82\xAC"
         "b",
         {"a", "b"}},
        // sequences of no key of ours are dropped whole
        {"\x1b[200~x", {"x"}},
        {"\x1b[?1;2cy", {"y"}},
        {"\x1b[25~", {}},
        // F11 and F12
        {"\x1b[23~", {Ext(133)}},
        {"\x1b[24;2~", {Ext(136)}},
        {"\x1b[Z", {}},
        {"\x1b=", {}},
        // several keys at once
        {"\x1bOPab\r\x1bx", {Ext(59), "a", "b", "\r", Ext(45)}},
        // a control byte breaks a sequence off and counts itself
        {"\x1b[1\r", {"\r"}},
        // character 0 from the terminal would pose as an extended key
        {std::string_view("\0z", 2), {"z"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeysOf(c.bytes), c.keys) << testing::PrintToString(c.bytes);
}

TEST(KeyDecoder, HoldsAnEscUntilMoreComesOrItIsSettled) {
    KeyDecoder decoder;
    decoder.Feed("\x1b");
    EXPECT_EQ(decoder.Next(), "");
    EXPECT_TRUE(decoder.Holding());
    EXPECT_EQ(decoder.Settle(), "\x1b");
    EXPECT_FALSE(decoder.Holding());

    decoder.Feed("\x1b");
    EXPECT_EQ(decoder.Next(), "");
    decoder.Feed("OR");
    EXPECT_EQ(decoder.Next(), Ext(61));
}

TEST(KeyDecoder, WaitsForTheRestOfASplitSequenceOrCharacter) {
    KeyDecoder decoder;
    decoder.Feed("\x1b[1");
    EXPECT_EQ(decoder.Next(), "");
    decoder.Feed("5");
    EXPECT_EQ(decoder.Next(), "");
    decoder.Feed("~");
    EXPECT_EQ(decoder.Next(), Ext(63));

    decoder.Feed("\xE2\x95");
    EXPECT_EQ(decoder.Next(), "");
    decoder.Feed("\x90");
    EXPECT_EQ(decoder.Next(), "\xCD");
    EXPECT_FALSE(decoder.Holding());
}

TEST(KeyDecoder, SettlesWhatCameOfASequenceStart) {
    const struct {
        std::string_view bytes;
        std::string key;
    } cases[] = {
        {"\x1bO", Ext(24)},  // Alt-O
        {"\x1b[", ""},      {"\x1b[1;", ""}, {"\x1b[[", ""}, {"\xE2\x95", ""},
    };
    for (const auto& c : cases) {
        KeyDecoder decoder;
        decoder.Feed(c.bytes);
        EXPECT_EQ(decoder.Next(), "") << testing::PrintToString(c.bytes);
        EXPECT_EQ(decoder.Settle(), c.key) << testing::PrintToString(c.bytes);
        EXPECT_FALSE(decoder.Holding());
    }
}

}  // namespace
}  // namespace kit
