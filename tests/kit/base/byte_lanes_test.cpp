#include "kit/base/byte_lanes.h"

#include <gtest/gtest.h>

#include <string>

namespace kit::lanes {
namespace {

// Each lane holds its own byte, compares it as unsigned (CP437's high bytes
// are above every control) and is seen by Any() on its own.
TEST(ByteLanes, EachLaneComparesItsOwnByteUnsigned) {
    for (std::size_t lane = 0; lane < kWidth; ++lane) {
        for (const unsigned char value : {0x00, 0x1B, 0x1F, 0x20, 0x7F, 0x80, 0xDB, 0xFF}) {
            std::string text(kWidth + 3, 'x');
            text[lane + 3] = static_cast<char>(value);
            const Lanes bytes = Load(text, 3);
            EXPECT_EQ(bytes[lane], value);
            EXPECT_EQ(Any(bytes < 0x20), value < 0x20) << "lane " << lane << ", byte " << +value;
            EXPECT_EQ(Any(bytes == value), true);
            EXPECT_EQ(Any(bytes == 'y'), false);
        }
    }
}

// A lane's count would overflow a byte after 255 masks: the counter
// gathers them before, however many come.
TEST(ByteLanes, LaneCounterCountsPastWhatALaneHolds) {
    const std::string text = std::string(kWidth / 2, 'a') + std::string(kWidth / 2, 'b');
    for (const int masks : {0, 1, 254, 255, 256, 1000}) {
        LaneCounter counter;
        for (int i = 0; i < masks; ++i)
            counter.Add(Load(text, 0) == 'a');
        EXPECT_EQ(counter.Total(), static_cast<std::size_t>(masks) * kWidth / 2) << masks;
    }
}

}  // namespace
}  // namespace kit::lanes
