#include "kit/base/byte_lanes.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace kit::lanes {
namespace {

// Every byte value in every lane, beside neighbours that could carry into
// it (zero, 0x7F, 0x80, 0xFF): each lane answers for its own byte only.
TEST(ByteLanes, EveryLaneAnswersForItsOwnByteExactly) {
    const struct {
        const char* what;
        std::function<std::uint64_t(std::uint64_t)> lanes;
        std::function<bool(unsigned char)> byte;
    } tests[] = {
        {"ascii", Ascii, [](unsigned char b) { return b < 0x80; }},
        {"below 0x20", [](std::uint64_t w) { return Below(w, 0x20); },
         [](unsigned char b) { return b < 0x20; }},
        {"below 1", [](std::uint64_t w) { return Below(w, 1); },
         [](unsigned char b) { return b < 1; }},
        {"'0' to '='", [](std::uint64_t w) { return Within(w, '0', '='); },
         [](unsigned char b) { return b >= '0' && b <= '='; }},
        {"zero", Zero, [](unsigned char b) { return b == 0; }},
        {"equal 's'", [](std::uint64_t w) { return Equal(w, 's'); },
         [](unsigned char b) { return b == 's'; }},
        {"equal 0xDB", [](std::uint64_t w) { return Equal(w, 0xDB); },
         [](unsigned char b) { return b == 0xDB; }},
    };
    for (const auto& test : tests) {
        for (const unsigned neighbour : {0x00u, 0x7Fu, 0x80u, 0xFFu}) {
            for (int lane = 0; lane < 8; ++lane) {
                for (unsigned value = 0; value < 256; ++value) {
                    std::string bytes(8, static_cast<char>(neighbour));
                    bytes[static_cast<std::size_t>(lane)] = static_cast<char>(value);
                    const std::uint64_t answer = test.lanes(Load(bytes, 0));
                    for (int i = 0; i < 8; ++i) {
                        const bool set = (answer >> (8 * i + 7)) & 1;
                        const auto b =
                            static_cast<unsigned char>(bytes[static_cast<std::size_t>(i)]);
                        ASSERT_EQ(set, test.byte(b))
                            << test.what << ", byte " << value << " in lane " << lane << " beside "
                            << neighbour << ", lane " << i;
                        ASSERT_EQ(answer & ~kTops, 0u) << test.what;
                    }
                }
            }
        }
    }
}

}  // namespace
}  // namespace kit::lanes
