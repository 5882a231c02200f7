/*
 * Samples both sides of each edge: codes below 32, code 127 and code 155 are refused as text,
 * their neighbours 32, 126, 128, 154 and 156 accepted.
 */
#include "kit/base/text.h"

#include <gtest/gtest.h>

namespace kit {
namespace {

TEST(IsTextCharacter, ControlsDelAndTheOneByteEscapeAreNoText) {
    const struct {
        unsigned char code;
        bool text;
    } cases[] = {
        {0, false},  {7, false},   {9, false},  {10, false}, {13, false}, {26, false},  {27, false},
        {31, false}, {32, true},   {'@', true}, {'z', true}, {126, true}, {127, false}, {128, true},
        {154, true}, {155, false}, {156, true}, {205, true}, {233, true}, {255, true},
    };
    // Codes from 128 up turn negative here where char is signed.
    for (const auto& c : cases)
        EXPECT_EQ(IsTextCharacter(static_cast<char>(c.code)), c.text) << int(c.code);
}

}  // namespace
}  // namespace kit
