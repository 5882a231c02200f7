#include "kit/session/drop_named_values.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace kit {
namespace {

// A plain line reader is what the draft holds for the reference: each case
// a file and what one key reads as in it.
TEST(NamedValues, TakeEachKeyAsAPlainLineReaderDoes) {
    const struct {
        const char* what;
        std::string file;
        std::optional<std::string> alias;
    } cases[] = {
        {"CR LF", "[user]\r\nUSER_ALIAS=Joe\r\n", "Joe"},
        {"LF alone", "USER_ALIAS=Joe\n", "Joe"},
        {"no line end", "USER_ALIAS=Joe", "Joe"},
        {"everything after the first =", "USER_ALIAS=Joe;Bob=#1 \"x\" [y]\r\n",
         "Joe;Bob=#1 \"x\" [y]"},
        {"blanks around key and value", "  USER_ALIAS = Joe  \r\n", "Joe"},
        {"the first of two wins", "USER_ALIAS=Joe\r\nUSER_ALIAS=Root\r\n", "Joe"},
        {"sections count for nothing", "[x-other]\r\nUSER_ALIAS=Joe\r\n[user]\r\n", "Joe"},
        {"comments", "; USER_ALIAS=Root\r\n# USER_ALIAS=Root\r\nUSER_ALIAS=Joe\r\n", "Joe"},
        {"a line without =", "USER_ALIAS\r\n", std::nullopt},
        {"keys compared exactly", "user_alias=Joe\r\nUSER_ALIASES=Jo\r\n", std::nullopt},
        {"Ctrl-Z ends the file", "A=1\r\n\x1aUSER_ALIAS=Root\r\n", std::nullopt},
        {"an empty value", "USER_ALIAS=\r\n", ""},
        // A line too long for the format is none: nothing of it is a key,
        // however a reader of short lines would cut it.
        {"a key inside a long line",
         "X=" + std::string(250, 'a') + "USER_ALIAS=Root\r\nUSER_ALIAS=Joe\r\n", "Joe"},
        {"a line of 255 bytes", "USER_ALIAS=" + std::string(244, 'a') + "\r\n",
         std::string(244, 'a')},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(NamedValues(c.file).Value("USER_ALIAS"), c.alias) << c.what;
    }
}

}  // namespace
}  // namespace kit
