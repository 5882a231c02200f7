#include "kit/platform/line/utf8_line.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

#include "tests/support/fake_platform.h"

namespace kit {
namespace {

using namespace std::string_literals;
using testing::FakeClock;
using testing::MemoryLine;

// The line as the driver sees it, with the memory line under it in reach.
class Utf8LineTest : public ::testing::Test {
protected:
    Utf8LineTest() {
        auto memory = std::make_unique<MemoryLine>(clock_);
        wire_ = memory.get();
        line_ = std::make_unique<Utf8Line>(std::move(memory));
        line_->Open({});
    }

    std::string ReadAll() {
        std::array<char, 64> bytes;
        return std::string(bytes.data(), line_->Read(bytes));
    }

    FakeClock clock_;
    MemoryLine* wire_;
    std::unique_ptr<Utf8Line> line_;
};

TEST_F(Utf8LineTest, SendsTheUnicodeOfEveryByteFrom128AndTheRestAsItIs) {
    const struct {
        std::string sent;
        std::string onTheWire;
    } cases[] = {
        {"Hello\r\n", "Hello\r\n"},
        {"\x1b[1;33m\x07\x01\x7f", "\x1b[1;33m\x07\x01\x7f"},  // controls and glyph bytes stay
        {"\xd5\xcd\xb8", "╒═╕"},
        {"\xe9 \xfa", "Θ ·"},  // the peg, and the hole's dot
        {"Caf\x82 \x81\xfe", "Café ü■"},
        {"\fMenu", "\x1b[H\x1b[2JMenu"},  // the kit's clear, as such terminals clear
    };
    for (const auto& c : cases) {
        wire_->received.clear();
        EXPECT_EQ(line_->Write(c.sent), c.sent.size()) << c.onTheWire;
        EXPECT_EQ(wire_->received, c.onTheWire);
    }
}

TEST_F(Utf8LineTest, ShortWritesNeverLoseOrRepeatPartOfACharacter) {
    const std::string text = "\xc9\xcd\xbb ok \xc8\xcd\xbc";
    for (std::size_t budget = 1; budget <= 4; ++budget) {
        wire_->received.clear();
        std::string_view rest = text;
        while (!rest.empty()) {
            wire_->writeBudget = budget;
            rest.remove_prefix(line_->Write(rest));
        }
        EXPECT_EQ(wire_->received, "╔═╗ ok ╚═╝") << "budget " << budget;
    }
}

// A write of many pieces' worth leaves as the bytes written one by one do,
// whatever part of it the line takes each time.
TEST_F(Utf8LineTest, LargeWritesGiveWhatByteByByteWritesGive) {
    // Bytes of every value, and runs of plain text, every other with a form feed.
    std::string text;
    for (std::size_t i = 0; i < 150000; ++i) {
        const std::size_t inRun = i % 1000;
        if (inRun >= 50) {
            text += static_cast<char>((i * 131 + i / 7) % 256);
        } else {
            text += inRun == 33 && i % 2000 < 1000 ? '\f' : static_cast<char>('a' + inRun % 26);
        }
    }
    std::string byteByByte;
    for (const char byte : text) {
        wire_->received.clear();
        ASSERT_EQ(line_->Write(std::string(1, byte)), 1u);
        byteByByte += wire_->received;
    }
    for (const std::size_t budget : {SIZE_MAX, std::size_t{70001}, std::size_t{98303}}) {
        wire_->received.clear();
        std::string_view rest = text;
        while (!rest.empty()) {
            wire_->writeBudget = budget;
            rest.remove_prefix(line_->Write(rest));
        }
        EXPECT_TRUE(wire_->received == byteByByte) << "budget " << budget;
    }
}

TEST_F(Utf8LineTest, AByteCountsAsSentOnlyOnceItsWholeCharacterLeft) {
    wire_->writeBudget = 4;  // ═ and one byte of the next ═
    EXPECT_EQ(line_->Write("\xcd\xcd"), 1u);
    EXPECT_EQ(wire_->received, "═\xe2");
    wire_->writeBudget = 0;
    EXPECT_EQ(line_->Write("\xcd"), 0u);
    wire_->writeBudget = SIZE_MAX;
    EXPECT_EQ(line_->Write("\xcd"
                           "A"),
              2u);
    EXPECT_EQ(wire_->received, "══A");
}

TEST_F(Utf8LineTest, TypedCharactersComeInAsTheirCp437Bytes) {
    const struct {
        std::string typed;
        std::string read;
    } cases[] = {
        {"yes\r\n\x1b[A\x08", "yes\r\n\x1b[A\x08"},
        {"é", "\x82"},
        {"Ünter ═", "\x9anter \xcd"},
        {"€uro", "uro"},         // no CP437 byte: dropped
        {"☺!", "!"},             // its byte would be Ctrl-A
        {"\xff\xc3(ok", "(ok"},  // no UTF-8 at all
    };
    for (const auto& c : cases) {
        wire_->Feed(c.typed);
        EXPECT_EQ(ReadAll(), c.read) << c.typed;
    }
}

TEST_F(Utf8LineTest, ACharacterSplitBetweenReadsComesInWhole) {
    wire_->Feed("Caf\xc3");
    EXPECT_EQ(ReadAll(), "Caf");
    wire_->Feed("\xa9");
    EXPECT_EQ(ReadAll(), "\x82");
    wire_->Feed("\xe2\x95");
    EXPECT_EQ(ReadAll(), "");
    wire_->Feed("\x90!");
    EXPECT_EQ(ReadAll(), "\xcd!");
}

// A line that keeps bringing bytes that make no character (a flood of
// stray bytes): one read's worth at a time, the rest left on the line.
TEST_F(Utf8LineTest, BytesThatMakeNoCharacterAreReadOneReadAtATime) {
    wire_->Feed(std::string(std::size_t{1} << 20, '\x80') + "!");
    EXPECT_EQ(ReadAll(), "");
    EXPECT_TRUE(wire_->InputDue());
}

}  // namespace
}  // namespace kit
