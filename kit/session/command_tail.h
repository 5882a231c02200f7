#pragma once
// The command tail as a door sees it: the configuration file's name, then
// keywords matched in capitals anywhere in the rest.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kit {

struct CommandTail {
    std::string ConfigName;   // the first word, as typed
    std::string Rest;         // the rest in capitals, values of our own keywords blanked out
    std::string RestAsTyped;  // the rest as typed, for keyword values that keep their case

    explicit CommandTail(std::string_view tail);

    // The keyword anywhere in the capitalised rest, even inside another
    // word; HasWord wants it as a word of its own.
    bool Has(std::string_view keyword) const;
    // The keyword as a word of its own (our keywords, which are short words).
    bool HasWord(std::string_view keyword) const;
    // The keyword with its value up to the next blank ("IRQ=5"), or empty.
    std::string Token(std::string_view keyword) const;
    // The value of a keyword that keeps its letter case ("DEVICE=/dev/ttyUSB0").
    std::optional<std::string> ValueAsTyped(std::string_view keyword) const;
    // The words of the rest that are no keyword of the kit, as typed.
    std::vector<std::string> UnknownKeywords() const;
};

}  // namespace kit
