#include "kit/session/command_tail.h"

#include <array>

#include "kit/base/text.h"

namespace kit {
namespace {

// Keywords whose values are paths or names of their own: their values must
// not be searched for the other keywords ("CONNECT=/run/local.sock" is no
// LOCAL call).
constexpr std::array<std::string_view, 5> kValueKeywords = {
    "DEVICE=", "SOCKET=", "CONNECT=", "CONSOLE=", "LOG="};

// The classic keywords, which count anywhere in a word, and their values.
constexpr std::array<std::string_view, 12> kClassicKeywords = {
    "IRQ=",   "ADDR=&H", "PS2",  "LOCKED:", "LOCAL",  "PCB121",
    "PCB122", "DOORSYS", "RBBS", "WILDCAT", "DOOR32", "NETWORK"};
// Our own words, which count only as words of their own.
constexpr std::array<std::string_view, 6> kWordKeywords = {
    "STDIO", "RAW", "UTF8", "DOORDROP", "TIMELEFT=MINUTES", "TIMELEFT=SECONDS"};

bool KnownWord(std::string_view upper) {
    for (std::string_view keyword : kValueKeywords) {
        if (upper.starts_with(keyword)) return true;
    }
    for (std::string_view keyword : kClassicKeywords) {
        // A match inside a longer word is enough, as it is for Has: "XLOCAL1" counts as known.
        if (upper.find(keyword) != std::string_view::npos) return true;
    }
    for (std::string_view keyword : kWordKeywords) {
        if (upper == keyword) return true;
    }
    return false;
}

std::string BlankValues(std::string text) {
    for (std::string_view keyword : kValueKeywords) {
        for (std::size_t at = text.find(keyword); at != std::string::npos;
             at = text.find(keyword, at + 1)) {
            std::size_t end = text.find(' ', at);
            if (end == std::string::npos) end = text.size();
            // The keyword stays and blanks replace its value one for one: "LOG=/A/RAW IRQ=5" keeps
            // "LOG=" and "IRQ=5", but RAW is gone.
            for (std::size_t i = at + keyword.size(); i < end; ++i)
                text[i] = ' ';
        }
    }
    return text;
}

}  // namespace

CommandTail::CommandTail(std::string_view tail) {
    const std::string typed = TrimLeft(tail);
    const std::size_t blank = typed.find(' ');
    ConfigName = typed.substr(0, blank);
    RestAsTyped = blank == std::string::npos ? std::string() : typed.substr(blank + 1);
    // Capitals come first, because BlankValues looks for capital keywords only.
    Rest = BlankValues(UpperCase(RestAsTyped));
}

bool CommandTail::Has(std::string_view keyword) const {
    return Contains(Rest, keyword);
}

bool CommandTail::HasWord(std::string_view keyword) const {
    for (std::size_t at = Rest.find(keyword); at != std::string::npos;
         at = Rest.find(keyword, at + 1)) {
        const std::size_t end = at + keyword.size();
        // A match within a longer word doesn't end the search: in "DRAW RAW" the first RAW fails
        // and the second counts.
        if ((at == 0 || Rest[at - 1] == ' ') && (end == Rest.size() || Rest[end] == ' '))
            return true;
    }
    return false;
}

std::string CommandTail::Token(std::string_view keyword) const {
    const std::size_t at = Rest.find(keyword);
    if (at == std::string::npos) return {};
    // With no blank after the keyword the count is huge, and substr stops at the end of the text.
    return Rest.substr(at, Rest.find(' ', at) - at);
}

std::vector<std::string> CommandTail::UnknownKeywords() const {
    std::vector<std::string> unknown;
    std::size_t at = 0;
    while (at < RestAsTyped.size()) {
        std::size_t end = RestAsTyped.find(' ', at);
        if (end == std::string::npos) end = RestAsTyped.size();
        const std::string word = RestAsTyped.substr(at, end - at);
        if (!word.empty() && !KnownWord(UpperCase(word))) unknown.push_back(word);
        at = end + 1;
    }
    return unknown;
}

std::optional<std::string> CommandTail::ValueAsTyped(std::string_view keyword) const {
    const std::string upper = UpperCase(RestAsTyped);
    for (std::size_t at = upper.find(keyword); at != std::string::npos;
         at = upper.find(keyword, at + 1)) {
        // Positions found in the capitals copy index the typed text too, so UpperCase must keep
        // the length.
        if (at != 0 && upper[at - 1] != ' ') continue;
        const std::size_t start = at + keyword.size();
        // "LOG=" alone gives an empty value, not nullopt; ChooseLogPlace relies on the difference.
        return RestAsTyped.substr(start, RestAsTyped.find(' ', start) - start);
    }
    return std::nullopt;
}

}  // namespace kit
